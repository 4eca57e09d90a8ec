/*
 * Turns animation controller texts into AnimatorController objects, keeps them by name for the run
 * and samples their tracks. Load looks a name up in the cache; on a miss it either parses the file
 * at once or, if StartReadingAll queued it, hands out a Pending object that Wait fills later from
 * the background shelf or by reading the file itself. Parsing tries QuickReader first and starts
 * again with ControllerReader when that gives up, so the two must accept the same forms and build
 * equal results. In both, parameters, clips and state names must exist before transitions are
 * resolved, since those store indexes. The cache has no lock and belongs to the loading thread,
 * and StartReadingAll affects only names that are loaded after it.
 */
#include "platform/AnimatorController.h"

#include <algorithm>
#include <condition_variable>
#include <deque>
#include <exception>
#include <filesystem>
#include <fstream>
#include <map>
#include <mutex>
#include <set>
#include <sstream>
#include <system_error>
#include <thread>
#include <unordered_map>
#include <cmath>
#include <cstdlib>

#include "platform/Assets.h"
#include "platform/BackgroundShelf.h"
#include "platform/Cores.h"

namespace moffles {

// ---- Sampling ---------------------------------------------------------------------------------

namespace {
// Index of the last key at or before t (0 when t is before every key).
size_t KeyIndexAt(const std::vector<TrackKey>& keys, float t) {
  // upper_bound finds the first key strictly after t, so the one before it is the wanted key, and
  // among keys with equal times the last one wins. With key times 0, 1, 1, 2 and t = 1 it stops at
  // index 3 and the result is 2. Needs the keys in time order, which both readers enforce.
  auto it = std::upper_bound(keys.begin(), keys.end(), t,
                             [](float v, const TrackKey& k) { return v < k.time; });
  return it == keys.begin() ? 0 : static_cast<size_t>(it - keys.begin()) - 1;
}
}  // namespace

// The value that holds at t, without blending. The track must have at least one key, or the index
// 0 would point at nothing; both readers refuse an empty key list.
const TrackKey& AnimationTrack::KeyAt(float t) const {
  return keys[KeyIndexAt(keys, t)];
}

// Blends the four channels linearly between the keys around t. Before the first key and after the
// last one the nearest key's value is held. With keys 10 at 1 s and 20 at 3 s, t = 1.5 gives u =
// 0.25 and 12.5.
void AnimationTrack::Sample(float t, float out[4]) const {
  size_t i = KeyIndexAt(keys, t);
  const TrackKey& a = keys[i];
  // Covers three cases at once: t past the last key, t before the first key (the index is 0 then
  // too), and t exactly on a key. The division below is therefore reached only with a.time < t <
  // b.time.
  if (i + 1 >= keys.size() || t <= a.time) {
    std::copy(a.value, a.value + 4, out);
    return;
  }
  const TrackKey& b = keys[i + 1];
  float u = (t - a.time) / (b.time - a.time);  // b.time > a.time: equal times never bracket t
  for (int c = 0; c < 4; ++c) out[c] = a.value[c] + (b.value[c] - a.value[c]) * u;
}

// Gives the index that conditions store, or -1 for an unknown name. The scan stops at the first
// match, and names are unique because both readers refuse repeated keys.
int AnimatorController::FindParameter(std::string_view n) const {
  Need();
  for (size_t i = 0; i < _parameters.size(); ++i)
    if (_parameters[i].name == n) return static_cast<int>(i);
  return -1;
}

// Works as FindParameter does, for states. The readers call it while the controller is still being
// filled, so it finds only the names pushed so far.
int AnimatorController::FindState(std::string_view n) const {
  Need();
  for (size_t i = 0; i < _states.size(); ++i)
    if (_states[i].name == n) return static_cast<int>(i);
  return -1;
}

// ---- Reading ----------------------------------------------------------------------------------

static bool EarlierEvent(const AnimationEvent& a, const AnimationEvent& b) { return a.time < b.time; }

// The reader that explains faults. It walks a parsed JSON tree and writes into the controller it
// was given, moving the context's field along as it goes, so that a Fail names the exact spot,
// such as states.Walk.transitions[1].to. Because of that, At has to be called before a check that
// may fail. A failure leaves the controller half filled, and the caller then drops it.
class ControllerReader {
 public:
  // Public so that QuickReader applies the very same path rule; a path accepted by one reader and
  // refused by the other would make the result depend on which of them ran.
  static bool ValidPath(const std::string& path);

  ControllerReader(AnimatorController& c, LoadContext& ctx) : _c(c), _ctx(ctx) {}

  // The order here is fixed by the lookups, not by the order in the text: states refer to clips by
  // index, conditions to parameters, and the transitions of "any" to states. Only "states" and
  // "entry" are required; ReadStates reports them when they are absent.
  void Read(const Json& root) {
    At("");
    if (!root.is_object()) Fail("expected an object with \"parameters\", \"states\" and \"clips\"");
    Keys(root, {"parameters", "entry", "states", "any", "clips"});
    if (root.contains("parameters")) ReadParameters(root["parameters"]);
    if (root.contains("clips")) ReadClips(root["clips"]);
    ReadStates(root);
    if (root.contains("any")) {
      At("any");
      ReadTransitions(root["any"], "any", _c._any);
    }
  }

 private:
  // Sets the place that later failures report. It stays in force until the next call, so after
  // reading something nested the caller has to set its own place again.
  void At(std::string place) { _ctx.field = std::move(place); }
  [[noreturn]] void Fail(const std::string& problem) { _ctx.Fail(problem); }

  // Refuses keys outside the allowed list, so a misspelt optional key is reported instead of being
  // silently ignored. The report carries the place set before the call.
  void Keys(const Json& obj, std::initializer_list<const char*> allowed) {
    for (auto& item : obj.items()) {
      const std::string& key = item.key();  // a named reference: clang 14 can't capture a binding
      bool known =
          std::any_of(allowed.begin(), allowed.end(), [&](const char* a) { return key == a; });
      if (!known) Fail("unknown key \"" + key + "\"");
    }
  }

  // Leaves the place at the number itself, which the callers rely on: their range checks right
  // after it are reported against, for example, clips.walk.length. The key must exist, so callers
  // test for it first.
  float Number(const Json& obj, const char* key, const std::string& place) {
    At(place + "." + key);
    if (!obj[key].is_number()) Fail("expected a number");
    return obj[key].get<float>();
  }

  // Takes a non-empty string. The parameter what completes the sentence "expected ...", and the
  // place is the caller's to set.
  std::string Name(const Json& j, const char* what) {
    if (!j.is_string() || j.get<std::string>().empty()) Fail(std::string("expected ") + what);
    return j.get<std::string>();
  }

  // A parameter is written either as a bare type, "speed": "number", or as an object with "type"
  // and an optional "default". Both forms end up in the same type check through the pointer below.
  void ReadParameters(const Json& params) {
    At("parameters");
    if (!params.is_object()) Fail("expected an object of parameter names and types");
    for (auto& [name, v] : params.items()) {
      std::string place = "parameters." + name;
      At(place);
      AnimatorParameter p;
      p.name = name;
      const Json* type = &v;
      if (v.is_object()) {
        Keys(v, {"type", "default"});
        if (!v.contains("type")) Fail("missing \"type\"");
        type = &v["type"];
      }
      // A type that is not a string becomes "", which matches none of the names and so ends in the
      // same message as an unknown type.
      std::string t = type->is_string() ? type->get<std::string>() : "";
      if (t == "flag") {
        p.type = ParameterType::Flag;
      } else if (t == "trigger") {
        p.type = ParameterType::Trigger;
      } else if (t == "number") {
        p.type = ParameterType::Number;
      } else {
        Fail("expected the type \"flag\", \"trigger\" or \"number\"");
      }
      if (v.is_object() && v.contains("default")) {
        At(place + ".default");
        const Json& d = v["default"];
        if (p.type == ParameterType::Number) {
          if (!d.is_number()) Fail("expected a number");
          p.defaultValue = d.get<double>();
        } else {
          if (!d.is_boolean()) Fail("expected true or false");
          // Flags and triggers share the numeric default with numbers: true is stored as 1 and
          // false as 0.
          p.defaultValue = d.get<bool>() ? 1 : 0;
        }
      }
      _c._parameters.push_back(std::move(p));
    }
  }

