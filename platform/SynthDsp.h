// The small signal pieces the recipe synthesizer is built from: seeded noise, a sine table,
// band-limited edges for square and saw, and a biquad filter. Everything runs once per sample, so
// it is inline and allocation free; everything is deterministic, so a recipe sounds the same on
// every start.
#pragma once

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>

namespace moffles::synth {

constexpr double kRate = 44100.0;
constexpr double kPi = 3.14159265358979323846;
constexpr double kTwoPi = 2 * kPi;

// Mixes a recipe's seed with a layer or note index into a fresh, well spread seed.
inline uint32_t MixSeed(uint32_t a, uint32_t b) {
  uint64_t x = (static_cast<uint64_t>(a) << 32 | b) + 0x9E3779B97F4A7C15ull;
  x = (x ^ (x >> 30)) * 0xBF58476D1CE4E5B9ull;
  x = (x ^ (x >> 27)) * 0x94D049BB133111EBull;
  x ^= x >> 31;
  return static_cast<uint32_t>(x) | 1u;
}

// xorshift32 white noise and Paul Kellet's economy pink filter on top of it.
class Noise {
 public:
  explicit Noise(uint32_t seed) : _state(seed ? seed : 0x2545F491u) {}
  float White() {
    _state ^= _state << 13;
    _state ^= _state >> 17;
    _state ^= _state << 5;
    return static_cast<float>(static_cast<int32_t>(_state) * (1.0 / 2147483648.0));
  }
  float Pink() {
    double w = White();
    _b0 = 0.99765 * _b0 + w * 0.0990460;
    _b1 = 0.96300 * _b1 + w * 0.2965164;
    _b2 = 0.57000 * _b2 + w * 1.0526913;
    // Scaled so its loudness sits near white noise of the same gain.
    return static_cast<float>((_b0 + _b1 + _b2 + w * 0.1848) * 0.3);
  }

 private:
  uint32_t _state;
  double _b0 = 0, _b1 = 0, _b2 = 0;
};

// sin(2π·phase) for phase in [0, 1), from a table with linear interpolation (error below 1e-6).
inline double TableSin(double phase) {
  constexpr int kSize = 4096;
  static const std::array<float, kSize + 1> table = [] {
    std::array<float, kSize + 1> t{};
    for (int i = 0; i <= kSize; ++i) t[i] = static_cast<float>(std::sin(kTwoPi * i / kSize));
    return t;
  }();
  double x = phase * kSize;
  int i = static_cast<int>(x);
  i = std::clamp(i, 0, kSize - 1);
  double f = x - i;
  return table[i] + (table[i + 1] - table[i]) * f;
}

// The polynomial correction that rounds off a step at phase 0 (dt: phase step per sample), so
// square and saw waves don't alias into harsh whistles at high pitches.
inline double PolyBlep(double t, double dt) {
  if (t < dt) {
    t /= dt;
    return t + t - t * t - 1;
  }
  if (t > 1 - dt) {
    t = (t - 1) / dt;
    return t * t + t + t + 1;
  }
  return 0;
}

enum class FilterType { LowPass, HighPass, BandPass };

// A two-pole filter (the audio cookbook's biquads), transposed direct form II, which tolerates
// its coefficients being swept while it runs.
class Biquad {
 public:
  void Set(FilterType type, double cutoff, double q) {
    cutoff = std::clamp(cutoff, 10.0, 0.45 * kRate);
    double w = kTwoPi * cutoff / kRate;
    double c = std::cos(w), alpha = std::sin(w) / (2 * q);
    double a0 = 1 + alpha;
    switch (type) {
      case FilterType::LowPass:
        _b0 = (1 - c) / 2, _b1 = 1 - c, _b2 = (1 - c) / 2;
        break;
      case FilterType::HighPass:
        _b0 = (1 + c) / 2, _b1 = -(1 + c), _b2 = (1 + c) / 2;
        break;
      case FilterType::BandPass:  // 0 dB at the centre
        _b0 = alpha, _b1 = 0, _b2 = -alpha;
        break;
    }
    _b0 /= a0, _b1 /= a0, _b2 /= a0;
    _a1 = -2 * c / a0, _a2 = (1 - alpha) / a0;
  }
  double Process(double x) {
    double y = _b0 * x + _z1;
    _z1 = _b1 * x - _a1 * y + _z2;
    _z2 = _b2 * x - _a2 * y;
    return y;
  }

 private:
  double _b0 = 1, _b1 = 0, _b2 = 0, _a1 = 0, _a2 = 0;
  double _z1 = 0, _z2 = 0;
};

}  // namespace moffles::synth
