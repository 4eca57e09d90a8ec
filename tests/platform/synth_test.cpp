// Sound recipes: pitch, envelopes, sweeps, filters, note timing, levels, determinism, the errors a
// content author sees, and the starter recipes under content/audio.
#include "platform/Synth.h"

#include <gtest/gtest.h>

#include <chrono>
#include <cmath>
#include <filesystem>
#include <fstream>
#include <random>
#include <thread>

#include "platform/Assets.h"

using namespace moffles;

namespace {

// Samples per second, used throughout to turn seconds into sample indexes and back, so 0.5 s is
// index 22050. It has to equal the rate the renderer works at, or every pitch and timing check
// below shifts by the same ratio.
constexpr double kRate = 44100;

// Passes "t.json" as the file name, which is why the messages expected in the error tests all
// begin with it.
std::vector<float> Render(const Json& recipe) {
  return RenderRecipe(recipe, "t.json");
}

// Picks one side out of interleaved stereo, where frame i holds left at 2 * i and right at 2 * i +
// 1. The result has one value per frame, so its indexes divide by kRate to give seconds.
std::vector<float> Channel(const std::vector<float>& stereo, int ch) {
  std::vector<float> m(stereo.size() / 2);
  for (size_t i = 0; i < m.size(); ++i) m[i] = stereo[2 * i + ch];
  return m;
}

// Works on interleaved stereo and on a single channel alike, and gives 0 for an empty sound.
float Peak(const std::vector<float>& s) {
  float p = 0;
  for (float v : s) p = std::max(p, std::abs(v));
  return p;
}

// Largest |x| in the `width` seconds centred on `t`.
float PeakAround(const std::vector<float>& m, double t, double width = 0.002) {
  // Both ends are clamped to the sound, since a negative time must not be cast to an unsigned
  // index. A window wholly past the end leaves the loop nothing to read and yields 0.
  auto a = static_cast<size_t>(std::max(0.0, (t - width / 2) * kRate));
  auto b = std::min(m.size(), static_cast<size_t>((t + width / 2) * kRate));
  float p = 0;
  for (size_t i = a; i < b; ++i) p = std::max(p, std::abs(m[i]));
  return p;
}

// Four one-pole low-passes: enough to leave the fundamental alone above its overtones.
std::vector<float> LowPass(std::vector<float> m, double cutoff) {
  // Share of the remaining distance the filter covers in each sample; a higher cutoff brings it
  // closer to 1. The samples are taken by value, so the caller's copy stays unfiltered.
  double a = 1 - std::exp(-2 * M_PI * cutoff / kRate);
  for (int pass = 0; pass < 4; ++pass) {
    double y = 0;
    // The running value y is both the filter's memory and its output. It starts at 0 for each
    // pass, and each pass filters the result of the one before, which steepens the slope.
    for (float& v : m) v = static_cast<float>(y += a * (v - y));
  }
  return m;
}

// Frequency from upward zero crossings between two times, interpolated to a fraction of a sample.
double ZeroCrossingHz(const std::vector<float>& m, double from, double to) {
  auto a = static_cast<size_t>(from * kRate),
       b = std::min(m.size(), static_cast<size_t>(to * kRate));
  double first = -1, last = -1;
  int count = 0;
  for (size_t i = a + 1; i < b; ++i)
    if (m[i - 1] < 0 && m[i] >= 0) {
      // Places the crossing on the straight line between the two samples. With -0.2 at i - 1 and
      // 0.6 at i, the added part is -0.2 / -0.8 = 0.25, a quarter of a sample after i - 1.
      double t = (i - 1) + m[i - 1] / (m[i - 1] - m[i]);
      if (first < 0) first = t;
      last = t;
      ++count;
    }
  // One crossing spans no period, so 0 is returned, which lies far outside the tolerance of the
  // pitch checks.
  if (count < 2) return 0;
  // Crossings bound one period fewer than their number: three crossings with 200 samples from
  // first to last are two periods, 2 * 44100 / 200 = 441 Hz.
  return (count - 1) * kRate / (last - first);
}

// Mean power at `freq` over 1024-sample blocks (Goertzel), for broadband signals like noise.
double PowerAt(const std::vector<float>& m, double freq, double from = 0, double to = 1e9) {
  // At this length one block resolves about 43 Hz (44100 / 1024), fine enough to tell apart the
  // widely spaced frequencies compared below.
  constexpr size_t kBlock = 1024;
  double coeff = 2 * std::cos(2 * M_PI * freq / kRate), total = 0;
  int blocks = 0;
  // The default end of 1e9 seconds is far past any sound, so the minimum turns it into the whole
  // length.
  size_t end = std::min(m.size(), static_cast<size_t>(to * kRate));
  // Only whole blocks are measured and a shorter rest is dropped, so each block's power is on the
  // same scale and the mean is fair.
  for (size_t s = static_cast<size_t>(from * kRate); s + kBlock <= end; s += kBlock, ++blocks) {
    double s1 = 0, s2 = 0;
    for (size_t i = 0; i < kBlock; ++i) {
      // The Goertzel recurrence: a resonator tuned to freq, fed one sample at a time, with s1 and
      // s2 holding its last two outputs. They start at 0 for each block, so blocks do not affect
      // each other.
      double s0 = m[s + i] + coeff * s1 - s2;
      s2 = s1;
      s1 = s0;
    }
    // Squared magnitude at freq from the last two outputs. Phase drops out, so blocks can be
    // averaged without cancelling each other.
    total += s1 * s1 + s2 * s2 - coeff * s1 * s2;
  }
  return blocks ? total / blocks : 0;
}

// Equal temperament from MIDI note 69, A4, at 440 Hz: 12 notes up doubles the frequency, so 72
// gives 440 * 2^(3/12), about 523.25 Hz. It is worked out here apart from the renderer, so that
// the renderer's own note table is really tested.
double NoteHz(int midi) {
  return 440 * std::pow(2.0, (midi - 69) / 12.0);
}

// Wraps one layer as a whole recipe, which is why errors about it are placed at layers[0].
Json Tone(Json layer) {
  return Json{{"layers", Json::array({std::move(layer)})}};
}

// ----------------------------------------------------------------------------------------------

TEST(SynthPitch, TonesSoundAtTheirFrequencyOrNoteName) {
  // The frequency is kept as JSON because a recipe may give it as a number of Hz or as a note
  // name; hz is what must be heard.
  struct Case {
    const char* wave;
    Json freq;
    double hz;
  };
  const Case cases[] = {
      {"sine", 440, 440},          {"sine", 97.5, 97.5},       {"sine", 3000, 3000},
      {"sine", "A4", 440},         {"sine", "C5", NoteHz(72)}, {"sine", "F#4", NoteHz(66)},
      {"sine", "Bb3", NoteHz(58)}, {"sine", "C-1", NoteHz(0)}, {"triangle", 220, 220},
      {"square", 220, 220},        {"saw", 330, 330},
  };
  for (const Case& c : cases) {
    Json layer = {{"wave", c.wave}, {"freq", c.freq}, {"length", 0.6}};
    // Square, saw and triangle waves carry overtones that could add zero crossings of their own.
    // Cutting at 1.4 times the expected pitch leaves mainly the fundamental to be counted.
    auto m = LowPass(Channel(Render(Tone(layer)), 0), c.hz * 1.4);
    // Measuring from 0.05 to 0.55 s keeps clear of the start and end of the 0.6 s tone. The
    // tolerance is 0.3 %, about 1.3 Hz at 440 Hz.
    EXPECT_NEAR(ZeroCrossingHz(m, 0.05, 0.55), c.hz, c.hz * 0.003) << c.wave << " " << c.freq;
  }
}

TEST(SynthPitch, EveryInstrumentPlaysTheWrittenNote) {
  const char* instruments[] = {"marimba", "music-box", "bells", "soft-piano", "pluck", "soft-pad"};
  struct Note {
    Json written;
    int transpose, midi;
  };
  // Covers low, middle and high notes, a pitch written as a plain MIDI number, and a
  // transposition: C4 is 60, so with 12 added it must sound as 72.
  const Note notes[] = {{"C3", 0, 48}, {"A4", 0, 69}, {"E6", 0, 88}, {67, 0, 67}, {"C4", 12, 72}};
  for (const char* inst : instruments)
    for (const Note& n : notes) {
      // No tempo is written, so the default of 120 beats a minute holds and the two beats last one
      // second, which covers the stretch measured below.
      Json layer = {{"instrument", inst},
                    {"transpose", n.transpose},
                    {"notes", Json::array({Json::array({n.written, 2})})}};
      double hz = NoteHz(n.midi);
      auto m = LowPass(Channel(Render(Tone(layer)), 0), hz * 1.3);
      // The tolerance is 1 %, wider than for plain waves but still well under a semitone, which is
      // about 6 %, so a neighbouring note would fail.
      EXPECT_NEAR(ZeroCrossingHz(m, 0.1, 0.6), hz, hz * 0.01) << inst << " " << n.written;
    }
}

TEST(SynthEnvelope, AttackHoldDecayAndReleaseShapeTheLevel) {
  struct Case {
    Json envelope;
    Json length;                                    // null: none written
    std::vector<std::pair<double, double>> levels;  // seconds, fraction of the loudest
    double end;                                     // where the sound stops
  };
  // In the first case the release starts when the length is over, at 0.3 s, so at 0.35 s a quarter
  // of its 0.2 s has passed and 0.75 is left; the sound ends at 0.3 + 0.2 = 0.5 s. In the second,
  // decay runs from 0.06 to 0.26 s, so 0.16 s is half way from 1 to the sustain level 0.5, which
  // is 0.75. The last case is a list of points, and its last point ends the sound.
  const Case cases[] = {
      {{{"attack", 0.1}, {"release", 0.2}, {"curve", "linear"}},
       0.3,
       {{0.05, 0.5}, {0.1, 1}, {0.2, 1}, {0.35, 0.75}, {0.4, 0.5}, {0.48, 0.1}},
       0.5},
      {{{"attack", 0.01},
        {"hold", 0.05},
        {"decay", 0.2},
        {"sustain", 0.5},
        {"curve", "linear"},
        {"release", 0.1}},
       0.4,
       {{0.04, 1}, {0.16, 0.75}, {0.3, 0.5}, {0.45, 0.25}},
       0.5},
      // Exponential fall: a tenth of the way down it has lost 40 %, half way 92 %. Without a
      // sustain level the release has nothing left to fade.
      {{{"attack", 0.01}, {"decay", 0.3}}, nullptr, {{0.01, 1}, {0.04, 0.61}, {0.16, 0.077}}, 0.31},
      {{{"attack", 0.01}, {"release", 0.2}}, 0.1, {{0.1, 1}, {0.12, 0.61}, {0.2, 0.077}}, 0.3},
      {Json::array({{0, 0}, {0.05, 1}, {0.25, 0}}),
       nullptr,
       {{0.025, 0.5}, {0.05, 1}, {0.15, 0.5}},
       0.25},
  };
  for (const Case& c : cases) {
    // At 1000 Hz the 2 ms window of PeakAround holds two whole periods, so it meets a crest
    // wherever it is placed and reads the envelope, not the phase of the wave.
    Json layer = {{"wave", "sine"}, {"freq", 1000}, {"envelope", c.envelope}, {"gain", 0.5}};
    // The key is left out altogether when the case has no length, since decay without sustain and
    // envelope points both set their own end.
    if (!c.length.is_null()) layer["length"] = c.length;
    auto m = Channel(Render(Tone(layer)), 0);
    // Levels are compared as fractions of the loudest sample, so the layer's gain and the share
    // each side gets from panning cancel out.
    float loudest = Peak(m);
    for (auto [t, level] : c.levels)
      EXPECT_NEAR(PeakAround(m, t) / loudest, level, 0.03) << c.envelope << " at " << t;
    EXPECT_NEAR(m.size() / kRate, c.end, 0.002) << c.envelope;
  }
}

TEST(SynthSweep, PitchMovesTheWrittenWayAlongItsCurve) {
  struct Case {
    double from, to;
    const char* curve;
  };
  const Case cases[] = {
      {300, 1200, "exp"}, {300, 1200, "linear"}, {1200, 300, "exp"}, {1200, 300, "linear"}};
  for (const Case& c : cases) {
    Json layer = {{"wave", "sine"},
                  {"freq", c.from},
                  {"sweep", {{"to", c.to}, {"time", 0.5}, {"curve", c.curve}}},
                  {"length", 0.6}};
    auto m = Channel(Render(Tone(layer)), 0);
    // The last time lies after the 0.5 s sweep, where the pitch must stay at its target; capping x
    // at 1 says the same in the expected value.
    for (double t : {0.05, 0.25, 0.45, 0.55}) {
      double x = std::min(t / 0.5, 1.0);
      // The two curves differ most near the middle: half way from 300 to 1200 Hz the exponential
      // one is at 600, equal ratios in equal times, while the linear one is at 750.
      double want = std::string(c.curve) == "exp" ? c.from * std::pow(c.to / c.from, x)
                                                  : c.from + (c.to - c.from) * x;
      // The pitch is averaged over 30 ms around t, short enough to follow the sweep and long
      // enough for about nine periods at 300 Hz.
      EXPECT_NEAR(ZeroCrossingHz(m, t - 0.015, t + 0.015), want, want * 0.03)
          << c.from << "->" << c.to << " " << c.curve << " at " << t;
    }
  }
}

TEST(SynthSweep, VibratoWobblesAroundThePitch) {
  Json layer = {
      {"wave", "sine"}, {"freq", 1000}, {"vibrato", {{"rate", 4}, {"depth", 100}}}, {"length", 1}};
  auto m = Channel(Render(Tone(layer)), 0);
  double lo = 1e9, hi = 0;
  // At a rate of 4 the 0.5 s covered here are two whole wobbles, so the highest and lowest pitch
  // are both met. Each 10 ms step holds about ten periods of 1000 Hz, enough to measure and short
  // beside the 250 ms wobble.
  for (double t = 0.3; t < 0.8; t += 0.01) {
    double f = ZeroCrossingHz(m, t, t + 0.01);
    lo = std::min(lo, f), hi = std::max(hi, f);
  }
  // The depth is in cents, so 100 each way puts 200 cents between the extremes, a ratio of about
  // 1.122.
  EXPECT_NEAR(hi / lo, std::pow(2.0, 200 / 1200.0), 0.03);  // one semitone up and down
  EXPECT_NEAR(ZeroCrossingHz(m, 0.3, 0.8), 1000, 10);       // two whole wobbles: centred
}

TEST(SynthFilter, FiltersRemoveTheBandsTheyShouldAndSweep) {
  struct Case {
    Json filter;
    double kept, cut;  // Hz
  };
  const Case cases[] = {
      {{{"type", "lowpass"}, {"cutoff", 1000}}, 300, 8000},
      {{{"type", "highpass"}, {"cutoff", 4000}}, 10000, 500},
      {{{"type", "bandpass"}, {"cutoff", 2000}, {"q", 3}}, 2000, 200},
      {{{"type", "bandpass"}, {"cutoff", 2000}, {"q", 3}}, 2000, 9000},
      {Json::array(
           {{{"type", "highpass"}, {"cutoff", 1000}}, {{"type", "lowpass"}, {"cutoff", 3000}}}),
       2000, 300},
  };
  // White noise has energy at every frequency, so one source can test what each kind of filter
  // keeps and removes.
  Json noise = {{"wave", "white-noise"}, {"length", 1}};
  auto plain = Channel(Render(Tone(noise)), 0);
  for (const Case& c : cases) {
    // Copied for each case, so one filter does not carry over into the next.
    Json layer = noise;
    layer["filter"] = c.filter;
    auto m = Channel(Render(Tone(layer)), 0);
    // The same ratio without the filter is the baseline. Dividing by it takes out any unevenness
    // of the noise itself and leaves what the filter did.
    double before = PowerAt(plain, c.kept) / PowerAt(plain, c.cut);
    double after = PowerAt(m, c.kept) / PowerAt(m, c.cut);
    // These are powers, so a factor of 30 is about 15 dB between the kept and the cut frequency.
    EXPECT_GT(after / before, 30) << c.filter << " kept " << c.kept << " cut " << c.cut;
  }

  Json swept = noise;
  swept["filter"] = {{"type", "lowpass"}, {"cutoff", 8000}, {"to", 200}};
  auto m = Channel(Render(Tone(swept)), 0);
  // With the cutoff falling from 8000 to 200 Hz, 5000 Hz passes at the start and is cut near the
  // end. Comparing one frequency at two times shows that the filter moves, which a fixed cutoff
  // would not.
  EXPECT_GT(PowerAt(m, 5000, 0, 0.2) / PowerAt(m, 5000, 0.75, 0.95), 30);
}

// Each note's onset is where the tune first differs from the same tune without that note.
TEST(SynthNotes, NotesStartOnTheBeatAtTheTempo) {
  // Mixes the forms a note can take: a name, a rest, a chord as an inner list, and a MIDI number.
  const Json notes =
      Json::array({Json::array({"C5", 1}), Json::array({"rest", 0.5}), Json::array({"E5", 0.5}),
                   Json::array({Json::array({"G4", "C5"}), 0.75}), Json::array({"A4", 0.25}),
                   Json::array({72, 1})});
  // Running sum of the beats before each note: C5 takes 1 and the rest 0.5, so E5 starts at 1.5;
  // its 0.5 puts the chord at 2.0, and the chord's 0.75 puts A4 at 2.75.
  const double beatsAt[] = {0, -1, 1.5, 2.0, 2.75, 3.0};  // -1: a rest
  struct Case {
    double tempo, delay;
    const char* instrument;
  };
  const Case cases[] = {
      {120, 0, "marimba"}, {60, 0, "pluck"}, {150, 0.1, "soft-piano"}, {97, 0.25, "bells"}};
  for (const Case& c : cases) {
    // Renders only the first count notes, so two neighbouring counts differ by exactly one note.
    auto tune = [&](size_t count) {
      Json layer = {{"instrument", c.instrument},
                    {"tempo", c.tempo},
                    {"delay", c.delay},
                    {"gain", 0.4},
                    {"notes", Json::array()}};
      for (size_t i = 0; i < count; ++i) layer["notes"].push_back(notes[i]);
      return Channel(Render(Tone(layer)), 0);
    };
    // Above the limit the whole sound is scaled down, by an amount that depends on every note.
    // Adding a note would then change samples from the start on, and the first difference would no
    // longer mark its onset.
    ASSERT_LT(Peak(tune(notes.size())), kRecipePeak) << "kept below the limit: no rescaling";
    for (size_t k = 1; k < notes.size(); ++k) {
      // A rest adds no sound, so there is no onset to look for. It still counts through the later
      // start of the notes after it.
      if (beatsAt[k] < 0) continue;
      // The loop starts at k = 1 because a tune without its first note would have no notes at all,
      // which is refused.
      auto with = tune(k + 1), without = tune(k);
      // The search is bounded by the shorter tune and reads both at the same index, so it relies
      // on an added note not making the tune shorter.
      size_t first = 0;
      while (first < without.size() && with[first] == without[first]) ++first;
      // At 120 beats a minute without delay, E5 at beat 1.5 is due after 1.5 * 60 / 120 = 0.75 s,
      // sample 33075.
      double want = (c.delay + beatsAt[k] * 60 / c.tempo) * kRate;
      EXPECT_GE(static_cast<double>(first), want - 1) << c.instrument << " note " << k;
      // The margin is wider after the due time than before it, because a note that begins at or
      // near zero may show its first difference a few samples late.
      EXPECT_LE(static_cast<double>(first), want + 3) << c.instrument << " note " << k;
    }
  }
}

// The second note also gives a velocity, so a repeat that lost it would show. The comparison is
// exact, sample for sample, not within a tolerance.
TEST(SynthNotes, RepeatPlaysTheSameAsWritingItOut) {
  Json once = {{"instrument", "music-box"},
               {"notes", Json::array({Json::array({"C5", 1}), Json::array({"G5", 0.5, 0.5})})},
               {"repeat", 3}};
  Json written = once;
  // Without this the written-out copy would itself be played three times.
  written.erase("repeat");
  // Two more rounds on top of the one already there make three. The notes are read from the
  // untouched recipe, because appending to a list while walking it would invalidate the walk.
  for (int i = 0; i < 2; ++i)
    for (const Json& n : once["notes"]) written["notes"].push_back(n);
  EXPECT_EQ(Render(Tone(once)), Render(Tone(written)));
}

TEST(SynthMix, PanGainAndDelayPlaceTheLayer) {
  // Keys in extra replace those of the base layer. The gain of 0.25 leaves room below the limit,
  // so levels can be compared without the scaling of loud recipes getting in the way.
  auto layer = [](const Json& extra) {
    Json l = {{"wave", "sine"}, {"freq", 500}, {"length", 0.2}, {"gain", 0.25}};
    l.merge_patch(extra);
    return Render(Tone(l));
  };
  auto middle = layer(Json::object()), left = layer({{"pan", -1}}), right = layer({{"pan", 1}});
  EXPECT_FLOAT_EQ(Peak(Channel(middle, 0)), Peak(Channel(middle, 1)));
  // Checks for exactly 0: a layer panned fully to one side must leave nothing at all on the other.
  EXPECT_EQ(Peak(Channel(left, 1)), 0);
  EXPECT_EQ(Peak(Channel(right, 0)), 0);
  // Constant power: all of it on one side is √2 of each side in the middle.
  EXPECT_NEAR(Peak(Channel(left, 0)) / Peak(Channel(middle, 0)), std::sqrt(2.0), 0.01);
  EXPECT_NEAR(Peak(Channel(right, 1)) / Peak(Channel(middle, 1)), std::sqrt(2.0), 0.01);
  EXPECT_NEAR(Peak(layer({{"gain", 0.5}})) / Peak(middle), 2, 1e-4);

  auto later = Channel(layer({{"delay", 0.25}}), 0);
  size_t first = 0;
  while (first < later.size() && later[first] == 0) ++first;
  // The delay is 11025 samples of exact silence. Two samples of slack allow for a sine that starts
  // at zero, whose first audible sample comes slightly later.
  EXPECT_NEAR(static_cast<double>(first), 0.25 * kRate, 2);
  // Here later is one channel while middle is still interleaved stereo, so halving middle's size
  // puts both in frames.
  EXPECT_NEAR(static_cast<double>(later.size() - middle.size() / 2), 0.25 * kRate, 2);
}

TEST(SynthMix, EchoRepeatsSofterAfterItsDelay) {
  // The blip is over after 0.02 + 0.005 = 0.025 s, far shorter than the 0.2 s echo delay, so the
  // repeats do not overlap and each can be measured alone.
  Json blip = {{"wave", "sine"},
               {"freq", 1000},
               {"length", 0.02},
               {"gain", 0.3},
               {"envelope", {{"attack", 0.002}, {"release", 0.005}}}};
  Json r = {{"echo", {{"delay", 0.2}, {"feedback", 0.5}, {"mix", 0.5}}},
            {"layers", Json::array({blip})}};
  auto m = Channel(Render(r), 0);
  float direct = PeakAround(m, 0.012, 0.024);
  // The mix sets the first repeat at half the direct sound, and each pass through the feedback
  // halves it again, so the second is at a quarter.
  EXPECT_NEAR(PeakAround(m, 0.212, 0.024) / direct, 0.5, 0.05);
  EXPECT_NEAR(PeakAround(m, 0.412, 0.024) / direct, 0.25, 0.04);
  // The window is 0.11 s give or take 0.075, from 0.035 to 0.185 s: after the blip has ended and
  // before the first repeat at 0.2 s.
  EXPECT_LT(PeakAround(m, 0.11, 0.15) / direct, 1e-3) << "silence between the repeats";

  // Repeats must now change sides, the first on the left and the second on the right, with the
  // opposite side near silent each time. The level to compare with is still the direct sound
  // measured without this setting.
  r["echo"]["pingPong"] = true;
  auto pp = Render(r);
  auto l = Channel(pp, 0), rt = Channel(pp, 1);
  EXPECT_GT(PeakAround(l, 0.212, 0.024), 0.1 * direct);
  EXPECT_LT(PeakAround(rt, 0.212, 0.024), 1e-3 * direct);
  EXPECT_GT(PeakAround(rt, 0.412, 0.024), 0.05 * direct);
  EXPECT_LT(PeakAround(l, 0.412, 0.024), 1e-3 * direct);
}

TEST(SynthMix, AWrittenLengthIsExactAndFadesWhereItCuts) {
  // The first two lengths cut into the 0.5 s tone and the third runs on past its end, so both
  // cutting and padding are covered.
  for (double length : {0.05, 0.3333, 1.5}) {
    Json r = Tone({{"wave", "saw"}, {"freq", 200}, {"length", 0.5}, {"gain", 0.3}});
    r["length"] = length;
    auto s = Render(r);
    // The size counts both channels, hence the factor 2. For 0.3333 s the product is 14698.53,
    // which rounds to 14699 frames.
    EXPECT_EQ(s.size(), 2 * static_cast<size_t>(std::llround(length * kRate))) << length;
    // The last left sample must be close to zero, because stopping a saw wave at full level would
    // be heard as a click.
    EXPECT_LT(std::abs(s[s.size() - 2]), 1e-3) << length;
  }
}

TEST(SynthLevel, LoudRecipesAreScaledToMinus3dBQuietOnesKeepTheirLevel) {
  // Only the recipe's overall gain varies between the calls, so the three chords have the same
  // wave shape before any scaling.
  auto chord = [](double gain) {
    Json layers = Json::array();
    for (double f : {220, 330, 440, 550})
      layers.push_back({{"wave", "square"}, {"freq", f}, {"length", 0.3}, {"gain", 4}});
    return Json{{"gain", gain}, {"layers", layers}};
  };
  auto loud = Render(chord(4)), quiet = Render(chord(0.01)), quiet2 = Render(chord(0.02));
  EXPECT_NEAR(Peak(loud), kRecipePeak, 1e-5);
  // Needed for the next check: doubling the gain doubles the peak only while neither chord is
  // scaled down.
  ASSERT_LT(Peak(quiet2), kRecipePeak);
  EXPECT_NEAR(Peak(quiet2) / Peak(quiet), 2, 1e-4);
  // Scaled, not clipped: the loud one is the quiet one times a constant.
  ASSERT_EQ(loud.size(), quiet.size());
  // Clipping would flatten the crests and leave the rest alone, so no single factor could then map
  // the quiet chord onto the loud one at every sample.
  float k = Peak(loud) / Peak(quiet);
  for (size_t i = 0; i < loud.size(); ++i) ASSERT_NEAR(loud[i], quiet[i] * k, 1e-4) << i;
}

TEST(SynthDeterminism, TheSameRecipeGivesTheSameSamplesAndTheSeedVariesTheNoise) {
  // Brings together noise of both kinds, a filter, an instrument, vibrato and an echo, so state
  // left over from an earlier render in any of them would make the second one differ.
  Json r = {
      {"seed", 7},
      {"echo", {{"delay", 0.1}, {"feedback", 0.4}}},
      {"layers",
       Json::array(
           {{{"wave", "white-noise"},
             {"length", 0.3},
             {"filter", {{"type", "bandpass"}, {"cutoff", 900}}}},
            {{"wave", "pink-noise"}, {"length", 0.3}, {"delay", 0.1}},
            {{"instrument", "marimba"}, {"notes", Json::array({Json::array({"C5", 1})})}},
            {{"wave", "sine"}, {"freq", 300}, {"length", 0.4}, {"vibrato", {{"depth", 30}}}}})}};
  auto a = Render(r);
  EXPECT_EQ(a, Render(r));
  // Only the seed changes, so the difference has to come from the parts that draw on it.
  r["seed"] = 8;
  EXPECT_NE(a, Render(r));
}

TEST(SynthErrors, MalformedRecipesNameTheFileTheElementAndTheProblem) {
  const Json sine = {{"wave", "sine"}, {"freq", 440}, {"length", 1}};
  // A merge patch treats null as removal, so patching a key with nullptr takes it out of the
  // layer. That is how the cases below write a missing freq or length.
  auto patched = [&](const Json& patch) {
    Json l = sine;
    l.merge_patch(patch);
    return l;
  };
  auto with = [&](const Json& patch) { return Tone(patched(patch)); };
  // The same for tunes: a valid one-note marimba layer with the patch laid over it, so each case
  // holds just the fault it names.
  auto tune = [](const Json& patch) {
    Json l = {{"instrument", "marimba"}, {"notes", Json::array({Json::array({"C5", 1})})}};
    l.merge_patch(patch);
    return Tone(l);
  };
  struct Case {
    Json recipe;
    std::string message;
  };
  // 16384 bell strokes in a minute: within every other limit, but far too much work.
  Json busy = Json::array();
  // At 400 beats a minute a chord of 0.1 beats lasts 0.015 s, so 64 chords repeated 64 times last
  // 61.44 s. That is inside the 120 s limit, leaving the limit on work as the one that refuses it.
  for (int i = 0; i < 64; ++i)
    busy.push_back(Json::array({Json::array({"C4", "E4", "G4", "C5"}), 0.1}));
  // The part of the message after the quoted name, shared by every case with a bad note.
  const std::string noteHelp = " is not a note name (like \"C5\", \"F#4\" or \"Bb3\", C-1 to G9)";
  // Some expected numbers come from defaults. The delay of 119.5 s plus 1 s of tone ends at 120.52
  // s because an envelope that is not written still adds a 0.02 s release. Sixteen beats repeated
  // 64 times are 1024 beats, which last 512 s at the default tempo of 120.
  const Case cases[] = {
      {Json::array(), "t.json: expected an object"},
      {Json::object(), "t.json: layers: missing"},
      {{{"layers", Json::array()}}, "t.json: layers: must not be empty"},
      {{{"layers", 3}}, "t.json: layers: expected a list of layers"},
      {{{"layers", Json::array({sine})}, {"volume", 1}},
       "t.json: volume: unknown key (expected one of: about, gain, length, seed, echo, layers)"},
      {{{"layers", Json::array({3})}}, "t.json: layers[0]: expected an object"},
      {Tone({{"freq", 440}}), "t.json: layers[0]: needs a wave (a tone) or an instrument (a tune)"},
      {with({{"instrument", "marimba"}}),
       "t.json: layers[0]: has a wave and an instrument; a layer is one or the other"},
      {{{"layers", Json::array({sine, sine, patched({{"envelope", {{"attack", "fast"}}}})})}},
       "t.json: layers[2].envelope.attack: expected a number"},
      {with({{"wave", "sqare"}}),
       "t.json: layers[0].wave: unknown wave \"sqare\" (expected sine, triangle, square, saw, "
       "white-noise, pink-noise)"},
      {with({{"wave", 3}}), "t.json: layers[0].wave: expected a string"},
      {with({{"freq", nullptr}}), "t.json: layers[0].freq: missing"},
      {with({{"freq", -5}}),
       "t.json: layers[0].freq: expected a number above 0 and up to 20000, got -5"},
      {with({{"freq", true}}), "t.json: layers[0].freq: expected a frequency in Hz or a note name"},
      {with({{"freq", "H5"}}), "t.json: layers[0].freq: \"H5\"" + noteHelp},
      {with({{"length", -1}}),
       "t.json: layers[0].length: expected a number above 0 and up to 120, got -1"},
      {with({{"length", 500}}),
       "t.json: layers[0].length: expected a number above 0 and up to 120, got 500"},
      {with({{"length", nullptr}}),
       "t.json: layers[0].length: missing (the envelope holds its sustain level until the length "
       "is over)"},
      {with({{"envelope", {{"atack", 0.1}}}}),
       "t.json: layers[0].envelope.atack: unknown key (expected one of: attack, hold, decay, "
       "sustain, "
       "release, curve)"},
      {with({{"envelope", {{"sustain", 2}}}}),
       "t.json: layers[0].envelope.sustain: expected a number from 0 to 1, got 2"},
      {with({{"length", nullptr}, {"envelope", Json::array({{0, 0}, {0.2, 1}, {0.1, 0}})}}),
       "t.json: layers[0].envelope[2][0]: points must not go back in time"},
      {with({{"envelope", Json::array({{0, 0}, {0.2, 1}})}}),
       "t.json: layers[0].length: not used with envelope points: they end the layer"},
      {with({{"wave", "white-noise"}}), "t.json: layers[0].freq: noise has no pitch"},
      {with({{"pulseWidth", 0.3}}),
       "t.json: layers[0].pulseWidth: only a square wave has a pulse width"},
      {with({{"sweep", {{"time", 0.2}}}}), "t.json: layers[0].sweep.to: missing"},
      {with({{"sweep", {{"to", 880}, {"curve", "log"}}}}),
       "t.json: layers[0].sweep.curve: unknown curve \"log\" (expected exp, linear)"},
      {with({{"filter", {{"type", "notch"}, {"cutoff", 500}}}}),
       "t.json: layers[0].filter.type: unknown filter type \"notch\" (expected lowpass, highpass, "
       "bandpass)"},
      {with({{"filter",
              Json::array({{{"type", "lowpass"}, {"cutoff", 500}}, {{"type", "lowpass"}}})}}),
       "t.json: layers[0].filter[1].cutoff: missing"},
      {with({{"filter", {{"type", "lowpass"}, {"cutoff", 500}, {"q", 100}}}}),
       "t.json: layers[0].filter.q: expected a number from 0.1 to 20, got 100"},
      {with({{"gain", 10}}), "t.json: layers[0].gain: expected a number from 0 to 4, got 10"},
      {with({{"pan", -2}}), "t.json: layers[0].pan: expected a number from -1 to 1, got -2"},
      {with({{"delay", 119.5}}),
       "t.json: layers[0]: ends at 120.52 s; a sound may last at most 120 s"},
      {tune({{"instrument", "tuba"}}),
       "t.json: layers[0].instrument: unknown instrument \"tuba\" (expected marimba, music-box, "
       "bells, "
       "soft-piano, pluck, soft-pad)"},
      {tune({{"notes", Json::array({Json::array({"C5", 1}), Json::array({"C#", 1})})}}),
       "t.json: layers[0].notes[1][0]: \"C#\"" + noteHelp},
      {tune({{"notes", Json::array({Json::array({"G#9", 1})})}}),
       "t.json: layers[0].notes[0][0]: \"G#9\"" + noteHelp},
      {tune({{"notes", Json::array({Json::array({200, 1})})}}),
       "t.json: layers[0].notes[0][0]: expected a whole number from 0 to 127, got 200"},
      {tune({{"notes", Json::array({Json::array({60.5, 1})})}}),
       "t.json: layers[0].notes[0][0]: expected a whole number"},
      {tune({{"notes", Json::array({"C5"})}}),
       "t.json: layers[0].notes[0]: expected [note, beats] or [note, beats, velocity]"},
      {tune({{"notes", Json::array({Json::array({"C5", 0})})}}),
       "t.json: layers[0].notes[0][1]: expected a number above 0 and up to 64, got 0"},
      {tune({{"notes", Json::array({Json::array({"C5", 1, 2})})}}),
       "t.json: layers[0].notes[0][2]: expected a number from 0 to 1, got 2"},
      {tune({{"notes", Json::array({Json::array({Json::array(), 1})})}}),
       "t.json: layers[0].notes[0][0]: must not be empty"},
      {tune({{"notes", Json::array({Json::array({Json::array({"C5", "rest"}), 1})})}}),
       "t.json: layers[0].notes[0][0][1]: \"rest\"" + noteHelp},
      {tune({{"notes", Json::array({Json::array({"C9", 1})})}, {"transpose", 12}}),
       "t.json: layers[0].notes[0][0]: leaves the MIDI range when transposed"},
      {tune({{"notes", Json::array({Json::array({"C5", 64})})}, {"tempo", 20}}),
       "t.json: layers[0]: its notes last 192 s; a sound may last at most 120 s"},
      {tune({{"notes", Json::array({Json::array({"C5", 16})})}, {"repeat", 64}}),
       "t.json: layers[0]: its notes last 512 s; a sound may last at most 120 s"},
      {tune({{"notes", Json::array()}}), "t.json: layers[0].notes: must not be empty"},
      {tune({{"notes", busy}, {"tempo", 400}, {"repeat", 64}, {"instrument", "bells"}}),
       "t.json: layers[0]: too much to make: with this layer the recipe asks for more than 1500 s "
       "of work: shorten its tones or tunes, or use fewer layers or filters"},
      {tune({{"tempo", 0}}), "t.json: layers[0].tempo: expected a number from 20 to 400, got 0"},
      {tune({{"wave", nullptr}, {"velocity", 1}}),
       "t.json: layers[0].velocity: unknown key (expected one of: about, instrument, tempo, notes, "
       "transpose, repeat, filter, gain, pan, delay)"},
      {{{"layers", Json::array({sine})}, {"length", 0}},
       "t.json: length: expected a number above 0 and up to 120, got 0"},
      {{{"layers", Json::array({sine})}, {"echo", {{"feedback", 1}}}},
       "t.json: echo.feedback: expected a number from 0 to 0.9, got 1"},
      {{{"layers", Json::array({sine})}, {"echo", {{"pingPong", "yes"}}}},
       "t.json: echo.pingPong: expected true or false"},
      {{{"layers", Json::array({sine})}, {"seed", -1}},
       "t.json: seed: expected a whole number from 0 to 1000000000, got -1"},
  };
  for (const Case& c : cases) {
    try {
      Render(c.recipe);
      ADD_FAILURE() << "accepted: " << c.recipe;
    } catch (const RecipeError& e) {
      // The whole message is compared, so a new key, wave, instrument or filter type that joins an
      // "expected one of" list must be added to the texts above as well.
      EXPECT_EQ(std::string(e.what()), c.message) << c.recipe;
      // The file name is also carried apart from the text, so a caller can use it without taking
      // the message to pieces.
      EXPECT_EQ(e.file, "t.json");
    }
  }
}

// Any damage to a good recipe either still renders to a sound within limits or is reported.
TEST(SynthErrors, DamagedRecipesAreReportedNeverCrash) {
  // Uses nearly every kind of key and nesting a recipe can have, so that random damage can land in
  // each of them.
  const Json good = {
      {"gain", 0.8},
      {"echo", {{"delay", 0.1}, {"feedback", 0.3}, {"mix", 0.2}, {"pingPong", true}}},
      {"layers",
       Json::array(
           {{{"wave", "square"},
             {"freq", "C5"},
             {"pulseWidth", 0.3},
             {"length", 0.2},
             {"sweep", {{"to", 880}, {"time", 0.1}, {"curve", "linear"}}},
             {"vibrato", {{"rate", 6}, {"depth", 30}, {"delay", 0.05}}},
             {"envelope", {{"attack", 0.01}, {"decay", 0.1}, {"sustain", 0.4}, {"release", 0.1}}},
             {"filter",
              Json::array({{{"type", "lowpass"}, {"cutoff", 3000}, {"to", 500}, {"q", 2}}})},
             {"pan", -0.5},
             {"delay", 0.05}},
            {{"wave", "pink-noise"}, {"envelope", Json::array({{0, 0}, {0.01, 1}, {0.2, 0}})}},
            {{"instrument", "bells"},
             {"tempo", 140},
             {"transpose", -5},
             {"repeat", 2},
             {"notes", Json::array({Json::array({"E5", 0.5, 0.6}), Json::array({"rest", 0.25}),
                                    Json::array({Json::array({"C5", 67}), 1})})}}})}};
  // Wrong types, empty containers and extreme numbers stand beside words that are valid somewhere,
  // such as a note name, a wave and an instrument, which may land where they do not belong.
  const Json values[] = {-1,
                         0,
                         0.5,
                         3,
                         1e9,
                         -1e300,
                         "x",
                         "C5",
                         "rest",
                         "sine",
                         "marimba",
                         nullptr,
                         true,
                         Json::array(),
                         Json::object(),
                         Json::array({1, 2}),
                         Json::array({Json::array({0, 1})})};
  // A fixed seed gives the same 400 damaged recipes on every run, so a failure can be repeated.
  // The engine's numbers are set by the C++ standard, while those of the library's distributions
  // are not, and pick therefore takes a plain remainder.
  std::mt19937 rng(1234);
  // Returns an index below n. It needs n above 0, so the callers check for an empty container
  // first.
  auto pick = [&](size_t n) { return static_cast<size_t>(rng() % n); };
  int rendered = 0, reported = 0;
  for (int round = 0; round < 400; ++round) {
    // Each round starts from the undamaged recipe, so a result comes from one change and not from
    // a pile of earlier ones.
    Json r = good;
    // Points into r, which is not changed until the walk is over, so the pointer stays valid. At
    // each level there is one chance in four of stopping, the root included, so sometimes the
    // whole recipe is what gets replaced.
    Json* at = &r;
    // Walk down a random path, then replace, drop or add at that point.
    while ((at->is_object() || at->is_array()) && !at->empty() && pick(4) != 0) {
      if (at->is_array()) {
        at = &(*at)[pick(at->size())];
      } else {
        auto it = at->begin();
        std::advance(it, static_cast<long>(pick(at->size())));
        at = &it.value();
      }
    }
    switch (pick(3)) {
      case 0:
        *at = values[pick(std::size(values))];
        break;
      case 1:
        // An object gets a key that no part of a recipe knows; anything else becomes null.
        if (at->is_object())
          (*at)["extra"] = 1;
        else
          *at = nullptr;
        break;
      default:
        // Dropping an element can leave a list empty or too short, a kind of damage that replacing
        // a value does not give.
        if (at->is_array() && !at->empty())
          at->erase(pick(at->size()));
        else
          *at = values[pick(std::size(values))];
    }
    try {
      auto s = Render(r);
      ++rendered;
      // A recipe that is still accepted must give finite samples within the limit. Only
      // RecipeError is caught below, so any other exception leaves the test and fails it.
      for (float v : s) ASSERT_TRUE(std::isfinite(v) && std::abs(v) <= kRecipePeak) << r;
    } catch (const RecipeError&) {
      ++reported;
    }
  }
  // Both outcomes happened, so the damage reached the parts that matter.
  EXPECT_GT(rendered, 0);
  // Without these two checks the test would also pass if every recipe were refused, or if the
  // damage had no effect.
  EXPECT_GT(reported, 0);
}

// Gives each test a content folder of its own on disk. Assets is one object shared by the whole
// process, so the root it had before is saved in SetUp and put back in TearDown; otherwise later
// tests would look for content in a folder that is gone.
class SynthFiles : public ::testing::Test {
 protected:
  void SetUp() override {
    // The test's name is part of the path, so two tests of this fixture do not read each other's
    // recipes.
    _dir = std::filesystem::temp_directory_path() /
           ("moffles-synth-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    std::filesystem::create_directories(_dir / "audio");
    _oldRoot = Assets::Get().contentRoot();
  }
  void TearDown() override {
    // The root is put back before the folder is deleted, so Assets does not point at a missing
    // folder in between.
    Assets::Get().SetContentRoot(_oldRoot);
    std::filesystem::remove_all(_dir);
  }
  // Returns the full path for use in expected messages. The stream is a temporary that closes at
  // the end of its statement, so the file is complete on return. It does not create folders: a
  // name such as "in/deeper" needs its folder made first.
  std::string Write(const std::string& name, const std::string& text) {
    std::string path = (_dir / "audio" / name).string();
    std::ofstream(path) << text;
    return path;
  }
  std::filesystem::path _dir;
  std::string _oldRoot;
};

TEST_F(SynthFiles, FilesRenderAndTheirProblemsNameTheFile) {
  const char* text = R"({"layers": [{"wave": "sine", "freq": 660, "length": 0.1}]})";
  // Reading from disk must add nothing of its own: the samples equal those of the same text parsed
  // here.
  EXPECT_EQ(RenderRecipeFile(Write("beep.json", text)), Render(Json::parse(text)));

  std::string broken = Write("broken.json", "{\"layers\": [");
  std::string wrong =
      Write("wrong.json", R"({"layers": [{"wave": "sine", "freq": "Q1", "length": 1}]})");
  struct Case {
    // Only the beginning of the message is compared, because the text after a parse error comes
    // from the JSON library.
    std::string path, start;
  };
  // The third file is never written, which covers a path that cannot be opened.
  const Case cases[] = {{broken, broken + ": not valid JSON: parse error at line 1"},
                        {wrong, wrong + ": layers[0].freq: \"Q1\" is not a note name"},
                        {(_dir / "audio" / "none.json").string(),
                         (_dir / "audio" / "none.json").string() + ": cannot read the file"}};
  for (const Case& c : cases) {
    try {
      RenderRecipeFile(c.path);
      ADD_FAILURE() << c.path;
    } catch (const RecipeError& e) {
      // Cutting the message to the expected length also works for a shorter one, which then simply
      // fails to match.
      EXPECT_EQ(std::string(e.what()).substr(0, c.start.size()), c.start);
    }
  }
}

// The broken "wrong" recipe of these fixtures, asked for: refused with the place of its fault.
void ExpectBrokenRecipeReported() {
  try {
    // Relies on the calling test having written wrong.json, installed the loader and set the
    // content root. The recipe has neither a length nor an envelope that ends by itself, which can
    // be told without making any sound.
    Assets::Get().GetClip("wrong");
    ADD_FAILURE() << "a broken recipe became a clip";
  } catch (const std::runtime_error& e) {
    EXPECT_NE(std::string(e.what()).find("wrong.json: layers[0].length: missing"),
              std::string::npos)
        << e.what();
  }
}

TEST_F(SynthFiles, TheLoaderLetsAssetsMakeClipsFromRecipes) {
  Write("beep.json", R"({"layers": [{"wave": "triangle", "freq": "A5", "length": 0.25}]})");
  Write("wrong.json", R"({"layers": [{"wave": "sine", "freq": 440}]})");
  // The loader has to be in place before the first GetClip, since it is what lets Assets find a
  // .json recipe behind the plain name "beep".
  InstallRecipeLoader();
  Assets::Get().SetContentRoot(_dir.string());
  const AudioClip* clip = Assets::Get().GetClip("beep");
  ASSERT_NE(clip, nullptr);
  // Loading a scene names many sounds: each is made when first wanted, not as it is loaded.
  EXPECT_FALSE(clip->made());
  // Asking for the samples is what makes them, so made() is false before this line and true after
  // it. Store turns the rendered floats into the 16-bit samples a clip keeps, so both sides are
  // compared in that form.
  EXPECT_EQ(clip->Samples(), AudioClip::Store(RenderRecipeFile((_dir / "audio" / "beep.json").string())));
  EXPECT_TRUE(clip->made());
  // The written 0.25 s plus the default release of 0.02 s.
  EXPECT_NEAR(clip->length(), 0.27, 0.001);
  // A broken one still fails the load that names it.
  ExpectBrokenRecipeReported();
}

TEST_F(SynthFiles, RecipesMadeInTheBackgroundAreTheClipsTheLoaderWouldMake) {
  // A long tune, short sounds, one in a folder, and a broken one.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"tune",
       R"({"layers": [{"instrument": "marimba", "tempo": 240, "notes": [["C4", 1], ["E4", 1],
         ["G4", 1], ["C5", 1], ["G4", 1], ["E4", 1], ["C4", 2]]},
         {"wave": "sine", "freq": 220, "length": 2}]})"},
      {"beep", R"({"layers": [{"wave": "triangle", "freq": "A5", "length": 0.25}]})"},
      {"boop", R"({"layers": [{"wave": "sine", "freq": 330, "length": 0.1}]})"},
      {"in/deeper", R"({"layers": [{"wave": "square", "freq": 110, "length": 0.2}]})"},
      {"wrong", R"({"layers": [{"wave": "sine", "freq": 440}]})"},
  };
  // Write does not create folders, so the one for "in/deeper" has to exist before the loop.
  std::filesystem::create_directories(_dir / "audio" / "in");
  for (const Case& c : cases) Write(std::string(c.name) + ".json", c.text);
  InstallRecipeLoader();
  Assets::Get().SetContentRoot(_dir.string());
  // Comes after the files are written and the root is set, and before the first clip is loaded, so
  // that each load below can be queued.
  StartPrerenderingRecipes(_dir.string());
  // Each is queued for the workers as it is loaded (as a scene loads them), and taken when first
  // played, in another order: some before a worker has begun them, some while one makes them.
  std::vector<std::pair<std::string, const AudioClip*>> loaded;
  for (const Case& c : cases) {
    if (std::string(c.name) == "wrong") {
      // The fault is reported at the load itself, on the calling thread, and not later from a
      // worker or when the clip is played.
      EXPECT_THROW(Assets::Get().GetClip(c.name), std::runtime_error);
      continue;
    }
    loaded.emplace_back(c.name, Assets::Get().GetClip(c.name));
    ASSERT_NE(loaded.back().second, nullptr);
  }
  // Goes backwards, so the sound queued last is wanted first, when it is least likely to be
  // finished, and the long tune queued first comes last.
  for (auto it = loaded.rbegin(); it != loaded.rend(); ++it) {
    SCOPED_TRACE(it->first);
    std::string file = (_dir / "audio" / (it->first + ".json")).string();
    // Whichever thread made the samples, they must equal a direct render exactly.
    EXPECT_EQ(it->second->Samples(), AudioClip::Store(RenderRecipeFile(file)));
  }
  // Taken clips are kept by Assets; a broken recipe is reported every time it is asked for.
  EXPECT_EQ(Assets::Get().GetClip("beep"), Assets::Get().GetClip("beep"));
  ExpectBrokenRecipeReported();
}