  void ReadClips(const Json& clips) {
    At("clips");
    if (!clips.is_object()) Fail("expected an object of clips by name");
    for (auto& [name, v] : clips.items()) {
      AnimationClip clip;
      clip.name = name;
      ReadClip(v, "clips." + name, clip);
      // Each clip owns a consecutive run of binding numbers, one for each of its tracks, and the
      // running total is where the next clip's run begins. Clips with 3 and 2 tracks get 0 and 3,
      // and the count ends at 5. It must be assigned after ReadClip, once the number of tracks is
      // known.
      clip.firstBinding = _c._trackCount;
      _c._trackCount += clip.tracks.size();
      _c._clips.push_back(std::move(clip));
    }
  }

  // The length is read before tracks and events because their times are checked against it. A clip
  // may have neither tracks nor events.
  void ReadClip(const Json& v, const std::string& place, AnimationClip& clip) {
    At(place);
    if (!v.is_object()) Fail("expected a clip object");
    Keys(v, {"length", "tracks", "events"});
    if (!v.contains("length")) Fail("missing \"length\"");
    clip.length = Number(v, "length", place);
    if (!(clip.length > 0)) Fail("a clip's length must be more than 0 seconds");
    if (v.contains("tracks")) {
      At(place + ".tracks");
      const Json& tracks = v["tracks"];
      if (!tracks.is_array()) Fail("expected a list of tracks");
      for (size_t i = 0; i < tracks.size(); ++i)
        clip.tracks.push_back(
            ReadTrack(tracks[i], place + ".tracks[" + std::to_string(i) + "]", clip.length));
    }
    if (v.contains("events")) {
      At(place + ".events");
      const Json& events = v["events"];
      if (!events.is_array()) Fail("expected a list of events");
      for (size_t i = 0; i < events.size(); ++i)
        clip.events.push_back(
            ReadEvent(events[i], place + ".events[" + std::to_string(i) + "]", clip.length));
      // Stable, so events written with the same time keep the order in which they were written.
      std::stable_sort(clip.events.begin(), clip.events.end(), EarlierEvent);
    }
  }

  // Accepts names joined by single slashes. The empty path is valid, but an empty part is not, so
  // "/Body", "Body//Arm" and "Body/" are all refused, as are "." and ".." as parts.
  static bool ValidPathImpl(const std::string& path) {
    if (path.empty()) return true;
    size_t start = 0;
    // Less than or equal, so that a trailing slash is seen: for "Body/" the next start is 5, equal
    // to the size, and the last pass finds an empty part. substr permits a start equal to the
    // size.
    while (start <= path.size()) {
      size_t slash = path.find('/', start);
      std::string part =
          path.substr(start, slash == std::string::npos ? std::string::npos : slash - start);
      if (part.empty() || part == "." || part == "..") return false;
      if (slash == std::string::npos) break;
      start = slash + 1;
    }
    return true;
  }

  // Path and property come first, since the property decides how ReadKey understands each value. A
  // track without "path" keeps the empty path.
  AnimationTrack ReadTrack(const Json& v, const std::string& place, float length) {
    At(place);
    if (!v.is_object()) Fail("expected a track object");
    Keys(v, {"path", "property", "keys"});
    AnimationTrack track;
    if (v.contains("path")) {
      At(place + ".path");
      if (!v["path"].is_string()) Fail("expected an object path such as \"Body/LeftArm\"");
      track.path = v["path"].get<std::string>();
      if (!ValidPathImpl(track.path))
        Fail("\"" + track.path + "\" is not a path of child names such as \"Body/LeftArm\"");
    }
    At(place + ".property");
    if (!v.contains("property")) Fail("missing \"property\"");
    static const std::pair<const char*, TrackProperty> kProperties[] = {
        {"position", TrackProperty::Position}, {"rotation", TrackProperty::Rotation},
        {"scale", TrackProperty::Scale},       {"color", TrackProperty::Color},
        {"sprite", TrackProperty::Sprite},     {"shown", TrackProperty::Shown},
        {"active", TrackProperty::Active}};
    std::string prop = v["property"].is_string() ? v["property"].get<std::string>() : "";
    auto found = std::find_if(std::begin(kProperties), std::end(kProperties),
                              [&](auto& p) { return prop == p.first; });
    if (found == std::end(kProperties))
      Fail("unknown property \"" + prop +
           "\" (position, rotation, scale, color, sprite, shown or active)");
    track.property = found->second;

    At(place + ".keys");
    if (!v.contains("keys")) Fail("missing \"keys\"");
    const Json& keys = v["keys"];
    if (!keys.is_array() || keys.empty()) Fail("expected a list of at least one key");
    for (size_t i = 0; i < keys.size(); ++i) {
      std::string kp = place + ".keys[" + std::to_string(i) + "]";
      // ReadKey also writes to the track: the first key settles whether the track's positions
      // carry z, and the later keys are compared with it.
      TrackKey key = ReadKey(keys[i], kp, length, track, i == 0);
      // Equal times are allowed and make a sudden jump, because KeyIndexAt picks the later of the
      // two keys. Only a step backwards is refused; sampling relies on this order for its binary
      // search.
      if (i > 0 && key.time < track.keys.back().time) {
        At(kp + ".time");
        Fail("keys must be in time order");
      }
      track.keys.push_back(key);
    }
    return track;
  }

  TrackKey ReadKey(const Json& k, const std::string& place, float length, AnimationTrack& track,
                   bool first) {
    At(place);
    if (!k.is_object()) Fail("expected a key {\"time\": seconds, \"value\": …}");
    Keys(k, {"time", "value"});
    if (!k.contains("time")) Fail("missing \"time\"");
    if (!k.contains("value")) Fail("missing \"value\"");
    TrackKey key;
    key.time = Number(k, "time", place);
    // Both ends are included, so a key may sit at 0 and at exactly the clip's length.
    if (key.time < 0 || key.time > length) Fail("the time is outside the clip's length");
    At(place + ".value");
    const Json& value = k["value"];
    // Fills only the channels that the property uses: position up to three, rotation and the two
    // switches one, scale two, colour four. A sprite goes in its own field instead of the numbers.
    switch (track.property) {
      case TrackProperty::Position: {
        // Taken from the written value, since the Vec3 read below no longer shows whether z was
        // given.
        bool z = value.is_array() && value.size() == 3;
        Vec3 p;
        Codec<Vec3>::Read(value, p, _ctx);
        if (first) track.hasZ = z;
        if (z != track.hasZ) Fail("give z in every key of the track or in none");
        key.value[0] = p.x;
        key.value[1] = p.y;
        key.value[2] = p.z;
        break;
      }
      case TrackProperty::Rotation:
        if (!value.is_number()) Fail("expected the rotation in degrees");
        key.value[0] = value.get<float>();
        break;
      case TrackProperty::Scale: {
        Vec2 s;
        Codec<Vec2>::Read(value, s, _ctx);
        key.value[0] = s.x;
        key.value[1] = s.y;
        break;
      }
      case TrackProperty::Color: {
        Color c;
        Codec<Color>::Read(value, c, _ctx);
        key.value[0] = c.r;
        key.value[1] = c.g;
        key.value[2] = c.b;
        key.value[3] = c.a;
        break;
      }
      case TrackProperty::Sprite:
        Codec<const Sprite*>::Read(value, key.sprite, _ctx);
        break;
      case TrackProperty::Shown:
      case TrackProperty::Active:
        if (!value.is_boolean()) Fail("expected true or false");
        // Switches are stored as 1 or 0 in the first channel, so that one kind of key serves all
        // properties.
        key.value[0] = value.get<bool>() ? 1.0f : 0.0f;
        break;
    }
    return key;
  }

