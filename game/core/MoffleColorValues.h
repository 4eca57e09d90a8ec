// The house's fixed, named colours.
#pragma once

#include "platform/Math.h"

namespace moffles {

// Channels run from 0 to 1 as red, green, blue, alpha, so a byte value is divided by 255: green in
// drinkYellow is 235/255, about 0.92. moffleClear differs from normal only in its alpha.
struct MoffleColorValues {
  static constexpr Color normal{1, 1, 1, 1};
  static constexpr Color moffleClear{1, 1, 1, 0};
  static constexpr Color disabledColor{0.5f, 0.5f, 0.5f, 1};
  static constexpr Color drinkBlue{0, 0, 1, 1};
  static constexpr Color drinkRed{1, 0, 0, 1};
  static constexpr Color drinkYellow{1, 235.0f / 255.0f, 4.0f / 255.0f, 1};
  static constexpr Color drinkGreen{0, 1, 0, 1};
  static constexpr Color drinkOrange{1, 0.4745f, 0, 1};
  static constexpr Color drinkPurple{0.7804f, 0, 1, 1};
  static constexpr Color drinkBrown{0.3843f, 0.2157f, 0.047f, 1};
};

}  // namespace moffles
