// A line of text on the interface canvas (digits and short labels), drawn in its rectangle with
// the given alignment. fontSize is in reference units.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

enum class TextAnchor {
  UpperLeft,
  UpperCenter,
  UpperRight,
  MiddleLeft,
  MiddleCenter,
  MiddleRight,
  LowerLeft,
  LowerCenter,
  LowerRight,
};

class Text : public Component {
 public:
  std::string text;
  float fontSize = 48;
  Color color{0, 0, 0, 1};
  TextAnchor alignment = TextAnchor::MiddleCenter;
  bool raycastTarget = true;

  // 0, 0.5 or 1 along each axis: where in the rectangle the text sits (y up).
  Vec2 AlignmentFraction() const;

  static void Describe(TypeInfo<Text>& t);
};

}  // namespace moffles