  // An event needs a time within the clip, both ends included, and the name of an operation; that
  // name is only checked for being non-empty here. The argument may be a number, a text or a
  // boolean.
  AnimationEvent ReadEvent(const Json& e, const std::string& place, float length) {
    At(place);
    if (!e.is_object()) Fail("expected an event {\"time\": seconds, \"call\": \"Operation\"}");
    Keys(e, {"time", "call", "argument"});
    if (!e.contains("time")) Fail("missing \"time\"");
    AnimationEvent ev;
    ev.time = Number(e, "time", place);
    if (ev.time < 0 || ev.time > length) Fail("the time is outside the clip's length");
    At(place + ".call");
    if (!e.contains("call")) Fail("missing \"call\"");
    ev.method = Name(e["call"], "an operation name");
    if (e.contains("argument")) {
      At(place + ".argument");
      const Json& a = e["argument"];
      if (!a.is_number() && !a.is_string() && !a.is_boolean()) Fail("expected a number or a text");
      ev.argument = MethodArg::From(a);
    }
    return ev;
  }

  // Goes over the states twice: first it stores all the names, then it fills in each state. A
  // transition from "Idle" to "Walk" thus gets its index even when "Walk" is written later.
  void ReadStates(const Json& root) {
    At("states");
    if (!root.contains("states")) Fail("missing \"states\"");
    const Json& states = root["states"];
    if (!states.is_object() || states.empty()) Fail("expected an object of states by name");
    // Names first: transitions may lead to states written after them.
    for (auto& [name, v] : states.items()) {
      AnimatorState s;
      s.name = name;
      _c._states.push_back(std::move(s));
    }
    At("entry");
    if (!root.contains("entry")) Fail("missing \"entry\" (the state the animator starts in)");
    std::string entry = Name(root["entry"], "a state name");
    // Looked up only after all names are stored, for the same reason.
    _c._entry = _c.FindState(entry);
    if (_c._entry < 0) Fail("unknown state \"" + entry + "\"");

    for (auto& [name, v] : states.items()) {
      std::string place = "states." + name;
      // The reference stays valid for the whole pass because nothing is added to the states any
      // more; a push_back here could move them and leave it dangling.
      AnimatorState& s = _c._states[static_cast<size_t>(_c.FindState(name))];
      At(place);
      if (!v.is_object()) Fail("expected a state object");
      Keys(v, {"clip", "speed", "loop", "onEnter", "onExit", "transitions"});
      if (v.contains("clip")) {
        At(place + ".clip");
        std::string clip = Name(v["clip"], "a clip name");
        auto it = std::find_if(_c._clips.begin(), _c._clips.end(),
                               [&](const AnimationClip& c) { return c.name == clip; });
        if (it == _c._clips.end()) Fail("unknown clip \"" + clip + "\"");
        // States keep the clip's index, not a pointer, so the clip list must keep its order from
        // here on. A state without "clip" keeps the value AnimatorState starts with.
        s.clip = static_cast<int>(it - _c._clips.begin());
      }
      if (v.contains("speed")) {
        s.speed = Number(v, "speed", place);
        if (s.speed < 0) Fail("a state's speed cannot be negative");
      }
      if (v.contains("loop")) {
        At(place + ".loop");
        if (!v["loop"].is_boolean()) Fail("expected true or false");
        s.loop = v["loop"].get<bool>();
      }
      if (v.contains("onEnter")) {
        At(place + ".onEnter");
        s.onEnter = Name(v["onEnter"], "an operation name");
      }
      if (v.contains("onExit")) {
        At(place + ".onExit");
        s.onExit = Name(v["onExit"], "an operation name");
      }
      if (v.contains("transitions")) {
        At(place + ".transitions");
        ReadTransitions(v["transitions"], place + ".transitions", s.transitions);
      }
    }
  }

  // Appends in the written order. The place passed in is used for the entries; the check of the
  // list itself reports at the place the caller has set.
  void ReadTransitions(const Json& list, const std::string& place,
                       std::vector<AnimatorTransition>& out) {
    if (!list.is_array()) Fail("expected a list of transitions");
    for (size_t i = 0; i < list.size(); ++i)
      out.push_back(ReadTransition(list[i], place + "[" + std::to_string(i) + "]"));
  }

  // "to" must name a state that is already stored, so this may run only after the first pass of
  // ReadStates. "when" and "exitTime" may be given together or alone, but not both left out.
  AnimatorTransition ReadTransition(const Json& v, const std::string& place) {
    At(place);
    if (!v.is_object()) Fail("expected a transition {\"to\": \"State\", \"when\": […]}");
    Keys(v, {"to", "when", "exitTime"});
    AnimatorTransition t;
    At(place + ".to");
    if (!v.contains("to")) Fail("missing \"to\"");
    std::string to = Name(v["to"], "a state name");
    t.to = _c.FindState(to);
    if (t.to < 0) Fail("unknown state \"" + to + "\"");
    if (v.contains("exitTime")) {
      // Recorded separately because 0 is an accepted exit time, and the number alone could not
      // tell it from one that was not given.
      t.hasExitTime = true;
      t.exitTime = Number(v, "exitTime", place);
      if (t.exitTime < 0) Fail("the exit time cannot be negative");
    }
    if (v.contains("when")) {
      At(place + ".when");
      const Json& when = v["when"];
      if (!when.is_array()) Fail("expected a list of conditions");
      for (size_t i = 0; i < when.size(); ++i)
        t.conditions.push_back(ReadCondition(when[i], place + ".when[" + std::to_string(i) + "]"));
    }
    // Reading the conditions has moved the place down to the last of them; this moves it back, so
    // the failure below names the transition as a whole.
    At(place);
    // Without either, the transition would fire on every step.
    if (t.conditions.empty() && !t.hasExitTime)
      Fail("a transition needs a condition (\"when\") or an \"exitTime\"");
    return t;
  }

  // Finds a parameter's index and insists on its type, so that a condition cannot, say, compare a
  // flag with a threshold.
  int Parameter(const Json& name, ParameterType type) {
    // Indexed by the numeric value of ParameterType, so these names must follow the order of that
    // enum.
    static const char* kTypeNames[] = {"flag", "trigger", "number"};
    std::string n = Name(name, "a parameter name");
    int p = _c.FindParameter(n);
    if (p < 0) Fail("unknown parameter \"" + n + "\"");
    ParameterType actual = _c._parameters[static_cast<size_t>(p)].type;
    if (actual != type)
      Fail("parameter \"" + n + "\" is a " + kTypeNames[static_cast<int>(actual)] + ", not a " +
           kTypeNames[static_cast<int>(type)]);
    return p;
  }

  // The key that is present picks the kind, and each kind allows its own further keys: "is" goes
  // with a flag, one bound goes with a number, and a trigger takes nothing else.
  TransitionCondition ReadCondition(const Json& v, const std::string& place) {
    At(place);
    if (!v.is_object()) Fail("expected a condition such as {\"trigger\": \"wave\"}");
    TransitionCondition c;
    // Each test adds 0 or 1, so the sum counts the kinds named: {"flag": "a", "trigger": "b"}
    // gives 2 and {} gives 0, and both are refused.
    int kinds = v.contains("flag") + v.contains("trigger") + v.contains("number");
    if (kinds != 1) Fail("a condition names exactly one \"flag\", \"trigger\" or \"number\"");
    if (v.contains("flag")) {
      Keys(v, {"flag", "is"});
      c.kind = ConditionKind::FlagIs;
      At(place + ".flag");
      c.parameter = Parameter(v["flag"], ParameterType::Flag);
      if (v.contains("is")) {
        At(place + ".is");
        if (!v["is"].is_boolean()) Fail("expected true or false");
        c.flag = v["is"].get<bool>();
      }
    } else if (v.contains("trigger")) {
      Keys(v, {"trigger"});
      c.kind = ConditionKind::Trigger;
      At(place + ".trigger");
      c.parameter = Parameter(v["trigger"], ParameterType::Trigger);
    } else {
      Keys(v, {"number", "greater", "less"});
      At(place + ".number");
      c.parameter = Parameter(v["number"], ParameterType::Number);
      At(place);
      // The two sides are equal when both bounds are given and when neither is, so this one
      // comparison catches both mistakes.
      if (v.contains("greater") == v.contains("less"))
        Fail("a number condition has exactly one of \"greater\" or \"less\"");
      const char* key = v.contains("greater") ? "greater" : "less";
      c.kind = v.contains("greater") ? ConditionKind::Greater : ConditionKind::Less;
      c.threshold = Number(v, key, place);
    }
    return c;
  }

