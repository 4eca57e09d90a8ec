// A picture on the interface canvas, filling its RectTransform's rectangle (or, with
// preserveAspect, the largest rectangle of the picture's shape centred in it).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Image : public Component {
 public:
  const Sprite* sprite = nullptr;
  Color color = Color::White();
  bool raycastTarget = true;  // receives pointer hits
  bool preserveAspect = false;

  // Where the picture is drawn, in screen pixels (display scales included).
  Rect DrawRect() const;
  // The part of `box` the picture fills.
  Rect Fit(Rect box) const;

  static void Describe(TypeInfo<Image>& t);
};

}  // namespace moffles
