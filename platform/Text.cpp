/*
 * Describes a canvas text component to the type registry, so that scene JSON can fill its fields
 * by name, and turns its alignment into a position fraction.
 */
#include "platform/Text.h"

namespace moffles {

Vec2 Text::AlignmentFraction() const {
  // Relies on the enumerators running row by row from the top left, three to a row: MiddleLeft is
  // 3, giving x 0 and y 0.5; LowerRight is 8, giving 1 and 0.
  int i = static_cast<int>(alignment);
  return {(i % 3) * 0.5f, 1.0f - (i / 3) * 0.5f};
}

void Text::Describe(TypeInfo<Text>& t) {
  RegisterEnum<TextAnchor>({{"UpperLeft", TextAnchor::UpperLeft},
                            {"UpperCenter", TextAnchor::UpperCenter},
                            {"UpperRight", TextAnchor::UpperRight},
                            {"MiddleLeft", TextAnchor::MiddleLeft},
                            {"MiddleCenter", TextAnchor::MiddleCenter},
                            {"MiddleRight", TextAnchor::MiddleRight},
                            {"LowerLeft", TextAnchor::LowerLeft},
                            {"LowerCenter", TextAnchor::LowerCenter},
                            {"LowerRight", TextAnchor::LowerRight}});
  t.Field("text", &Text::text);
  t.Field("fontSize", &Text::fontSize);
  t.Field("color", &Text::color);
  t.Field("alignment", &Text::alignment);
  t.Field("raycastTarget", &Text::raycastTarget);
}
MOFFLES_COMPONENT(Text);

}  // namespace moffles