  AnimatorController& _c;
  LoadContext& _ctx;
};

bool ControllerReader::ValidPath(const std::string& path) { return ValidPathImpl(path); }

// The controllers as the house writes them, read straight from the text in one pass: no JSON
// tree, no place names, each picture looked up once. Anything it is not sure of (a fault, or a
// form it does not know: escapes, colours, pictures with pivots, repeated keys) gives up, and
// the text is read again by ControllerReader, which says exactly what is wrong where.
class QuickReader {
 public:
  // Thrown to abandon the quick reading. It is not derived from std::exception, so handlers for
  // ordinary errors let it pass, and ParseQuickly is where it is caught.
  struct GiveUp {};

  // Keeps pointers into the text and copies nothing. The names, raw states and picture cache are
  // views into the same bytes, so the text must outlive the reader and stay unchanged.
  QuickReader(const std::string& text, AnimatorController& c) : _p(text.data()), _end(text.data() + text.size()), _c(c) {}

  // Collects everything in the order of the text first and links it afterwards, because the
  // sections may come in any order and refer to each other by name. Each section has its own bit
  // in seen, so a second one of the same name gives up.
  void Read() {
    std::vector<std::pair<std::string_view, AnimatorParameter>> params;
    std::vector<std::pair<std::string_view, AnimationClip>> clips;
    std::vector<std::pair<std::string_view, RawState>> states;
    std::vector<RawTransition> any;
    std::string_view entry;
    unsigned seen = 0;
    Object([&](std::string_view key) {
      if (key == "parameters") {
        Once(seen, 1);
        Object([&](std::string_view name) { params.emplace_back(name, ReadParameter(name)); });
      } else if (key == "entry") {
        Once(seen, 2);
        entry = Name();
      } else if (key == "states") {
        Once(seen, 4);
        Object([&](std::string_view name) { states.emplace_back(name, ReadState()); });
      } else if (key == "any") {
        Once(seen, 8);
        Array([&] { any.push_back(ReadTransition()); });
      } else if (key == "clips") {
        Once(seen, 16);
        Object([&](std::string_view name) { clips.emplace_back(name, ReadClip(name)); });
      } else {
        GiveUpNow();
      }
    });
    Space();
    // Anything but white space after the closing brace is left to the careful reader to report.
    if (_p != _end) GiveUpNow();
    // For states written as "Walk", "Idle" the order is {1, 0}: the controller's state 0 becomes
    // "Idle", the second one in the text. Sorting this way gives the same indexes as
    // ControllerReader would.
    const std::vector<size_t> paramOrder = ByName(params), clipOrder = ByName(clips),
                              stateOrder = ByName(states);
    if (states.empty() || entry.empty()) GiveUpNow();
    for (size_t i : paramOrder) _c._parameters.push_back(std::move(params[i].second));
    for (size_t i : clipOrder) {
      AnimationClip& clip = clips[i].second;
      // The same running count as in ControllerReader, so it has to be taken in sorted order too;
      // counting in text order would number the bindings differently.
      clip.firstBinding = _c._trackCount;
      _c._trackCount += clip.tracks.size();
      _c._clips.push_back(std::move(clip));
    }
    for (size_t i : stateOrder) {
      AnimatorState st;
      st.name = std::string(states[i].first);
      _c._states.push_back(std::move(st));
    }
    _c._entry = _c.FindState(entry);
    if (_c._entry < 0) GiveUpNow();
    for (size_t i = 0; i < states.size(); ++i) {
      // State i of the controller was made from the raw state at stateOrder[i], so the two are
      // paired through that index. All names are already stored at this point, which Resolve
      // needs.
      RawState& raw = states[stateOrder[i]].second;
      AnimatorState& st = _c._states[i];
      // Empty means that no clip was given; a written empty name cannot get here, because Name
      // refuses it.
      if (!raw.clip.empty()) {
        auto it = std::find_if(_c._clips.begin(), _c._clips.end(),
                               [&](const AnimationClip& c) { return c.name == raw.clip; });
        if (it == _c._clips.end()) GiveUpNow();
        st.clip = static_cast<int>(it - _c._clips.begin());
      }
      st.speed = raw.speed;
      st.loop = raw.loop;
      st.onEnter = std::string(raw.onEnter);
      st.onExit = std::string(raw.onExit);
      for (RawTransition& t : raw.transitions) st.transitions.push_back(Resolve(t));
    }
    for (RawTransition& t : any) _c._any.push_back(Resolve(t));
  }

 private:
  // Conditions, transitions and states as written, with names in place of indexes, since what they
  // refer to may not have been read yet. Resolve and ResolveCondition turn them into the final
  // types.
  struct RawCondition {
    // Has no default: ReadCondition returns only those combinations of keys that have set it.
    ConditionKind kind;
    std::string_view parameter;
    // A flag condition without "is" asks for true.
    bool flag = true;
    double threshold = 0;
  };
  struct RawTransition {
    std::string_view to;
    std::vector<RawCondition> conditions;
    bool hasExitTime = false;
    float exitTime = 0;
  };
  struct RawState {
    std::string_view clip, onEnter, onExit;
    float speed = 1;
    bool loop = true;
    std::vector<RawTransition> transitions;
  };

  [[noreturn]] static void GiveUpNow() { throw GiveUp{}; }
  // Marks a key of one object as seen and gives up when it was seen before. Each key needs its own
  // power of two; the bits also serve afterwards to check for required keys.
  static void Once(unsigned& seen, unsigned bit) {
    if (seen & bit) GiveUpNow();
    seen |= bit;
  }
  // Objects by name are kept in the order of their names, as the JSON reader keeps them; a name
  // given twice is the careful reader's to report.
  template <class V>
  static std::vector<size_t> ByName(const std::vector<std::pair<std::string_view, V>>& v) {
    std::vector<std::string_view> names;
    names.reserve(v.size());
    for (const auto& e : v) names.push_back(e.first);
    return Sorted(names);
  }
  // Sorts indexes instead of the entries, so the entries can be moved out one by one later. After
  // sorting, equal names lie next to each other, and comparing neighbours is enough to find
  // repeats.
  [[gnu::noinline]] static std::vector<size_t> Sorted(const std::vector<std::string_view>& names) {
    std::vector<size_t> order(names.size());
    for (size_t i = 0; i < order.size(); ++i) order[i] = i;
    std::sort(order.begin(), order.end(), [&](size_t a, size_t b) { return names[a] < names[b]; });
    for (size_t i = 1; i < order.size(); ++i)
      if (names[order[i]] == names[order[i - 1]]) GiveUpNow();
    return order;
  }

