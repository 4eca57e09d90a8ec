#include "platform/Synth.h"

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <filesystem>
#include <fstream>
#include <initializer_list>
#include <map>
#include <mutex>
#include <sstream>
#include <string_view>
#include <system_error>
#include <thread>
#include <utility>

#include "platform/Assets.h"
#include "platform/BackgroundShelf.h"
#include "platform/Cores.h"
#include "platform/SynthDsp.h"
#include "platform/SynthInstruments.h"

namespace moffles {

RecipeError::RecipeError(std::string file_, std::string element_, std::string problem_)
    : std::runtime_error(file_ + ": " + (element_.empty() ? "" : element_ + ": ") + problem_),
      file(std::move(file_)),
      element(std::move(element_)),
      problem(std::move(problem_)) {}

namespace {

using namespace synth;

// Bounds that keep any recipe, however odd, to a sane amount of work and memory.
constexpr size_t kMaxLayers = 64;
constexpr size_t kMaxNotes = 4096;    // written in one layer
constexpr size_t kMaxVoices = 16384;  // played by one layer, after repeats and chords
constexpr size_t kMaxFilters = 8;
constexpr double kMaxFreq = 20000;
constexpr double kMaxGain = 4;
// The work one recipe may ask for, in seconds of a ringing note (the dearest instrument's), so
// that no recipe takes more than about a second to make. A tone is made sample by sample with its
// sweep and vibrato and costs five times as much a second; every layer's buffer, mixed into the
// clip, costs a second a second, and each filter half that. The intro tune needs about 700.
constexpr double kMaxWorkSeconds = 1500;
constexpr double kToneCost = 5, kLayerCost = 1, kFilterCost = 0.5;

std::string Num(double v) {
  char b[32];
  std::snprintf(b, sizeof b, "%g", v);
  return b;
}

// ---------------------------------------------------------------------------------------------
// Reading: a place in the recipe, with its path for error messages.

class Node {
 public:
  Node(const Json& j, std::string path, const std::string& file)
      : _j(j), _path(std::move(path)), _file(file) {}
  const Json& json() const { return _j; }
  [[noreturn]] void Fail(const std::string& problem) const {
    throw RecipeError(_file, _path, problem);
  }

  bool Has(const char* key) const { return _j.is_object() && _j.contains(key); }
  Node Child(const char* key) const { return Node(_j.at(key), Join(key), _file); }
  Node Required(const char* key) const {
    if (!Has(key)) FailAt(key, "missing");
    return Child(key);
  }
  [[noreturn]] void FailAt(const char* key, const std::string& problem) const {
    throw RecipeError(_file, Join(key), problem);
  }
  Node Item(size_t i) const { return Node(_j[i], _path + "[" + std::to_string(i) + "]", _file); }
  size_t size() const { return _j.size(); }

  // An object whose keys are all among `known`.
  void ExpectObject(std::initializer_list<const char*> known) const {
    if (!_j.is_object()) Fail("expected an object");
    for (const auto& item : _j.items()) {
      const std::string& key = item.key();  // a named reference: clang 14 can't capture a binding
      bool ok = std::any_of(known.begin(), known.end(), [&](const char* k) { return key == k; });
      if (ok) continue;
      std::string list;
      for (const char* k : known) list += (list.empty() ? "" : ", ") + std::string(k);
      throw RecipeError(_file, Join(key), "unknown key (expected one of: " + list + ")");
    }
  }
  // A list of `lo` to `hi` items; `what` names them in the message.
  void ExpectArray(size_t lo, size_t hi, const char* what) const {
    if (!_j.is_array()) Fail(std::string("expected a list of ") + what);
    if (_j.size() < lo)
      Fail(lo == 1 ? std::string("must not be empty")
                   : "expected at least " + std::to_string(lo) + " " + what);
    if (_j.size() > hi) Fail("expected at most " + std::to_string(hi) + " " + what);
  }