TEST_F(SynthFiles, SoundsWaitingOnTheShelfComeBackAsTheyWereMade) {
  // Waiting sounds that put the same on both sides are kept as one channel: a centred one, one
  // panned to a side, and one whose layers sit on different sides, each taken once made.
  struct Case {
    const char* name;
    const char* text;
  } cases[] = {
      {"centred", R"({"layers": [{"wave": "triangle", "freq": "A5", "length": 0.25}]})"},
      {"left", R"({"layers": [{"wave": "sine", "freq": 330, "length": 0.2, "pan": -0.7}]})"},
      {"both", R"({"layers": [{"wave": "sine", "freq": 330, "length": 0.2, "pan": -1},
         {"wave": "square", "freq": 110, "length": 0.3, "pan": 0.5}]})"},
  };
  for (const Case& c : cases) Write(std::string(c.name) + ".json", c.text);
  InstallRecipeLoader();
  Assets::Get().SetContentRoot(_dir.string());
  // With no workers nothing is made ahead of time, so ready() would not turn true by waiting and
  // the test has nothing to check.
  if (StartPrerenderingRecipes(_dir.string()) == 0) GTEST_SKIP() << "no background workers here";
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    const AudioClip* clip = Assets::Get().GetClip(c.name);
    // Polls ready() and does not ask for samples, since asking would make or take them at once and
    // pass by the stored form this test is about. It gives up after 2000 sleeps of at least 1 ms
    // each.
    for (int i = 0; i < 2000 && !clip->ready(); ++i)
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    ASSERT_TRUE(clip->ready());
    std::vector<int16_t> expected =
        AudioClip::Store(RenderRecipeFile((_dir / "audio" / (std::string(c.name) + ".json")).string()));
    ASSERT_EQ(clip->Samples(), expected);
    // Compares left and right of each frame after conversion to 16 bits, the form in which the
    // samples are kept.
    bool sameOnBothSides = true;
    for (size_t i = 0; i + 1 < expected.size(); i += 2) sameOnBothSides &= expected[i] == expected[i + 1];
    // Guards the cases themselves: if the panned ones came out equal on both sides, the
    // two-channel path would go untested without anyone noticing.
    EXPECT_EQ(sameOnBothSides, std::string(c.name) == "centred") << "the case tests what it names";
  }
}