  void Space() {
    while (_p != _end && (*_p == ' ' || *_p == '\n' || *_p == '\r' || *_p == '\t')) ++_p;
  }
  // Skips white space and then takes the character only if it is the expected one; otherwise the
  // position stays there, and another form can be tried.
  bool Eat(char c) {
    Space();
    if (_p != _end && *_p == c) {
      ++_p;
      return true;
    }
    return false;
  }
  void Expect(char c) {
    if (!Eat(c)) GiveUpNow();
  }
  // Looks at the next character without taking it, to choose between forms. Like Eat it moves past
  // white space, which no caller depends on.
  bool Next(char c) {
    Space();
    return _p != _end && *_p == c;
  }
  // Calls back with each key, positioned just after the colon; the callback must consume exactly
  // one value. A trailing comma gives up, because after ',' another key is required.
  template <class F>
  void Object(F&& each) {
    Expect('{');
    if (Eat('}')) return;
    do {
      std::string_view key = String();
      Expect(':');
      each(key);
    } while (Eat(','));
    Expect('}');
  }
  template <class F>
  void Array(F&& each) {
    Expect('[');
    if (Eat(']')) return;
    do each();
    while (Eat(','));
    Expect(']');
  }
  // Returns the bytes between the quotes as a view into the text. That equals the string's value
  // only because escapes are refused; control characters and bytes outside ASCII are refused as
  // well.
  [[gnu::noinline]] std::string_view String() {
    Expect('"');
    const char* from = _p;
    while (_p != _end && *_p != '"') {
      auto ch = static_cast<unsigned char>(*_p);
      if (ch == '\\' || ch < 0x20 || ch >= 0x80) GiveUpNow();
      ++_p;
    }
    if (_p == _end) GiveUpNow();
    // The length is taken before the step, which then moves past the closing quote: for "abc" it
    // is 3, and the position ends after the quote.
    return {from, static_cast<size_t>(_p++ - from)};
  }
  std::string_view Name() {
    std::string_view n = String();
    if (n.empty()) GiveUpNow();
    return n;
  }
  // Compares only as many bytes as the word has. In "trueish" it takes "true", and the caller then
  // gives up on the rest, where it expects a comma or a closing bracket.
  [[gnu::noinline]] bool Bool() {
    Space();
    auto word = [&](std::string_view w) {
      if (static_cast<size_t>(_end - _p) < w.size() || std::string_view(_p, w.size()) != w) return false;
      _p += w.size();
      return true;
    };
    if (word("true")) return true;
    if (word("false")) return false;
    GiveUpNow();
  }
  // A number as the JSON reader reads it: integers exactly (and -0 as 0), the rest by strtod.
  [[gnu::noinline]] double Number() {
    Space();
    const char* from = _p;
    bool negative = _p != _end && *_p == '-';
    if (negative) ++_p;
    const char* digits = _p;
    if (_p == _end || *_p < '0' || *_p > '9') GiveUpNow();
    // A leading zero stands alone. Of "012" only the 0 is taken, and the caller stumbles over the
    // 1, as JSON allows no such number.
    if (*_p == '0') {
      ++_p;
    } else {
      while (_p != _end && *_p >= '0' && *_p <= '9') ++_p;
    }
    const char* intEnd = _p;
    bool integer = true, exponent = false;
    const char* fraction = _p;
    if (_p != _end && *_p == '.') {
      integer = false;
      fraction = ++_p;
      if (_p == _end || *_p < '0' || *_p > '9') GiveUpNow();
      while (_p != _end && *_p >= '0' && *_p <= '9') ++_p;
    }
    const char* fractionEnd = _p;
    if (_p != _end && (*_p == 'e' || *_p == 'E')) {
      integer = false;
      exponent = true;
      ++_p;
      if (_p != _end && (*_p == '+' || *_p == '-')) ++_p;
      if (_p == _end || *_p < '0' || *_p > '9') GiveUpNow();
      while (_p != _end && *_p >= '0' && *_p <= '9') ++_p;
    }
    if (integer) {
      // Up to 15 digits stay below 2^53, so the conversion to double is exact, and the long long
      // cannot overflow. Longer integers go to the careful reader.
      if (intEnd - digits > 15) GiveUpNow();
      long long v = 0;
      for (const char* d = digits; d != intEnd; ++d) v = v * 10 + (*d - '0');
      return static_cast<double>(negative ? -v : v);
    }
    // A plain decimal of up to 15 digits is two exact doubles apart, and their quotient is rounded
    // once, as strtod rounds it.
    if (!exponent && (intEnd - digits) + (fractionEnd - fraction) <= 15) {
      static constexpr double kTens[] = {1e0, 1e1, 1e2,  1e3,  1e4,  1e5,  1e6,  1e7,
                                         1e8, 1e9, 1e10, 1e11, 1e12, 1e13, 1e14, 1e15};
      // The digits are joined without the point and divided by a power of ten: 12.75 becomes 1275
      // / 100, with two fraction digits choosing kTens[2].
      long long m = 0;
      for (const char* d = digits; d != intEnd; ++d) m = m * 10 + (*d - '0');
      for (const char* d = fraction; d != fractionEnd; ++d) m = m * 10 + (*d - '0');
      double v = static_cast<double>(m) / kTens[fractionEnd - fraction];
      return negative ? -v : v;
    }
    // The buffer needs room for the closing zero as well, so longer tokens give up. The copy is
    // needed because strtod reads up to a terminator, not up to the end of the token.
    if (_p - from > 60) GiveUpNow();
    char buf[64];
    std::copy(from, _p, buf);
    buf[_p - from] = '\0';
    char* stop = nullptr;
    double v = std::strtod(buf, &stop);
    // strtod follows the locale: where the decimal sign is a comma it stops at the point, and that
    // is noticed here, as is a value too large for a double.
    if (stop != buf + (_p - from) || !std::isfinite(v)) GiveUpNow();
    return v;
  }
  // Goes through double, as every number read here is parsed as one first. Times, lengths, speeds
  // and vectors are kept as floats.
  float Float() { return static_cast<float>(Number()); }

  // Takes the bare type or the object form. A default is first stepped over with its position
  // remembered, then read again once the type says whether it should be a number or a boolean.
  [[gnu::noinline]] AnimatorParameter ReadParameter(std::string_view name) {
    AnimatorParameter p;
    p.name = std::string(name);
    auto type = [&](std::string_view t) {
      if (t == "flag") return ParameterType::Flag;
      if (t == "trigger") return ParameterType::Trigger;
      if (t == "number") return ParameterType::Number;
      GiveUpNow();
    };
    if (Next('"')) {
      p.type = type(String());
      return p;
    }
    // {"type": …, "default": …}: the default depends on the type, which may come after it.
    unsigned seen = 0;
    const char* defaultAt = nullptr;
    Object([&](std::string_view key) {
      if (key == "type") {
        Once(seen, 1);
        p.type = type(String());
      } else if (key == "default") {
        Once(seen, 2);
        Space();
        defaultAt = _p;
        SkipScalar();
      } else {
        GiveUpNow();
      }
    });
    if (!(seen & 1)) GiveUpNow();
    if (defaultAt) {
      const char* after = _p;
      _p = defaultAt;
      p.defaultValue = p.type == ParameterType::Number ? Number() : (Bool() ? 1 : 0);
      // The second reading of the default leaves the position in the middle of the object; without
      // this the caller would go on from there.
      _p = after;
    }
    return p;
  }
  // Steps over one string, boolean or number by reading it and dropping the result, so what the
  // readers refuse is refused here too.
  [[gnu::noinline]] void SkipScalar() {
    if (Next('"')) {
      String();
    } else if (Next('t') || Next('f')) {
      Bool();
    } else {
      Number();
    }
  }

  // Reads tracks and events at once if "length" has come before them; otherwise it skips them,
  // remembers where they start and returns to them after the object has ended.
  [[gnu::noinline]] AnimationClip ReadClip(std::string_view name) {
    AnimationClip clip;
    clip.name = std::string(name);
    // The keys' times are checked against the length, which may come after them.
    unsigned seen = 0;
    const char* tracksAt = nullptr;
    const char* eventsAt = nullptr;
    Object([&](std::string_view key) {
      if (key == "length") {
        Once(seen, 1);
        clip.length = Float();
      } else if (key == "tracks") {
        Once(seen, 2);
        Space();
        tracksAt = _p;
        if (seen & 1) {  // the length known: read at once
          Tracks(clip);
          // Cleared so that the part after the object does not read the same tracks a second time.
          tracksAt = nullptr;
        } else {
          Skip();
        }
      } else if (key == "events") {
        Once(seen, 4);
        Space();
        eventsAt = _p;
        if (seen & 1) {
          Events(clip);
          eventsAt = nullptr;
        } else {
          Skip();
        }
      } else {
        GiveUpNow();
      }
    });
    // By now the length must be known and positive, before any skipped part is read against it.
    if (!(seen & 1) || !(clip.length > 0)) GiveUpNow();
    const char* after = _p;
    if (tracksAt) {
      _p = tracksAt;
      Tracks(clip);
    }
    if (eventsAt) {
      _p = eventsAt;
      Events(clip);
    }
    // Back to just after the clip's closing brace, wherever the returns to tracks and events have
    // led.
    _p = after;
    // Its length was checked after the keys were.
    for (const AnimationTrack& t : clip.tracks)
      if (t.keys.back().time > clip.length) GiveUpNow();
    for (const AnimationEvent& e : clip.events)
      if (e.time > clip.length) GiveUpNow();
    return clip;
  }
  [[gnu::noinline]] void Tracks(AnimationClip& clip) {
    Array([&] { clip.tracks.push_back(ReadTrack(clip.length)); });
  }
  // Sorts the same way as the careful reader, with the same comparison, so events at equal times
  // keep their written order here too.
  [[gnu::noinline]] void Events(AnimationClip& clip) {
    Array([&] { clip.events.push_back(ReadEvent(clip.length)); });
    std::stable_sort(clip.events.begin(), clip.events.end(), EarlierEvent);
  }
  // Past one value of any kind (strings as String takes them).
  [[gnu::noinline]] void Skip() {
    Space();
    if (Next('{')) {
      // Calls itself for each value of an object or list, so nested ones are passed as a whole,
      // and the position ends after the matching bracket.
      Object([&](std::string_view) { Skip(); });
    } else if (Next('[')) {
      Array([&] { Skip(); });
    } else if (Next('n')) {
      GiveUpNow();
    } else {
      SkipScalar();
    }
  }

