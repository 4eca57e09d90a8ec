/*
 * Steps a 64-bit state and scrambles it into 32-bit draws that the ranges scale down. The static
 * calls share the current engine's generator, so an added or dropped draw shifts all later
 * results.
 */
#include "platform/Random.h"

#include "platform/Engine.h"

namespace moffles {

void RandomGenerator::Seed(uint64_t seed) {
  _state = 0;
  // The increment must be odd for the state to run through its full period.
  _inc = (seed << 1u) | 1u;
  Next();
  _state += seed;
  Next();
}

uint32_t RandomGenerator::Next() {
  uint64_t old = _state;
  _state = old * 6364136223846793005ULL + _inc;
  uint32_t xorshifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
  uint32_t rot = static_cast<uint32_t>(old >> 59u);
  // The mask makes a rotation by 0 shift by 0, not by an undefined 32.
  return (xorshifted >> rot) | (xorshifted << ((-rot) & 31));
}

int RandomGenerator::Range(int lo, int hi) {
  // An empty range uses up no draw.
  if (hi <= lo) return lo;
  // Widened first, as hi - lo can overflow an int.
  uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(hi) - lo);
  // Multiply-shift keeps the bias below 2^-32 per value, far under anything a child could notice.
  uint64_t r = (static_cast<uint64_t>(Next()) * span) >> 32;
  return static_cast<int>(lo + static_cast<int64_t>(r));
}

float RandomGenerator::Range(float lo, float hi) {
  // 24 bits over [0, 1] inclusive of both ends.
  float t = static_cast<float>(Next() >> 8) / static_cast<float>((1u << 24) - 1);
  return lo + (hi - lo) * t;
}

void Random::InitState(uint64_t seed) { Engine::Current().random().Seed(seed); }
int Random::Range(int lo, int hi) { return Engine::Current().random().Range(lo, hi); }
float Random::Range(float lo, float hi) { return Engine::Current().random().Range(lo, hi); }
float Random::value() { return Engine::Current().random().Value(); }

}  // namespace moffles
