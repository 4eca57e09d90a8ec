// moffles --headless --monkey N: N random gestures of a small child's hands — taps, long presses,
// drags and flings, one to five fingers at once, drags that start on a Moffle, an object, a door or
// the panel, back key presses — with the house's invariants checked after every gesture.
#pragma once

#include <cstdint>
#include <string>

namespace moffles {

class Engine;
class Headless;

struct MonkeyResult {
  bool ok = true;
  long gesture = 0;      // the gesture after which an invariant broke
  std::string what;      // which one, and how
  std::string gestureText;
};

MonkeyResult RunMonkey(Engine& engine, Headless& headless, long gestures, uint64_t seed);

}  // namespace moffles