  // Values can be understood only once the property is known, so keys that stand before "property"
  // are skipped and read afterwards, in the way ReadClip handles tracks before a length.
  [[gnu::noinline]] AnimationTrack ReadTrack(float length) {
    AnimationTrack track;
    unsigned seen = 0;
    const char* keysAt = nullptr;
    Object([&](std::string_view key) {
      if (key == "path") {
        Once(seen, 1);
        track.path = std::string(String());
        if (!ControllerReaderValidPath(track.path)) GiveUpNow();
      } else if (key == "property") {
        Once(seen, 2);
        std::string_view prop = String();
        if (prop == "position") track.property = TrackProperty::Position;
        else if (prop == "rotation") track.property = TrackProperty::Rotation;
        else if (prop == "scale") track.property = TrackProperty::Scale;
        else if (prop == "color") track.property = TrackProperty::Color;
        else if (prop == "sprite") track.property = TrackProperty::Sprite;
        else if (prop == "shown") track.property = TrackProperty::Shown;
        else if (prop == "active") track.property = TrackProperty::Active;
        else GiveUpNow();
      } else if (key == "keys") {
        Once(seen, 4);
        Space();
        keysAt = _p;
        if (seen & 2) {  // the property known: read at once
          Keys(length, track);
          keysAt = nullptr;
        } else {
          Skip();
        }
      } else {
        GiveUpNow();
      }
    });
    // The property and the keys are required, while the path is not; a track without one keeps the
    // empty path.
    if (!(seen & 2) || !(seen & 4)) GiveUpNow();
    if (keysAt) {
      const char* after = _p;
      _p = keysAt;
      Keys(length, track);
      _p = after;
    }
    return track;
  }
  // Keeps the rules that sampling depends on: at least one key, and times that never go backwards.
  // The key counts as the first while the list is still empty, which lets it settle hasZ.
  [[gnu::noinline]] void Keys(float length, AnimationTrack& track) {
    Array([&] {
      TrackKey k = ReadKey(length, track, track.keys.empty());
      if (!track.keys.empty() && k.time < track.keys.back().time) GiveUpNow();
      track.keys.push_back(k);
    });
    if (track.keys.empty()) GiveUpNow();
  }

  [[gnu::noinline]] TrackKey ReadKey(float length, AnimationTrack& track, bool first) {
    TrackKey key;
    unsigned seen = 0;
    Object([&](std::string_view k) {
      if (k == "time") {
        Once(seen, 1);
        key.time = Float();
      } else if (k == "value") {
        Once(seen, 2);
        ReadValue(key, track, first);
      } else {
        GiveUpNow();
      }
    });
    // 3 is both bits together, time and value. The time is checked only here, since it may be
    // written after the value.
    if (seen != 3 || key.time < 0 || key.time > length) GiveUpNow();
    return key;
  }

  // Needs the track's property to be set already. Each case must take exactly one value from the
  // text, or the caller will not find the comma or brace it expects next.
  [[gnu::noinline]] void ReadValue(TrackKey& key, AnimationTrack& track, bool first) {
    switch (track.property) {
      case TrackProperty::Position:
      case TrackProperty::Scale: {
        size_t n = 0;
        Array([&] {
          // Checked before the write, so a list that is too long gives up instead of running on
          // through the channels.
          if (n == 3) GiveUpNow();
          key.value[n++] = Float();
        });
        if (track.property == TrackProperty::Scale ? n != 2 : n < 2) GiveUpNow();
        if (track.property == TrackProperty::Position) {
          // The first position decides whether the track has z: after [1, 2], a later [1, 2, 3]
          // gives up.
          if (first) track.hasZ = n == 3;
          if ((n == 3) != track.hasZ) GiveUpNow();
        }
        break;
      }
      case TrackProperty::Rotation:
        key.value[0] = Float();
        break;
      case TrackProperty::Sprite: {
        // A picture's name, or {"picture": name, "pivot": [x, y]}; by its text, looked up once.
        Space();
        const char* from = _p;
        std::string_view picture;
        // The pivot used when only a name is written: the middle of the picture.
        Vec2 pivot{0.5f, 0.5f};
        if (Next('{')) {
          unsigned seen = 0;
          Object([&](std::string_view k) {
            if (k == "picture") {
              Once(seen, 1);
              picture = String();
            } else if (k == "pivot") {
              Once(seen, 2);
              size_t n = 0;
              float xy[2] = {0, 0};
              Array([&] {
                if (n == 2) GiveUpNow();
                xy[n++] = Float();
              });
              if (n != 2) GiveUpNow();
              pivot = {xy[0], xy[1]};
            } else {
              GiveUpNow();
            }
          });
          if (!(seen & 1)) GiveUpNow();
        } else {
          picture = String();
        }
        // The key is the value exactly as written, pivot included, so the same picture with two
        // pivots makes two entries. Differing spaces also make a second entry, which costs only
        // another lookup.
        std::string_view text(from, static_cast<size_t>(_p - from));
        auto it = _sprites.find(text);
        if (it == _sprites.end()) {
          const Sprite* sprite = nullptr;
          try {
            sprite = Assets::Get().GetSprite(std::string(picture), pivot);  // as the codec does
          } catch (const std::runtime_error&) {
            // A picture that cannot be had is not reported from here; the careful reader meets it
            // again and can name the key that asks for it.
            GiveUpNow();
          }
          it = _sprites.emplace(text, sprite).first;
        }
        key.sprite = it->second;
        break;
      }
      case TrackProperty::Shown:
      case TrackProperty::Active:
        key.value[0] = Bool() ? 1.0f : 0.0f;
        break;
      case TrackProperty::Color: {
        // Few and in several forms: through the colour's own reader.
        Space();
        const char* from = _p;
        Skip();
        Color c;
        try {
          // A context of its own, used only for this read: its message is thrown away, since the
          // careful reader will produce the one that is shown.
          LoadContext ctx;
          Codec<Color>::Read(Json::parse(std::string(from, _p)), c, ctx);
        } catch (const std::exception&) {
          GiveUpNow();
        }
        key.value[0] = c.r;
        key.value[1] = c.g;
        key.value[2] = c.b;
        key.value[3] = c.a;
        break;
      }
    }
  }

  // The argument is parsed by itself from its own stretch of text, after SkipScalar has found
  // where it ends. Time and call are required, and the range check waits until the object is
  // complete.
  [[gnu::noinline]] AnimationEvent ReadEvent(float length) {
    AnimationEvent ev;
    unsigned seen = 0;
    Object([&](std::string_view key) {
      if (key == "time") {
        Once(seen, 1);
        ev.time = Float();
      } else if (key == "call") {
        Once(seen, 2);
        ev.method = std::string(Name());
      } else if (key == "argument") {
        Once(seen, 4);
        Space();
        const char* from = _p;
        SkipScalar();
        // Rare: made as the careful reader makes it, from the JSON value itself.
        ev.argument = MethodArg::From(Json::parse(std::string(from, _p)));
      } else {
        GiveUpNow();
      }
    });
    if (!(seen & 1) || !(seen & 2) || ev.time < 0 || ev.time > length) GiveUpNow();
    return ev;
  }