// The starter recipes: every one renders, stays under −3 dBFS and is loud enough to hear, so the
// house sounds even.
TEST(SynthContent, EveryRecipeInTheHouseRendersAtAnEvenLevel) {
  // This file sits in tests/platform; the content is two folders up.
  std::filesystem::path dir =
      std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "audio";
  // The path is built from where this source file was compiled, so the test needs the source tree
  // to be there when it runs.
  ASSERT_TRUE(std::filesystem::is_directory(dir)) << dir;
  int recipes = 0;
  // Reads this one folder and does not go into those below it; the next test but one helper covers
  // them.
  for (const auto& entry : std::filesystem::directory_iterator(dir)) {
    if (entry.path().extension() != ".json") continue;
    ++recipes;
    std::vector<float> s;
    ASSERT_NO_THROW(s = RenderRecipeFile(entry.path().string())) << entry.path();
    float peak = Peak(s);
    EXPECT_LE(peak, kRecipePeak) << entry.path();
    // 0.25 of full scale is 20 * log10(0.25), about -12 dBFS.
    EXPECT_GE(peak, 0.25f) << entry.path() << " is quieter than −12 dBFS";
    EXPECT_LE(s.size() / 2 / kRate, 45) << entry.path();
  }
  // An empty folder would otherwise pass without checking anything.
  EXPECT_GT(recipes, 0);
}

}  // namespace