 private:
  std::string Join(const std::string& key) const { return _path.empty() ? key : _path + "." + key; }
  const Json& _j;
  std::string _path;
  const std::string& _file;
};

double Number(const Node& n, double lo, double hi) {
  if (!n.json().is_number()) n.Fail("expected a number");
  double v = n.json().get<double>();
  if (!(v >= lo && v <= hi))
    n.Fail("expected a number from " + Num(lo) + " to " + Num(hi) + ", got " + Num(v));
  return v;
}

// Lengths, rates and frequencies: zero would mean nothing, so it is refused along with negatives.
double Positive(const Node& n, double hi) {
  if (!n.json().is_number()) n.Fail("expected a number");
  double v = n.json().get<double>();
  if (!(v > 0 && v <= hi))
    n.Fail("expected a number above 0 and up to " + Num(hi) + ", got " + Num(v));
  return v;
}

long Whole(const Node& n, long lo, long hi) {
  const Json& j = n.json();
  bool whole = j.is_number_integer() || (j.is_number_float() && std::isfinite(j.get<double>()) &&
                                         std::floor(j.get<double>()) == j.get<double>());
  if (!whole) n.Fail("expected a whole number");
  double v = j.get<double>();
  if (v < lo || v > hi)
    n.Fail("expected a whole number from " + std::to_string(lo) + " to " + std::to_string(hi) +
           ", got " + Num(v));
  return static_cast<long>(v);
}

std::string Text(const Node& n) {
  if (!n.json().is_string()) n.Fail("expected a string");
  return n.json().get<std::string>();
}

bool Flag(const Node& n) {
  if (!n.json().is_boolean()) n.Fail("expected true or false");
  return n.json().get<bool>();
}

double NumberOr(const Node& obj, const char* key, double fallback, double lo, double hi) {
  return obj.Has(key) ? Number(obj.Child(key), lo, hi) : fallback;
}

// "C5", "F#4", "Bb3", "C-1": scientific pitch names, C4 being middle C (MIDI 60).
bool ParseNoteName(std::string_view s, int& midi) {
  static constexpr int kSteps[] = {9, 11, 0, 2, 4, 5, 7};  // A B C D E F G
  if (s.size() < 2 || s[0] < 'A' || s[0] > 'G') return false;
  int semitone = kSteps[s[0] - 'A'];
  size_t i = 1;
  if (s[i] == '#')
    ++semitone, ++i;
  else if (s[i] == 'b')
    --semitone, ++i;
  bool below = i < s.size() && s[i] == '-';
  if (below) ++i;
  if (i + 1 != s.size() || s[i] < '0' || s[i] > '9') return false;
  int octave = (s[i] - '0') * (below ? -1 : 1);
  midi = (octave + 1) * 12 + semitone;
  return midi >= 0 && midi <= 127;
}

double MidiHz(int midi) {
  return 440.0 * std::exp2((midi - 69) / 12.0);
}

[[noreturn]] void BadNoteName(const Node& n, const std::string& s) {
  n.Fail("\"" + s + "\" is not a note name (like \"C5\", \"F#4\" or \"Bb3\", C-1 to G9)");
}

// A frequency in Hz or a note name.
double Pitch(const Node& n) {
  if (n.json().is_string()) {
    std::string s = n.json().get<std::string>();
    int midi;
    if (!ParseNoteName(s, midi)) BadNoteName(n, s);
    return MidiHz(midi);
  }
  if (!n.json().is_number()) n.Fail("expected a frequency in Hz or a note name");
  return Positive(n, kMaxFreq);
}

template <typename E>
E Choice(const Node& n, std::initializer_list<std::pair<const char*, E>> options,
         const char* what) {
  std::string s = Text(n), list;
  for (const auto& [name, value] : options) {
    if (s == name) return value;
    list += (list.empty() ? "" : ", ") + std::string(name);
  }
  n.Fail("unknown " + std::string(what) + " \"" + s + "\" (expected " + list + ")");
}

// ---------------------------------------------------------------------------------------------
// The parsed recipe.

enum class Wave { Sine, Triangle, Square, Saw, WhiteNoise, PinkNoise };
enum class Curve { Exp, Linear };

struct Sweep {
  bool on = false;
  double to = 0, time = 0;  // time 0: the layer's whole length
  Curve curve = Curve::Exp;
};

struct Vibrato {
  bool on = false;
  double rate = 5, depth = 20, delay = 0;  // Hz, cents, seconds
};

struct Envelope {
  std::vector<std::pair<double, double>> points;  // when given, the envelope is these
  double attack = 0.005, hold = 0, decay = 0, sustain = 1, release = 0.02;
  Curve curve = Curve::Exp;
};

struct Filter {
  FilterType type = FilterType::LowPass;
  double cutoff = 1000, to = 1000, time = 0, q = 0.707;
};

struct Note {
  double onset, gate, freq, velocity;
};

struct Layer {
  bool tone = true;
  Wave wave = Wave::Sine;
  double freq = 440, pulseWidth = 0.5;
  Sweep sweep;
  Vibrato vibrato;
  Envelope env;
  double gate = 0;  // how long the envelope holds before it releases
  Instrument instrument = Instrument::Marimba;
  std::vector<Note> notes;
  std::vector<Filter> filters;
  double gain = 1, pan = 0, delay = 0;
  double duration = 0;  // from the layer's start to its last sound
  double work = 0;      // seconds of sound to make: the tone's length, or all its notes' rings
  uint32_t seed = 1;
};

struct Echo {
  bool on = false;
  double delay = 0.25, feedback = 0.3, mix = 0.3;
  bool pingPong = false;
};

struct Recipe {
  std::vector<Layer> layers;
  double gain = 1, length = 0;  // length 0: as long as the layers and the echo last
  uint32_t seed = 1;
  Echo echo;
};

// Exponential segments are the shape of real decays; x runs 0..1, the result 1..0, exactly 0 at
// the end so nothing is cut.
double Fall(double x, Curve curve) {
  if (curve == Curve::Linear) return 1 - x;
  constexpr double k = 5, floor = 0.006737946999085467;  // e^-5
  return (std::exp(-k * x) - floor) / (1 - floor);
}

double Held(const Envelope& e, double t) {
  if (t < e.attack) return t / e.attack;
  t -= e.attack;
  if (t < e.hold) return 1;
  t -= e.hold;
  if (t < e.decay) return e.sustain + (1 - e.sustain) * Fall(t / e.decay, e.curve);
  return e.sustain;
}

double EnvelopeAt(const Envelope& e, double gate, double t) {
  if (!e.points.empty()) {
    const auto& p = e.points;
    if (t <= p.front().first) return p.front().second;
    for (size_t i = 1; i < p.size(); ++i)
      if (t < p[i].first) {
        double span = p[i].first - p[i - 1].first;
        return p[i - 1].second + (p[i].second - p[i - 1].second) * (t - p[i - 1].first) / span;
      }
    return p.back().second;
  }
  if (t < gate) return Held(e, t);
  if (e.release <= 0 || t >= gate + e.release) return 0;
  return Held(e, gate) * Fall((t - gate) / e.release, e.curve);
}

Sweep ParseSweep(const Node& n) {
  n.ExpectObject({"to", "time", "curve"});
  Sweep s;
  s.on = true;
  s.to = Pitch(n.Required("to"));
  if (n.Has("time")) s.time = Positive(n.Child("time"), kMaxRecipeSeconds);
  if (n.Has("curve"))
    s.curve =
        Choice<Curve>(n.Child("curve"), {{"exp", Curve::Exp}, {"linear", Curve::Linear}}, "curve");
  return s;
}

Vibrato ParseVibrato(const Node& n) {
  n.ExpectObject({"rate", "depth", "delay"});
  Vibrato v;
  v.on = true;
  v.rate = NumberOr(n, "rate", v.rate, 0.1, 20);
  v.depth = NumberOr(n, "depth", v.depth, 0, 200);
  v.delay = NumberOr(n, "delay", v.delay, 0, kMaxRecipeSeconds);
  return v;
}

Envelope ParseEnvelope(const Node& n) {
  Envelope e;
  if (n.json().is_array()) {
    n.ExpectArray(2, 256, "[time, level] points");
    for (size_t i = 0; i < n.size(); ++i) {
      Node p = n.Item(i);
      if (!p.json().is_array() || p.size() != 2) p.Fail("expected a [time, level] point");
      double t = Number(p.Item(0), 0, kMaxRecipeSeconds);
      double level = Number(p.Item(1), 0, 1);
      if (!e.points.empty() && t < e.points.back().first)
        p.Item(0).Fail("points must not go back in time");
      e.points.emplace_back(t, level);
    }
    if (e.points.back().first <= 0) n.Fail("the last point must come after 0 s");
    return e;
  }
  n.ExpectObject({"attack", "hold", "decay", "sustain", "release", "curve"});
  // Written envelopes start from the gentlest defaults: no sustain, a short fade at each end.
  e.attack = NumberOr(n, "attack", 0.005, 0, kMaxRecipeSeconds);
  e.hold = NumberOr(n, "hold", 0, 0, kMaxRecipeSeconds);
  e.decay = NumberOr(n, "decay", 0, 0, kMaxRecipeSeconds);
  e.sustain = NumberOr(n, "sustain", n.Has("decay") ? 0 : 1, 0, 1);
  e.release = NumberOr(n, "release", 0.02, 0, kMaxRecipeSeconds);
  if (n.Has("curve"))
    e.curve =
        Choice<Curve>(n.Child("curve"), {{"exp", Curve::Exp}, {"linear", Curve::Linear}}, "curve");
  return e;
}

Filter ParseFilter(const Node& n) {
  n.ExpectObject({"type", "cutoff", "to", "time", "q"});
  Filter f;
  f.type = Choice<FilterType>(n.Required("type"),
                              {{"lowpass", FilterType::LowPass},
                               {"highpass", FilterType::HighPass},
                               {"bandpass", FilterType::BandPass}},
                              "filter type");
  f.cutoff = Number(n.Required("cutoff"), 10, kMaxFreq);
  f.to = n.Has("to") ? Number(n.Child("to"), 10, kMaxFreq) : f.cutoff;
  if (n.Has("time")) f.time = Positive(n.Child("time"), kMaxRecipeSeconds);
  f.q = NumberOr(n, "q", f.q, 0.1, 20);
  return f;
}

std::vector<Filter> ParseFilters(const Node& n) {
  if (n.json().is_object()) return {ParseFilter(n)};
  n.ExpectArray(1, kMaxFilters, "filters");
  std::vector<Filter> filters;
  for (size_t i = 0; i < n.size(); ++i) filters.push_back(ParseFilter(n.Item(i)));
  return filters;
}

void ParseTone(const Node& n, Layer& l) {
  n.ExpectObject({"about", "wave", "freq", "sweep", "vibrato", "pulseWidth", "envelope", "length",
                  "filter", "gain", "pan", "delay"});
  l.tone = true;
  l.wave = Choice<Wave>(n.Child("wave"),
                        {{"sine", Wave::Sine},
                         {"triangle", Wave::Triangle},
                         {"square", Wave::Square},
                         {"saw", Wave::Saw},
                         {"white-noise", Wave::WhiteNoise},
                         {"pink-noise", Wave::PinkNoise}},
                        "wave");
  bool noise = l.wave == Wave::WhiteNoise || l.wave == Wave::PinkNoise;
  for (const char* key : {"freq", "sweep", "vibrato"})
    if (noise && n.Has(key)) n.Child(key).Fail("noise has no pitch");
  if (!noise) l.freq = Pitch(n.Required("freq"));
  if (n.Has("pulseWidth")) {
    if (l.wave != Wave::Square) n.Child("pulseWidth").Fail("only a square wave has a pulse width");
    l.pulseWidth = Number(n.Child("pulseWidth"), 0.05, 0.95);
  }
  if (n.Has("sweep")) l.sweep = ParseSweep(n.Child("sweep"));
  if (n.Has("vibrato")) l.vibrato = ParseVibrato(n.Child("vibrato"));
  if (n.Has("envelope")) l.env = ParseEnvelope(n.Child("envelope"));

  if (!l.env.points.empty()) {
    if (n.Has("length"))
      n.Child("length").Fail("not used with envelope points: they end the layer");
    l.gate = l.duration = l.env.points.back().first;
    return;
  }
  if (n.Has("length")) {
    l.gate = Positive(n.Child("length"), kMaxRecipeSeconds);
  } else if (l.env.sustain > 0) {
    n.FailAt("length", "missing (the envelope holds its sustain level until the length is over)");
  } else {
    l.gate = l.env.attack + l.env.hold + l.env.decay;
  }
  l.duration = l.gate + l.env.release;
  if (l.duration <= 0) n.Fail("lasts no time at all: give it a length or an envelope that does");
}

struct Step {
  std::vector<int> midi;  // empty: a rest
  double beats, velocity;
};

int NoteNumber(const Node& n, long transpose) {
  int midi;
  if (n.json().is_string()) {
    std::string s = n.json().get<std::string>();
    if (!ParseNoteName(s, midi)) BadNoteName(n, s);
  } else if (n.json().is_number()) {
    midi = static_cast<int>(Whole(n, 0, 127));
  } else {
    n.Fail("expected a note name, a MIDI number, a chord or \"rest\"");
  }
  long moved = midi + transpose;
  if (moved < 0 || moved > 127) n.Fail("leaves the MIDI range when transposed");
  return static_cast<int>(moved);
}

void ParseNotes(const Node& n, Layer& l) {
  n.ExpectObject({"about", "instrument", "tempo", "notes", "transpose", "repeat", "filter", "gain",
                  "pan", "delay"});
  l.tone = false;
  Node inst = n.Child("instrument");
  if (!InstrumentByName(Text(inst), l.instrument))
    inst.Fail("unknown instrument \"" + Text(inst) + "\" (expected " + InstrumentNames() + ")");
  double tempo = n.Has("tempo") ? Number(n.Child("tempo"), 20, 400) : 120;
  long transpose = n.Has("transpose") ? Whole(n.Child("transpose"), -48, 48) : 0;
  long repeat = n.Has("repeat") ? Whole(n.Child("repeat"), 1, 64) : 1;

  Node list = n.Required("notes");
  list.ExpectArray(1, kMaxNotes, "notes");
  std::vector<Step> steps;
  double beats = 0;
  for (size_t i = 0; i < list.size(); ++i) {
    Node item = list.Item(i);
    if (!item.json().is_array() || item.size() < 2 || item.size() > 3)
      item.Fail("expected [note, beats] or [note, beats, velocity]");
    Step s;
    Node pitch = item.Item(0);
    if (pitch.json().is_array()) {
      pitch.ExpectArray(1, 8, "notes in a chord");
      for (size_t k = 0; k < pitch.size(); ++k)
        s.midi.push_back(NoteNumber(pitch.Item(k), transpose));
    } else if (!(pitch.json().is_string() && pitch.json().get<std::string>() == "rest")) {
      s.midi.push_back(NoteNumber(pitch, transpose));
    }
    s.beats = Positive(item.Item(1), 64);
    s.velocity = item.size() > 2 ? Number(item.Item(2), 0, 1) : 0.8;
    beats += s.beats;
    steps.push_back(std::move(s));
  }
  double beat = 60 / tempo;
  double end = beats * beat * static_cast<double>(repeat);
  if (end > kMaxRecipeSeconds)
    n.Fail("its notes last " + Num(end) + " s; a sound may last at most " + Num(kMaxRecipeSeconds) +
           " s");
  double at = 0;  // in beats, summed exactly so long tunes don't drift
  l.duration = end;
  for (long r = 0; r < repeat; ++r)
    for (const Step& s : steps) {
      for (int midi : s.midi) {
        if (l.notes.size() == kMaxVoices)
          n.Fail("plays more than " + std::to_string(kMaxVoices) + " notes");
        Note note{at * beat, s.beats * beat, MidiHz(midi), s.velocity};
        l.notes.push_back(note);
        double ring = static_cast<double>(VoiceFrames(l.instrument, note.freq, note.gate)) / kRate;
        l.duration = std::max(l.duration, note.onset + ring);
        l.work += ring;
      }
      at += s.beats;
    }
}

Layer ParseLayer(const Node& n, uint32_t seed) {
  if (!n.json().is_object()) n.Fail("expected an object");
  bool hasWave = n.Has("wave"), hasInstrument = n.Has("instrument");
  if (hasWave && hasInstrument) n.Fail("has a wave and an instrument; a layer is one or the other");
  if (!hasWave && !hasInstrument) n.Fail("needs a wave (a tone) or an instrument (a tune)");
  Layer l;
  l.seed = seed;
  if (hasWave) {
    ParseTone(n, l);
  } else {
    ParseNotes(n, l);
  }
  if (n.Has("filter")) l.filters = ParseFilters(n.Child("filter"));
  l.gain = NumberOr(n, "gain", 1, 0, kMaxGain);
  l.pan = NumberOr(n, "pan", 0, -1, 1);
  l.delay = NumberOr(n, "delay", 0, 0, kMaxRecipeSeconds);
  if (l.delay + l.duration > kMaxRecipeSeconds)
    n.Fail("ends at " + Num(l.delay + l.duration) + " s; a sound may last at most " +
           Num(kMaxRecipeSeconds) + " s");
  return l;
}

Echo ParseEcho(const Node& n) {
  n.ExpectObject({"delay", "feedback", "mix", "pingPong"});
  Echo e;
  e.on = true;
  e.delay = NumberOr(n, "delay", e.delay, 0.01, 2);
  e.feedback = NumberOr(n, "feedback", e.feedback, 0, 0.9);
  e.mix = NumberOr(n, "mix", e.mix, 0, 1);
  if (n.Has("pingPong")) e.pingPong = Flag(n.Child("pingPong"));
  return e;
}

Recipe ParseRecipe(const Node& n) {
  n.ExpectObject({"about", "gain", "length", "seed", "echo", "layers"});
  Recipe r;
  r.gain = NumberOr(n, "gain", 1, 0, kMaxGain);
  if (n.Has("length")) r.length = Positive(n.Child("length"), kMaxRecipeSeconds);
  if (n.Has("seed")) r.seed = static_cast<uint32_t>(Whole(n.Child("seed"), 0, 1000000000));
  if (n.Has("echo")) r.echo = ParseEcho(n.Child("echo"));
  Node layers = n.Required("layers");
  layers.ExpectArray(1, kMaxLayers, "layers");
  double work = 0;
  for (size_t i = 0; i < layers.size(); ++i) {
    r.layers.push_back(ParseLayer(layers.Item(i), MixSeed(r.seed, static_cast<uint32_t>(i))));
    const Layer& l = r.layers.back();
    // Filters and the mix run over the whole layer, rests and silences included.
    double passes = kLayerCost + kFilterCost * static_cast<double>(l.filters.size());
    work += (l.tone ? kToneCost * l.duration : l.work) + passes * l.duration;
    if (work > kMaxWorkSeconds)
      layers.Item(i).Fail("too much to make: with this layer the recipe asks for more than " +
                          Num(kMaxWorkSeconds) +
                          " s of work: shorten its tones or tunes, or use fewer layers or filters");
  }
  return r;
}

// ---------------------------------------------------------------------------------------------
// Rendering.

size_t Frames(double seconds) {
  return static_cast<size_t>(std::ceil(seconds * kRate));
}

void ApplyFilters(const std::vector<Filter>& filters, double duration, std::vector<float>& buf) {
  constexpr size_t kBlock = 32;  // a swept cutoff is updated this often (1.4 kHz)
  for (const Filter& f : filters) {
    Biquad bq;
    bq.Set(f.type, f.cutoff, f.q);
    bool sweeps = f.to != f.cutoff;
    double time = f.time > 0 ? f.time : duration, ratio = std::log(f.to / f.cutoff);
    for (size_t i = 0; i < buf.size(); ++i) {
      if (sweeps && i % kBlock == 0) {
        double x = std::min(static_cast<double>(i) / kRate / time, 1.0);
        bq.Set(f.type, f.cutoff * std::exp(ratio * x), f.q);
      }
      buf[i] = static_cast<float>(bq.Process(buf[i]));
    }
  }
}

void RenderTone(const Layer& l, std::vector<float>& buf) {
  Noise noise(l.seed);
  double phase = 0;
  double sweepTime = l.sweep.time > 0 ? l.sweep.time : l.duration;
  double sweepRatio = l.sweep.on ? std::log(l.sweep.to / l.freq) : 0;
  for (size_t i = 0; i < buf.size(); ++i) {
    double t = static_cast<double>(i) / kRate;
    double f = l.freq;
    if (l.sweep.on) {
      double x = std::min(t / sweepTime, 1.0);
      f = l.sweep.curve == Curve::Exp ? l.freq * std::exp(sweepRatio * x)
                                      : l.freq + (l.sweep.to - l.freq) * x;
    }
    if (l.vibrato.on && t > l.vibrato.delay) {
      double since = t - l.vibrato.delay;
      double fadeIn =
          std::min(since / 0.1, 1.0);  // vibrato that starts suddenly sounds like a fault
      double wobble = TableSin(std::fmod(since * l.vibrato.rate, 1.0));
      f *= std::exp2(l.vibrato.depth / 1200 * fadeIn * wobble);
    }
    double dt = f / kRate, v = 0;
    switch (l.wave) {
      case Wave::Sine:
        v = TableSin(phase);
        break;
      case Wave::Triangle:
        v = phase < 0.25 ? 4 * phase : phase < 0.75 ? 2 - 4 * phase : 4 * phase - 4;
        break;
      case Wave::Square: {
        v = phase < l.pulseWidth ? 1 : -1;
        v += PolyBlep(phase, dt);
        v -= PolyBlep(std::fmod(phase + 1 - l.pulseWidth, 1.0), dt);
        v -= 2 * l.pulseWidth - 1;  // no offset at narrow widths
        break;
      }
      case Wave::Saw: {
        double p = std::fmod(phase + 0.5, 1.0);  // starts at zero, like the sine
        v = 2 * p - 1 - PolyBlep(p, dt);
        break;
      }
      case Wave::WhiteNoise:
        v = noise.White();
        break;
      case Wave::PinkNoise:
        v = noise.Pink();
        break;
    }
    buf[i] = static_cast<float>(v);
    phase += dt;
    phase -= std::floor(phase);
  }
  ApplyFilters(l.filters, l.duration, buf);
  for (size_t i = 0; i < buf.size(); ++i)
    buf[i] *= static_cast<float>(EnvelopeAt(l.env, l.gate, static_cast<double>(i) / kRate));
}

void AddNotes(const Layer& l, size_t begin, size_t end, std::vector<float>& buf) {
  for (size_t k = begin; k < end; ++k) {
    const Note& n = l.notes[k];
    auto onset = static_cast<size_t>(std::llround(n.onset * kRate));
    if (onset >= buf.size()) continue;
    AddVoice(l.instrument, n.freq, n.velocity, n.gate, MixSeed(l.seed, static_cast<uint32_t>(k)),
             buf.data() + onset, buf.size() - onset);
  }
}

void RenderNotes(const Layer& l, std::vector<float>& buf, bool lean) {
  // A long tune (the intro's music, wanted as the intro loads) is played in four runs of notes at
  // once, each into a buffer of its own, summed in order: the same samples with or without
  // threads. A lean one is played in one run, into one buffer.
  constexpr size_t kParts = 4, kNotesToSplit = 64;
  const size_t count = l.notes.size();
  if (count < kNotesToSplit || lean) {
    AddNotes(l, 0, count, buf);
  } else {
    std::vector<std::vector<float>> parts(kParts - 1, std::vector<float>(buf.size(), 0.0f));
    std::vector<std::thread> pool;
    auto run = [&](size_t p) {
      AddNotes(l, count * p / kParts, count * (p + 1) / kParts, p == 0 ? buf : parts[p - 1]);
    };
    // No more threads than cores: on two, the frames going on keep one of them.
    const size_t spare = UsableCores() - 1;
    for (size_t p = 1; p < kParts; ++p) {
      try {
        if (pool.size() >= spare) throw std::system_error(std::make_error_code(std::errc::resource_unavailable_try_again));
        pool.emplace_back(run, p);
      } catch (const std::system_error&) {
        run(p);  // no thread: played here
      }
    }
    run(0);
    for (auto& t : pool) t.join();
    for (const auto& part : parts)
      for (size_t i = 0; i < buf.size(); ++i) buf[i] += part[i];
  }
  ApplyFilters(l.filters, l.duration, buf);
}

size_t EchoTailFrames(const Echo& e) {
  if (!e.on || e.mix <= 0) return 0;
  double repeats = e.feedback > 0 ? std::ceil(std::log(1e-3 / e.mix) / std::log(e.feedback)) : 1;
  return Frames(e.delay * (std::max(repeats, 1.0) + 1));
}

// A stereo delay line fed back through a gentle low-pass, so each repeat is softer and darker.
void ApplyEcho(const Echo& e, std::vector<float>& out) {
  size_t d = std::max<size_t>(1, static_cast<size_t>(std::llround(e.delay * kRate)));
  std::vector<double> lineL(d, 0.0), lineR(d, 0.0);
  double lpL = 0, lpR = 0;
  constexpr double kDamp = 0.5;  // about 5 kHz
  size_t frames = out.size() / 2;
  for (size_t i = 0, k = 0; i < frames; ++i, k = (k + 1 == d ? 0 : k + 1)) {
    double inL = out[2 * i], inR = out[2 * i + 1];
    lpL += kDamp * (lineL[k] - lpL);
    lpR += kDamp * (lineR[k] - lpR);
    out[2 * i] = static_cast<float>(inL + e.mix * lpL);
    out[2 * i + 1] = static_cast<float>(inR + e.mix * lpR);
    if (e.pingPong) {
      lineL[k] = (inL + inR) * 0.5 + e.feedback * lpR;
      lineR[k] = e.feedback * lpL;
    } else {
      lineL[k] = inL + e.feedback * lpL;
      lineR[k] = inR + e.feedback * lpR;
    }
  }
}

std::vector<float> Render(const Recipe& r) {
  double end = 0;
  for (const Layer& l : r.layers) end = std::max(end, l.delay + l.duration);
  size_t frames = r.length > 0
                      ? std::max<size_t>(1, static_cast<size_t>(std::llround(r.length * kRate)))
                      : std::min(Frames(end) + EchoTailFrames(r.echo), Frames(kMaxRecipeSeconds));
  std::vector<float> out(frames * 2, 0.0f);
  // Tunes (the intro's, the records' music) are made with little memory, one layer at a time into
  // one buffer: made at once, the intro's layers and their runs of notes took seventy megabytes
  // for a moment, a record's a couple of hundred. They are made in the background, a while before
  // they are played, so the speed of making them at once bought nothing.
  constexpr double kLeanSeconds = 8;
  const bool lean = static_cast<double>(frames) > kLeanSeconds * kRate;
  // And one tune at a time, whatever the threads making sounds: a record's takes some thirty
  // megabytes while it is made, and a room's four records made at once on a many-core machine
  // were the peak of a tour of the house. The rest of the sounds go on meanwhile.
  static std::mutex tunes;
  std::unique_lock<std::mutex> oneTune(tunes, std::defer_lock);
  if (lean) oneTune.lock();
  // The layers are made at once when there are several long ones, then mixed in order.
  std::vector<std::vector<float>> bufs(r.layers.size());
  auto make = [&](size_t i) {
    const Layer& l = r.layers[i];
    auto start = static_cast<size_t>(std::llround(l.delay * kRate));
    if (start >= frames) return;
    bufs[i].assign(std::min(Frames(l.duration), frames - start), 0.0f);
    if (l.tone)
      RenderTone(l, bufs[i]);
    else
      RenderNotes(l, bufs[i], lean);
  };
  auto mix = [&](size_t li) {
    const Layer& l = r.layers[li];
    std::vector<float>& buf = bufs[li];
    if (buf.empty()) return;
    auto start = static_cast<size_t>(std::llround(l.delay * kRate));
    // Constant power (gl² + gr² = 2), with the middle leaving both sides at the layer's gain.
    auto gl = static_cast<float>(l.gain * r.gain * std::sqrt(1 - l.pan));
    auto gr = static_cast<float>(l.gain * r.gain * std::sqrt(1 + l.pan));
    for (size_t i = 0; i < buf.size(); ++i) {
      out[2 * (start + i)] += buf[i] * gl;
      out[2 * (start + i) + 1] += buf[i] * gr;
    }
    std::vector<float>().swap(buf);
  };
  if (lean) {
    for (size_t i = 0; i < r.layers.size(); ++i) {
      make(i);
      mix(i);
    }
  } else {
    constexpr double kLongLayerSeconds = 4;
    std::vector<std::thread> pool;
    const size_t spare = UsableCores() - 1;
    for (size_t i = 0; i < r.layers.size(); ++i) {
      if (i + 1 < r.layers.size() && r.layers[i].duration >= kLongLayerSeconds && pool.size() < spare) {
        try {
          pool.emplace_back(make, i);
          continue;
        } catch (const std::system_error&) {
        }
      }
      make(i);
    }
    for (auto& t : pool) t.join();
    for (size_t li = 0; li < r.layers.size(); ++li) mix(li);
  }
  if (r.echo.on) ApplyEcho(r.echo, out);

  float peak = 0;
  for (float s : out) peak = std::max(peak, std::abs(s));
  if (peak > kRecipePeak) {
    float k = kRecipePeak / peak;
    // Clamped as well: the product can round one step above the limit.
    for (float& s : out) s = std::clamp(s * k, -kRecipePeak, kRecipePeak);
    peak = kRecipePeak;
  }
  if (r.length > 0) {
    // A length that cuts a sound short fades its last 5 ms instead of clicking.
    size_t fade = std::min<size_t>(frames, Frames(0.005));
    for (size_t i = 0; i < fade; ++i) {
      auto g = static_cast<float>(i) / static_cast<float>(fade);
      size_t f = frames - 1 - i;
      out[2 * f] *= g;
      out[2 * f + 1] *= g;
    }
  } else {
    // Ring tails and echoes are estimated generously; drop what is below −80 dB of the peak.
    float floor = peak * 1e-4f;
    size_t last = frames;
    while (last > 1 && std::abs(out[2 * (last - 1)]) <= floor &&
           std::abs(out[2 * (last - 1) + 1]) <= floor)
      --last;
    out.resize(last * 2);
  }
  return out;
}

}  // namespace

std::vector<float> RenderRecipe(const Json& recipe, const std::string& fileForErrors) {
  Node root(recipe, "", fileForErrors);
  return Render(ParseRecipe(root));
}

namespace {
Json ReadRecipeFile(const std::string& path) {
  std::ifstream in(path, std::ios::binary);
  if (!in) throw RecipeError(path, "", "cannot read the file");
  const std::string text = ReadStream(in);
  Json recipe;
  try {
    recipe = Json::parse(text);
  } catch (const Json::exception& e) {  // a syntax error, or a number too big for a double
    std::string why = e.what();
    size_t tag = why.find("] ");
    throw RecipeError(path, "",
                      "not valid JSON: " + (tag == std::string::npos ? why : why.substr(tag + 2)));
  }
  return recipe;
}
}  // namespace

std::vector<float> RenderRecipeFile(const std::string& path) {
  return RenderRecipe(ReadRecipeFile(path), path);
}

namespace {

// A sound made ahead and waiting to be played. Most recipes put the same on both sides; those
// wait as one channel, at half the size (the shelf holds every sound of the rooms seen, played
// or not), and are laid out in stereo when taken.
struct ShelvedSound {
  std::vector<int16_t> samples;  // L R L R …, or one channel where `mono`
  bool mono = false;
};

// Recipes made in the background, by file. Only the loader's thread takes from it.
BackgroundShelf<ShelvedSound>& RecipeShelf() {
  static BackgroundShelf<ShelvedSound> shelf;
  return shelf;
}

std::vector<int16_t> MakeClip(const std::string& file) { return AudioClip::Store(RenderRecipeFile(file)); }

ShelvedSound Shelve(std::vector<int16_t> stereo) {
  ShelvedSound out;
  const size_t frames = stereo.size() / 2;
  bool same = stereo.size() % 2 == 0;
  for (size_t f = 0; same && f < frames; ++f) same = stereo[2 * f] == stereo[2 * f + 1];
  if (!same) {
    out.samples = std::move(stereo);
    return out;
  }
  out.mono = true;
  out.samples.resize(frames);
  for (size_t f = 0; f < frames; ++f) out.samples[f] = stereo[2 * f];
  return out;
}

std::vector<int16_t> Unshelve(ShelvedSound sound) {
  if (!sound.mono) return std::move(sound.samples);
  std::vector<int16_t> stereo(sound.samples.size() * 2);
  for (size_t f = 0; f < sound.samples.size(); ++f) stereo[2 * f] = stereo[2 * f + 1] = sound.samples[f];
  return stereo;
}

ShelvedSound MakeShelved(const std::string& file) { return Shelve(MakeClip(file)); }

std::vector<int16_t> LoadRecipe(const std::string& file) {
  std::optional<ShelvedSound> made = RecipeShelf().Take(file);
  if (!made) return MakeClip(file);
  return Unshelve(std::move(*made));
}

// A recipe is checked when its clip is loaded, so a broken one fails the scene that names it, and
// made when it is first played: ahead of that by the workers, in the order the scenes ask for
// them (the first scene's, the intro's, then those of the room foreseen from it).
AudioClip::Later LoadRecipeLater(const std::string& file) {
  Json recipe = ReadRecipeFile(file);
  Node root(recipe, "", file);
  Recipe r = ParseRecipe(root);
  double seconds = r.length;
  if (seconds <= 0)
    for (const Layer& l : r.layers) seconds = std::max(seconds, l.delay + l.duration);
  RecipeShelf().Start({file}, 0, MakeShelved, 0);
  return {[file] { return LoadRecipe(file); }, [file] { return RecipeShelf().Ready(file); },
          [file] { return RecipeShelf().Coming(file); }, static_cast<float>(seconds),
          [file] { RecipeShelf().Start({file}, 0, MakeShelved, 0); },
          [file] { RecipeShelf().Forget(file); }};
}

}  // namespace

void InstallRecipeLoader() {
  Assets::Get().SetClipLoader("json", Assets::LaterClipLoader(LoadRecipeLater));
}

unsigned StartPrerenderingRecipes(const std::string& contentRoot) {
  (void)contentRoot;
  unsigned cores = UsableCores();
  if (cores <= 1) return 0;
  // One core stays with the thread that loads and draws: a sound not made when it is wanted is
  // made by the asker. And two workers at most: each holds the sound in hand and its layers, and
  // on a many-core machine fourteen of them making the intro's and the hall's sounds at once were
  // thirty megabytes of the intro's peak, for sounds wanted seconds later, one at a time.
  constexpr unsigned kMostWorkers = 2;
  return RecipeShelf().Start({}, std::min(cores - 1, kMostWorkers), MakeShelved, /*niceness=*/0);
}

void StopPrerenderingRecipes() { RecipeShelf().Stop(); }

bool MakeRecipeAhead(const std::string& name) {
  if (UsableCores() <= 1) return false;
  const std::string file = Assets::Get().contentRoot() + "/audio/" + name + ".json";
  return RecipeShelf().Start({file}, 1, MakeShelved, /*niceness=*/0,
                             BackgroundShelf<ShelvedSound>::Order::First) > 0;
}

int PrerenderRecipes(const std::string& contentRoot, unsigned threads) {
  namespace fs = std::filesystem;
  std::vector<std::string> names;
  std::error_code ec;
  const fs::path audio = fs::path(contentRoot) / "audio";
  for (auto& e : fs::recursive_directory_iterator(audio, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      std::string rel = fs::relative(e.path(), audio, ec).generic_string();
      names.push_back(rel.substr(0, rel.size() - 5));
    }
  if (names.empty()) return 0;
  std::sort(names.begin(), names.end());
  std::vector<std::vector<float>> done(names.size());
  std::vector<char> ok(names.size(), 0);
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < names.size();) {
      try {
        done[i] = RenderRecipeFile((audio / (names[i] + ".json")).string());
        ok[i] = 1;
      } catch (const std::exception&) {
        // Left for the load that asks for it, which reports it as a content error.
      }
    }
  };
  if (threads == 0) threads = std::max(1u, UsableCores());
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  threads = 1;  // a browser build without threads
#endif
  threads = std::min<unsigned>(threads, static_cast<unsigned>(names.size()));
  std::vector<std::thread> pool;
  for (unsigned t = 1; t < threads; ++t) pool.emplace_back(work);
  work();
  for (auto& t : pool) t.join();
  int added = 0;
  for (size_t i = 0; i < names.size(); ++i)
    if (ok[i]) {
      Assets::Get().AddClip(names[i], std::move(done[i]));
      ++added;
    }
  return added;
}

}  // namespace moffles