  // Leaves names unresolved, and values that are not written keep the defaults of RawState: speed
  // 1 and looping on.
  [[gnu::noinline]] RawState ReadState() {
    RawState s;
    unsigned seen = 0;
    Object([&](std::string_view key) {
      if (key == "clip") {
        Once(seen, 1);
        s.clip = Name();
      } else if (key == "speed") {
        Once(seen, 2);
        s.speed = Float();
        if (s.speed < 0) GiveUpNow();
      } else if (key == "loop") {
        Once(seen, 4);
        s.loop = Bool();
      } else if (key == "onEnter") {
        Once(seen, 8);
        s.onEnter = Name();
      } else if (key == "onExit") {
        Once(seen, 16);
        s.onExit = Name();
      } else if (key == "transitions") {
        Once(seen, 32);
        Array([&] { s.transitions.push_back(ReadTransition()); });
      } else {
        GiveUpNow();
      }
    });
    return s;
  }

  [[gnu::noinline]] RawTransition ReadTransition() {
    RawTransition t;
    unsigned seen = 0;
    Object([&](std::string_view key) {
      if (key == "to") {
        Once(seen, 1);
        t.to = Name();
      } else if (key == "exitTime") {
        Once(seen, 2);
        t.hasExitTime = true;
        t.exitTime = Float();
        if (t.exitTime < 0) GiveUpNow();
      } else if (key == "when") {
        Once(seen, 4);
        Array([&] { t.conditions.push_back(ReadCondition()); });
      } else {
        GiveUpNow();
      }
    });
    // The same rule as in ControllerReader: without a condition or an exit time the transition is
    // not accepted.
    if (!(seen & 1) || (t.conditions.empty() && !t.hasExitTime)) GiveUpNow();
    return t;
  }

  // Keys may come in any order, so they are gathered first and judged together by their bits at
  // the end. A flag with "is" gives 1 + 2 = 3; a number with "less" gives 8 + 32 = 40.
  [[gnu::noinline]] RawCondition ReadCondition() {
    RawCondition c;
    unsigned seen = 0;
    Object([&](std::string_view key) {
      if (key == "flag") {
        Once(seen, 1);
        c.kind = ConditionKind::FlagIs;
        c.parameter = Name();
      } else if (key == "is") {
        Once(seen, 2);
        c.flag = Bool();
      } else if (key == "trigger") {
        Once(seen, 4);
        c.kind = ConditionKind::Trigger;
        c.parameter = Name();
      } else if (key == "number") {
        Once(seen, 8);
        c.parameter = Name();
      } else if (key == "greater") {
        Once(seen, 16);
        c.kind = ConditionKind::Greater;
        c.threshold = Float();
      } else if (key == "less") {
        Once(seen, 32);
        c.kind = ConditionKind::Less;
        c.threshold = Float();
      } else {
        GiveUpNow();
      }
    });
    // The forms the careful reader takes: a flag (and "is"), a trigger, a number with one bound.
    if (seen != 1 && seen != 3 && seen != 4 && seen != (8 | 16) && seen != (8 | 32)) GiveUpNow();
    return c;
  }

  TransitionCondition ResolveCondition(const RawCondition& raw) {
    TransitionCondition c;
    c.kind = raw.kind;
    c.flag = raw.flag;
    c.threshold = raw.threshold;
    c.parameter = _c.FindParameter(raw.parameter);
    if (c.parameter < 0) GiveUpNow();
    // The kind decides the parameter's type; both comparisons belong to numbers. A parameter of
    // another type gives up, and the careful reader then explains the mismatch.
    ParameterType want = raw.kind == ConditionKind::FlagIs    ? ParameterType::Flag
                         : raw.kind == ConditionKind::Trigger ? ParameterType::Trigger
                                                              : ParameterType::Number;
    if (_c._parameters[static_cast<size_t>(c.parameter)].type != want) GiveUpNow();
    return c;
  }
  // Turns the names into indexes, so the parameters and all the states must already be in the
  // controller.
  [[gnu::noinline]] AnimatorTransition Resolve(const RawTransition& raw) {
    AnimatorTransition t;
    t.to = _c.FindState(raw.to);
    if (t.to < 0) GiveUpNow();
    t.hasExitTime = raw.hasExitTime;
    t.exitTime = raw.exitTime;
    for (const RawCondition& c : raw.conditions) t.conditions.push_back(ResolveCondition(c));
    return t;
  }

  static bool ControllerReaderValidPath(const std::string& path);