namespace {

// RMS of the loudest stretch of `ms` milliseconds, of the louder channel, in dBFS.
std::vector<float> WindowLevels(const std::vector<float>& stereo, int ms) {
  // Frames in one window: 441 for 10 ms and 2205 for 50 ms.
  const size_t n = static_cast<size_t>(kRate) * static_cast<size_t>(ms) / 1000;
  // Receives one level per window, in order of time, so an index times ms gives the window's
  // start. Callers pick the loudest themselves.
  std::vector<float> out;
  // Windows follow each other without overlap. The step is 2 * n because each frame holds two
  // values.
  for (size_t i = 0; i + 1 < stereo.size(); i += 2 * n) {
    double l = 0, r = 0;
    size_t k = 0;
    // The last window may be shorter. Since k counts the frames really read, its mean is taken
    // over those and not over a full window.
    for (; k < n && i + 2 * k + 1 < stereo.size(); ++k) {
      l += double(stereo[i + 2 * k]) * stereo[i + 2 * k];
      r += double(stereo[i + 2 * k + 1]) * stereo[i + 2 * k + 1];
    }
    double rms = std::sqrt(std::max(l, r) / double(std::max<size_t>(k, 1)));
    // The logarithm of 0 is minus infinity, so a silent window gets -120 instead. An RMS of 0.1
    // gives -20 dBFS.
    out.push_back(rms > 0 ? static_cast<float>(20 * std::log10(rms)) : -120.0f);
  }
  return out;
}

}  // namespace

