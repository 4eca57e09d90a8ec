// Seeded chance. One generator per engine (PCG32), so a seed replays a run exactly on any
// machine: we map to ranges ourselves rather than through the library's distributions.
#pragma once

#include <cstdint>

namespace moffles {

class RandomGenerator {
 public:
  explicit RandomGenerator(uint64_t seed = 0x5eed) { Seed(seed); }
  void Seed(uint64_t seed);
  uint32_t Next();
  // [lo, hi) for integers; lo when the range is empty.
  int Range(int lo, int hi);
  // [lo, hi] for floats, both ends included.
  float Range(float lo, float hi);
  float Value() { return Range(0.0f, 1.0f); }

 private:
  uint64_t _state = 0, _inc = 0;
};

struct Random {
  static void InitState(uint64_t seed);
  static int Range(int lo, int hi);
  static float Range(float lo, float hi);
  static float value();
};

}  // namespace moffles