  const char* _p;
  const char* _end;
  AnimatorController& _c;
  // Filled by ReadValue and kept for one reading only, as its keys point into the text.
  std::unordered_map<std::string_view, const Sprite*> _sprites;  // the same pictures recur
};

bool QuickReader::ControllerReaderValidPath(const std::string& path) { return ControllerReader::ValidPath(path); }

// Returns null when the reader gives up. The controller may be half filled by then, so it is
// dropped with everything in it and the careful reading starts on a new one.
std::unique_ptr<AnimatorController> AnimatorController::ParseQuickly(const std::string& text,
                                                                    const std::string& file,
                                                                    const std::string& name) {
  auto c = std::make_unique<AnimatorController>();
  c->_name = name;
  c->_file = file;
  try {
    QuickReader(text, *c).Read();
  } catch (const QuickReader::GiveUp&) {
    return nullptr;
  }
  return c;
}

std::unique_ptr<AnimatorController> AnimatorController::Parse(const std::string& text,
                                                              const std::string& file,
                                                              const std::string& name) {
  if (auto c = ParseQuickly(text, file, name)) return c;
  return ParseCarefully(text, file, name);
}

// Builds the whole JSON tree and throws a ContentError for malformed text or repeated keys; other
// faults are reported through the context, which carries the file's name.
std::unique_ptr<AnimatorController> AnimatorController::ParseCarefully(const std::string& text,
                                                                      const std::string& file,
                                                                      const std::string& name) {
  // The JSON reader keeps the last of two equal keys; for states and clips that would silently
  // drop one, so repeated keys are an error.
  std::vector<std::set<std::string>> open;
  std::string repeated;
  // Keeps one set of keys for each object that is still open, so the same key in an outer and an
  // inner object is no repeat. Only the first repeated key is remembered. Returning true keeps
  // every value, and the complaint waits until parsing has ended.
  auto watch = [&](int, Json::parse_event_t event, Json& parsed) {
    switch (event) {
      case Json::parse_event_t::object_start:
        open.emplace_back();
        break;
      case Json::parse_event_t::object_end:
        if (!open.empty()) open.pop_back();
        break;
      case Json::parse_event_t::key:
        if (!open.empty() && !open.back().insert(parsed.get<std::string>()).second &&
            repeated.empty())
          repeated = parsed.get<std::string>();
        break;
      default:
        break;
    }
    return true;
  };
  Json root;
  try {
    root = Json::parse(text, watch);
  } catch (const Json::exception& e) {
    throw ContentError(file, "", "", std::string("malformed JSON: ") + e.what());
  }
  if (!repeated.empty())
    throw ContentError(file, "", "", "the key \"" + repeated + "\" appears twice in one object");

  auto c = std::make_unique<AnimatorController>();
  c->_name = name;
  c->_file = file;
  LoadContext ctx;
  ctx.file = file;
  ControllerReader(*c, ctx).Read(root);
  return c;
}

namespace {

// Also the work that the background readers do, so it runs on their threads as well as on the
// loading thread. It does not touch the controller cache.
std::unique_ptr<AnimatorController> ReadFile(const std::string& file, const std::string& name) {
  std::ifstream in(file, std::ios::binary);
  if (!in) throw ContentError(file, "", "", "missing animation controller");
  return AnimatorController::Parse(ReadStream(in), file, name);
}

// The big controllers read in the background, by file. Only the loading thread takes from it. Held
// until the first frame is drawn: that frame shows no Moffle, and on two cores a reader would take
// half of what the intro's pictures get.
BackgroundShelf<std::unique_ptr<AnimatorController>>& ReadAhead() {
  // Made on first use and shared by StartReadingAll, Wait and StopReadingAll.
  static BackgroundShelf<std::unique_ptr<AnimatorController>> shelf{/*heldByGate=*/true};
  return shelf;
}

struct ControllerCache {
  std::string root;
  // Points into the list below. Clearing it on a change of root only makes the names load anew;
  // the controllers already handed out stay alive.
  std::map<std::string, const AnimatorController*, std::less<>> byName;
  // Never freed: animators hold plain pointers for the run, even across a change of root.
  std::vector<std::unique_ptr<AnimatorController>> all;
  // Files queued by StartReadingAll, handed out unread by Load.
  std::set<std::string, std::less<>> readAhead;
  unsigned readers = 0;  // background threads reading them; none: ReadOneLater reads them
  // Handed out unread, in the order they were asked for.
  std::vector<const AnimatorController*> unread;
};
ControllerCache& Cache() {
  static ControllerCache cache;
  return cache;
}
}  // namespace

// Moves in what was read but leaves the name and file that Load gave this object. Filling the
// object in place is what keeps the pointers that were already handed out good.
void AnimatorController::Adopt(AnimatorController&& read) {
  _parameters = std::move(read._parameters);
  _states = std::move(read._states);
  _any = std::move(read._any);
  _clips = std::move(read._clips);
  _entry = read._entry;
  _trackCount = read._trackCount;
}

// True only when no background thread does the reading and something is still unread, which is
// exactly when ReadOneLater has work.
bool AnimatorController::AnyToReadLater() {
  const ControllerCache& cache = Cache();
  return cache.readers == 0 && !cache.unread.empty();
}

// Completes a Pending controller on the calling thread and does nothing in the other phases. A
// ContentError is not thrown from here but kept, with the phase set to Failed.
void AnimatorController::Wait() const {
  if (_phase != Phase::Pending) return;
  // Created unread by Load, never const itself.
  auto* self = const_cast<AnimatorController*>(this);
  // Taken off the list before the reading, so that a controller that fails is not picked again by
  // ReadOneLater.
  std::erase(Cache().unread, this);
  try {
    std::unique_ptr<AnimatorController> read;
    // The shelf may have the controller ready. If it gives nothing, or an empty pointer, the file
    // is read here and now.
    if (auto made = ReadAhead().Take(_file)) read = std::move(*made);
    if (!read) read = ReadFile(_file, _name);
    self->Adopt(std::move(*read));
    // Set only after the contents have been moved in, so Ready means that they are there.
    _phase = Phase::Ready;
  } catch (const ContentError& e) {
    // As Load would have said it to the scene that wanted it.
    _error = std::make_unique<ContentError>(
        e.file, e.objectPath, e.field,
        _wantedBy.empty() ? e.problem : e.problem + " (wanted by " + _wantedBy + ")");
    _phase = Phase::Failed;
  }
}

// Reads one controller per call, so the caller can spread the work out. The preferred one goes
// first if it is still unread; otherwise the one asked for earliest does. Returns true when one
// was taken, even if reading it failed.
bool AnimatorController::ReadOneLater(const AnimatorController* preferred) {
  ControllerCache& cache = Cache();
  if (cache.readers > 0 || cache.unread.empty()) return false;
  const AnimatorController* c = cache.unread.front();
  if (preferred && std::find(cache.unread.begin(), cache.unread.end(), preferred) != cache.unread.end())
    c = preferred;
  c->Wait();
  return true;
}

// Returns the same pointer for the same name until the content root changes. A file that was not
// queued is read before returning and its errors are thrown from here; nothing is cached then, so
// the next call tries again. For a queued file, errors come up only in Wait.
const AnimatorController* AnimatorController::Load(const std::string& name) {
  ControllerCache& cache = Cache();
  const std::string& root = Assets::Get().contentRoot();
  // Pictures are dropped when the content root changes, so controllers that point at them are too.
  if (cache.root != root) {
    cache.byName.clear();
    cache.root = root;
  }
  auto it = cache.byName.find(name);
  if (it != cache.byName.end()) return it->second;

  // StartReadingAll must spell the path in exactly this way, since the two are compared as text. A
  // name with a folder in it, such as "cats/walk", is allowed but never queued, because only the
  // top folder is listed there.
  std::string file = root + "/animations/" + name + ".json";
  if (name.empty() || name.find("..") != std::string::npos || name.front() == '/' ||
      name.find('\\') != std::string::npos)
    throw ContentError(file, "", "", "\"" + name + "\" is not a controller name");
  std::unique_ptr<AnimatorController> c;
  if (cache.readAhead.count(file)) {
    c = std::make_unique<AnimatorController>();
    c->_name = name;
    c->_file = file;
    c->_phase = Phase::Pending;
    // The raw pointer stays good when the owner moves into the cache below, as moving a unique_ptr
    // does not move the object.
    cache.unread.push_back(c.get());
  } else {
    c = ReadFile(file, name);
  }
  const AnimatorController* p = c.get();
  cache.all.push_back(std::move(c));
  cache.byName.emplace(name, p);
  return p;
}

// Queues the controllers of at least the given size and returns how many threads read them. With 0
// threads the files still count as queued, so Load hands them out unread and Wait or ReadOneLater
// reads them.
unsigned AnimatorController::StartReadingAll(uintmax_t leastBytes) {
  namespace fs = std::filesystem;
  const std::string contentRoot = Assets::Get().contentRoot();
  struct Found {
    std::string file, name;
    uintmax_t bytes;
  };
  std::vector<Found> found;
  std::error_code ec;
  const fs::path dir = fs::path(contentRoot) / "animations";
  // A missing folder sets the error code and gives an empty listing, so the function ends with 0
  // instead of throwing.
  for (auto& e : fs::directory_iterator(dir, ec))
    if (e.is_regular_file() && e.path().extension() == ".json") {
      std::string name = e.path().stem().string();
      uintmax_t bytes = e.file_size(ec);
      // Named as Load names it.
      if (!ec && bytes >= leastBytes)
        found.push_back({contentRoot + "/animations/" + name + ".json", name, bytes});
    }
  // Largest first, so the longest readings begin earliest. The name settles equal sizes, because a
  // directory listing comes in no fixed order.
  std::sort(found.begin(), found.end(), [](const Found& a, const Found& b) {
    return a.bytes != b.bytes ? a.bytes > b.bytes : a.name < b.name;
  });
  std::vector<std::string> files;
  ControllerCache& cache = Cache();
  for (auto& f : found) {
    // Copied into the set before the next line moves the string away.
    cache.readAhead.insert(f.file);
    files.push_back(std::move(f.file));
  }
  if (files.empty()) return 0;
  // The loading thread has the frames, so one core is left to it. Two readers at most: a Moffle's
  // controller takes megabytes for a moment, and all of them at once raised the house's peak
  // memory for a start barely faster. No core to spare: none, and ReadOneLater reads them.
  unsigned cores = UsableCores();
  // One core gives 0 threads, two give 1, and four give min(3, 2) = 2; with a single file it is 1
  // again, as a second thread would have nothing to do.
  unsigned threads = cores <= 1 ? 0u : std::min<unsigned>(std::min(cores - 1, 2u), static_cast<unsigned>(files.size()));
  cache.readers = ReadAhead().Start(std::move(files), threads, [](const std::string& file) {
    return ReadFile(file, std::filesystem::path(file).stem().string());  // named as Load names it
  });
  return cache.readers;
}

void AnimatorController::StopReadingAll() { ReadAhead().Stop(); }

// JSON null means no controller. A string is loaded by name, and the user is attached either at
// once, when loading throws, or later, through the note that Wait adds to its error.
void Codec<const AnimatorController*>::Read(const Json& j, const AnimatorController*& out,
                                            LoadContext& ctx) {
  if (j.is_null()) {
    out = nullptr;
    return;
  }
  if (!j.is_string() || j.get<std::string>().empty()) ctx.Fail("expected a controller name");
  // The fault is in the controller's file; say where it was wanted from as well.
  auto wantedBy = [&]() -> std::string {
    return ctx.file.empty() ? "" : ctx.file + (ctx.objectPath.empty() ? "" : ": " + ctx.objectPath);
  };
  try {
    out = AnimatorController::Load(j.get<std::string>());
    // For a controller that is still unread there is no error yet, so who wanted it is noted now;
    // by the time Wait fails, this context is gone.
    if (!out->ready()) out->NoteUser(wantedBy());
  } catch (const ContentError& e) {
    std::string user = wantedBy();
    throw ContentError(e.file, e.objectPath, e.field,
                       user.empty() ? e.problem : e.problem + " (wanted by " + user + ")");
  }
}

// The reverse of Read: no controller becomes null, and any other is written as the name it was
// loaded by.
Json Codec<const AnimatorController*>::Write(const AnimatorController* const& c) {
  if (!c) return nullptr;
  return c->name();
}

}  // namespace moffles