// Every sound a touch starts, in every folder: heard at once (its first 10 ms within 20 dB of its
// loudest 50 ms, so a tap never seems silent), never clipping, and about as loud as the others.
TEST(SynthContent, EverySoundIsHeardAtOnceAndAsLoudAsTheOthers) {
  std::filesystem::path dir =
      std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "audio";
  int recipes = 0;
  for (const auto& entry : std::filesystem::recursive_directory_iterator(dir)) {
    // This walk goes into subfolders, but leaves out recipes that sit directly in a folder named
    // "source".
    if (entry.path().extension() != ".json" || entry.path().parent_path().filename() == "source") continue;
    ++recipes;
    std::vector<float> s = RenderRecipeFile(entry.path().string());
    std::vector<float> w50 = WindowLevels(s, 50), w10 = WindowLevels(s, 10);
    // Must stop here for an empty sound, because taking the largest of no levels below would read
    // past the end.
    ASSERT_FALSE(w50.empty()) << entry.path();
    float loud = *std::max_element(w50.begin(), w50.end());
    // Counts the 10 ms windows that pass before the first one within 20 dB of the loudest 50 ms.
    size_t first = 0;
    while (first < w10.size() && w10[first] < loud - 20) ++first;
    // Up to two quiet windows are accepted, so the sound must be heard by the window that starts
    // at 20 ms.
    EXPECT_LE(first * 10, 20u) << entry.path() << ": heard only after " << first * 10 << " ms";
    EXPECT_LE(Peak(s), kRecipePeak) << entry.path();
    // The intro tune has already been held to the onset and peak checks above; only the loudness
    // range for short sounds does not apply to it.
    if (entry.path().stem() == "intro" && entry.path().parent_path().filename() == "audio") continue;  // music
    // The weather's ambiences play under everything else: softer than any touch's sound.
    if (entry.path().parent_path().filename() == "weather") {
      // The same -20.5 dBFS divides the two groups: weather sounds must stay below it and the
      // others at or above it.
      EXPECT_LT(loud, -20.5f) << entry.path() << " is as loud as a touch's sound, not a soft bed under them";
      continue;
    }
    EXPECT_GE(loud, -20.5f) << entry.path() << " is much quieter than the house's other sounds";
    EXPECT_LE(loud, -9.0f) << entry.path() << " is much louder than the house's other sounds";
  }
  // A high floor, so that a walk which misses most of the subfolders fails here.
  EXPECT_GT(recipes, 100);
}

// A looping tune comes round again without a gap: its last moments are still sounding.
TEST(SynthContent, TheIntroTuneLoopsWithoutAGap) {
  std::filesystem::path file =
      std::filesystem::path(__FILE__).parent_path() / ".." / ".." / "content" / "audio" / "intro.json";
  std::vector<float> s = RenderRecipeFile(file.string());
  std::vector<float> w50 = WindowLevels(s, 50);
  float loud = *std::max_element(w50.begin(), w50.end());
  size_t quietAtEnd = 0;
  // Counts back from the end over windows more than 40 dB below the loudest. The index is tested
  // before it is lowered, so the unsigned value is valid inside the condition and the loop stops
  // after window 0.
  for (size_t i = w50.size(); i-- > 0 && w50[i] < loud - 40;) ++quietAtEnd;
  // Each window is 50 ms, so at most six near-silent ones may close the tune.
  EXPECT_LE(quietAtEnd * 50, 300u) << "near-silence before it loops";
}
