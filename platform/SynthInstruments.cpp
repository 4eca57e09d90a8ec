#include "platform/SynthInstruments.h"

#include <algorithm>
#include <cmath>
#include <limits>
#include <vector>

#include "platform/SynthDsp.h"

namespace moffles::synth {

namespace {

constexpr double kForever = std::numeric_limits<double>::infinity();
// A mode that rings for T60 seconds is 80 dB down after 4/3 of that.
constexpr double kTailFactor = 4.0 / 3.0;
constexpr double kLn1000 = 6.907755278982137;

struct Mode {
  double ratio;  // of the played pitch
  double level;
  double ring;  // T60 in seconds for a note at 440 Hz; kForever holds while the key is down
};

struct Voice {
  const char* name;
  std::vector<Mode> modes;
  double attack;      // seconds to reach ~95 %
  double release;     // T60 after the note ends; 0: rings on (struck and plucked things)
  double pitchRing;   // ring times scale by (440 / f)^pitchRing: high notes die sooner
  double strike;      // level of the strike noise
  double strikeTime;  // its length
  double strikeTone;  // its low-pass corner, as a multiple of the pitch
  double level;       // balances the instruments against each other
};

std::vector<Mode> Harmonics(int count, double tilt, double ring, double ringFall, double pluckAt,
                            double stretch) {
  std::vector<Mode> m;
  for (int n = 1; n <= count; ++n) {
    double level = 1 / std::pow(n, tilt);
    if (pluckAt > 0) level *= std::abs(std::sin(n * kPi * pluckAt)) / std::sin(kPi * pluckAt);
    double ratio = n * std::sqrt(1 + stretch * n * n);  // a real string's slight stretch
    m.push_back({ratio, level, ring / std::pow(n, ringFall)});
  }
  return m;
}

// Ratios from the physics of each sound maker, levels and ring times tuned by ear to be round and
// soft: a marimba bar is tuned 1 : 4 : 10, a music-box tine is a clamped bar (1 : 6.27 : 17.55),
// a little bell is a free bar with a hint of its octave; the pad is slightly detuned pairs.
const std::vector<Voice>& Voices() {
  // Never destroyed: recipes still being made in the background at exit keep reading it.
  static const std::vector<Voice>& voices = *new std::vector<Voice>{
      {"marimba",
       {{1, 1, 1.5}, {4.0, 0.16, 0.32}, {9.9, 0.035, 0.1}},
       0.0018,
       0,
       0.55,
       0.06,
       0.010,
       3.0,
       0.50},
      {"music-box",
       {{1, 1, 2.6}, {2.0, 0.05, 1.1}, {6.27, 0.10, 0.30}, {17.55, 0.02, 0.07}},
       0.0008,
       0,
       0.45,
       0.025,
       0.004,
       8.0,
       0.46},
      {"bells",
       {{1, 0.65, 3.0},
        {1.0018, 0.35, 3.0},
        {2.0, 0.16, 2.0},
        {2.76, 0.13, 1.1},
        {5.40, 0.05, 0.45},
        {8.93, 0.015, 0.2}},
       0.0012,
       0,
       0.35,
       0.02,
       0.004,
       6.0,
       0.40},
      {"soft-piano", Harmonics(10, 1.9, 3.6, 0.9, 0, 0.0003), 0.004, 0.35, 0.5, 0.03, 0.012, 4.0,
       0.42},
      {"pluck", Harmonics(12, 1.3, 1.8, 0.8, 0.22, 0.0001), 0.0015, 0, 0.5, 0.02, 0.006, 6.0, 0.33},
      {"soft-pad",
       {{1, 0.65, kForever},
        {1.0035, 0.35, kForever},
        {2.0, 0.16, kForever},
        {2.0045, 0.10, kForever},
        {3.0, 0.05, kForever}},
       0.35,
       0.8,
       0,
       0,
       0,
       0,
       0.36},
  };
  return voices;
}

const Voice& VoiceOf(Instrument i) {
  return Voices()[static_cast<size_t>(i)];
}

double RingScale(const Voice& v, double freq) {
  return std::clamp(std::pow(440.0 / freq, v.pitchRing), 0.3, 3.0);
}

}  // namespace

bool InstrumentByName(std::string_view name, Instrument& out) {
  const auto& v = Voices();
  for (size_t i = 0; i < v.size(); ++i)
    if (name == v[i].name) {
      out = static_cast<Instrument>(i);
      return true;
    }
  return false;
}

std::string InstrumentNames() {
  std::string s;
  for (const auto& v : Voices()) s += (s.empty() ? "" : ", ") + std::string(v.name);
  return s;
}

size_t VoiceFrames(Instrument instrument, double freq, double gate) {
  const Voice& v = VoiceOf(instrument);
  double scale = RingScale(v, freq);
  double held = v.release > 0 ? gate + v.release * kTailFactor : kForever;
  double longest = v.strikeTime;
  for (const Mode& m : v.modes) {
    if (freq * m.ratio >= 0.45 * kRate) continue;
    longest = std::max(longest, std::min(m.ring * scale * kTailFactor, held));
  }
  return static_cast<size_t>(std::ceil(longest * kRate));
}

namespace {

// One mode as four interleaved damped rotations, each stepping four samples: independent chains
// of multiplies overlap, so the loop runs at the speed of the arithmetic, not its latency.
struct Ringing {
  static constexpr size_t kLanes = 4;
  double zr[kLanes], zi[kLanes], cr, ci;
  size_t frames;

  Ringing(double level, double freq, double r, size_t n) : frames(n) {
    double w = kTwoPi * freq / kRate;
    for (size_t j = 0; j < kLanes; ++j) {
      double a = level * std::pow(r, static_cast<double>(j));
      zr[j] = a * std::cos(w * static_cast<double>(j));
      zi[j] = a * std::sin(w * static_cast<double>(j));
    }
    double r4 = std::pow(r, static_cast<double>(kLanes));
    cr = r4 * std::cos(w * kLanes), ci = r4 * std::sin(w * kLanes);
  }
  // Adds `count` samples; a count that is not a multiple of the lanes only comes at the end.
  void Add(double* acc, size_t count) {
    // Local copies: the compiler can't keep members in registers while `acc` might alias them.
    double r[kLanes], i[kLanes], c = cr, s = ci;
    std::copy(zr, zr + kLanes, r);
    std::copy(zi, zi + kLanes, i);
    size_t k = 0;
    for (; k + kLanes <= count; k += kLanes)
      for (size_t j = 0; j < kLanes; ++j) {
        acc[k + j] += i[j];
        double nr = r[j] * c - i[j] * s;
        i[j] = r[j] * s + i[j] * c;
        r[j] = nr;
      }
    for (size_t j = 0; k < count; ++k, ++j) acc[k] += i[j];
    std::copy(r, r + kLanes, zr);
    std::copy(i, i + kLanes, zi);
  }
};

}  // namespace

void AddVoice(Instrument instrument, double freq, double velocity, double gate, uint32_t seed,
              float* out, size_t maxFrames) {
  const Voice& v = VoiceOf(instrument);
  size_t frames = std::min(maxFrames, VoiceFrames(instrument, freq, gate));
  if (frames == 0) return;
  double scale = RingScale(v, freq);
  // Softer strikes are darker as well as quieter.
  double upper = 0.35 + 0.65 * velocity;
  std::vector<Ringing> modes;
  modes.reserve(v.modes.size());
  for (const Mode& m : v.modes) {
    double f = freq * m.ratio;
    if (f >= 0.45 * kRate) continue;  // above what the clip can hold: it would fold back down
    double ring = m.ring * scale;
    double r = std::isinf(ring) ? 1.0 : std::exp(-kLn1000 / (ring * kRate));
    size_t n = std::isinf(ring)
                   ? frames
                   : std::min(frames, static_cast<size_t>(std::ceil(ring * kTailFactor * kRate)));
    modes.emplace_back(m.level * (m.ratio > 1.5 ? upper : 1.0), f, r, n);
  }

  Noise noise(seed);
  size_t strikeFrames = v.strike > 0 ? static_cast<size_t>(v.strikeTime * kRate) : 0;
  double strikeA = 1 - std::exp(-kTwoPi * std::min(freq * v.strikeTone, 8000.0) / kRate);
  double strikeDecay = v.strike > 0 ? std::exp(-5.0 / (v.strikeTime * kRate)) : 0;
  double lp1 = 0, lp2 = 0, strike = v.strike * upper;
  // Attack: an exponential approach, so the onset has no corner to click on.
  double attackStep = std::exp(-3.0 / (std::max(v.attack, 1e-4) * kRate));
  double releaseStep = v.release > 0 ? std::exp(-kLn1000 / (v.release * kRate)) : 1.0;
  size_t gateFrames = static_cast<size_t>(std::max(gate, 0.0) * kRate);
  double rest = 1, released = 1, gain = v.level * velocity;

  // Block by block, so the sum of the modes stays in the fastest cache.
  constexpr size_t kBlock = 512;
  double acc[kBlock];
  for (size_t b = 0; b < frames; b += kBlock) {
    size_t count = std::min(kBlock, frames - b);
    std::fill(acc, acc + count, 0.0);
    for (Ringing& m : modes)
      if (m.frames > b) m.Add(acc, std::min(count, m.frames - b));
    for (size_t k = 0; k < count && b + k < strikeFrames; ++k) {
      lp1 += strikeA * (noise.White() - lp1);
      lp2 += strikeA * (lp1 - lp2);
      acc[k] += lp2 * strike;
      strike *= strikeDecay;
    }
    // The attack and the release are chains of multiplies; most of a note has neither, and
    // that part is a plain scaled add.
    for (size_t k = 0; k < count; ++k) {
      bool plain = rest < 1e-9 && (v.release <= 0 || b + k < gateFrames);
      if (plain) {
        size_t end = v.release > 0 ? std::min(count, gateFrames - b) : count;
        for (; k < end; ++k) out[b + k] += static_cast<float>(acc[k] * gain);
        if (k == count) break;
      }
      out[b + k] += static_cast<float>(acc[k] * (1 - rest) * released * gain);
      rest *= attackStep;
      if (b + k >= gateFrames) released *= releaseStep;
    }
  }
}

}  // namespace moffles::synth
