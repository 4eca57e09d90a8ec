// An animation controller as loaded from content/animations/NAME.json (docs/animation-format.md):
// parameters, states with their clips, transitions, property tracks and key-frame calls. It is
// read once per name and kept for the whole run, so many animators share one and a plain pointer
// to it stays valid. Everything here is immutable after loading; the per-animator state (current
// state, time, parameter values, bindings) lives in Animator.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

struct Sprite;

enum class ParameterType { Flag, Trigger, Number };

struct AnimatorParameter {
  std::string name;
  ParameterType type = ParameterType::Flag;
  double defaultValue = 0;  // flags and triggers: 0 or 1
};

enum class TrackProperty { Position, Rotation, Scale, Color, Sprite, Shown, Active };

struct TrackKey {
  float time = 0;
  // position x, y, z; rotation z; scale x, y; colour r, g, b, a; shown and active 0 or 1.
  float value[4] = {0, 0, 0, 0};
  const Sprite* sprite = nullptr;
};

struct AnimationTrack {
  std::string path;  // relative to the animator's object; "" is the object itself
  TrackProperty property = TrackProperty::Position;
  bool hasZ = false;           // position keys give z; without it the target keeps its own depth
  std::vector<TrackKey> keys;  // by time, at least one

  // The key in effect at clip time t (stepped tracks): the last one at or before t.
  const TrackKey& KeyAt(float t) const;
  // Linear interpolation between the keys around t, held flat before the first and after the last.
  void Sample(float t, float out[4]) const;
  // Sprite, shown and active tracks step from key to key; the others interpolate.
  bool stepped() const {
    return property == TrackProperty::Sprite || property == TrackProperty::Shown ||
           property == TrackProperty::Active;
  }
  // Whether the target needs a SpriteRenderer (sprite, colour, shown).
  bool needsRenderer() const {
    return property == TrackProperty::Sprite || property == TrackProperty::Color ||
           property == TrackProperty::Shown;
  }
};

struct AnimationEvent {
  float time = 0;  // seconds into the clip
  std::string method;
  MethodArg argument;
};

struct AnimationClip {
  std::string name;
  float length = 1;  // seconds
  std::vector<AnimationTrack> tracks;
  std::vector<AnimationEvent> events;  // by time
  size_t firstBinding = 0;             // index of tracks[0] among all of the controller's tracks
};

enum class ConditionKind { FlagIs, Trigger, Greater, Less };

struct TransitionCondition {
  ConditionKind kind = ConditionKind::FlagIs;
  int parameter = -1;
  bool flag = true;      // FlagIs: the value it must have
  double threshold = 0;  // Greater, Less
};

struct AnimatorTransition {
  int to = -1;
  std::vector<TransitionCondition> conditions;  // all must hold
  bool hasExitTime = false;
  float exitTime = 0;  // normalized: 1 is the end of the clip's first pass
};

struct AnimatorState {
  std::string name;
  int clip = -1;  // -1: an empty state, which holds the pose for a nominal second
  float speed = 1;
  bool loop = true;
  std::string onEnter, onExit;  // operation names, "" for none
  std::vector<AnimatorTransition> transitions;
};

class AnimatorController {
 public:
  // content/animations/NAME.json below the content root, read once and kept for the run. Throws
  // ContentError naming the file, the place in it and the problem.
  static const AnimatorController* Load(const std::string& name);
  // Starts reading every controller under the content root's animations on background threads (the
  // biggest first) and returns at once; Load then takes what is read, waits for one being read,
  // or reads one not yet begun itself. Pictures named by the controllers are looked up on those
  // threads (Assets guards its sprites). With a single core nothing is started. Returns the
  // threads started.
  static unsigned StartReadingAll();
  // Lets the readers finish the controller in hand and waits for them; Load reads the rest itself.
  static void StopReadingAll();
  // A controller from text; `file` names it in errors. Not cached (tests, the content checker).
  static std::unique_ptr<AnimatorController> Parse(const std::string& text, const std::string& file,
                                                   const std::string& name);

  const std::string& name() const { return _name; }
  const std::string& file() const { return _file; }
  const std::vector<AnimatorParameter>& parameters() const { return _parameters; }
  const std::vector<AnimatorState>& states() const { return _states; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return _any; }
  const std::vector<AnimationClip>& clips() const { return _clips; }
  int entryState() const { return _entry; }
  size_t trackCount() const { return _trackCount; }

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  const AnimationClip* ClipOf(const AnimatorState& s) const {
    return s.clip < 0 ? nullptr : &_clips[static_cast<size_t>(s.clip)];
  }

 private:
  friend class ControllerReader;
  std::string _name, _file;
  std::vector<AnimatorParameter> _parameters;
  std::vector<AnimatorState> _states;
  std::vector<AnimatorTransition> _any;
  std::vector<AnimationClip> _clips;
  int _entry = 0;
  size_t _trackCount = 0;
};

// A scene field "controller": "Moffle" loads content/animations/Moffle.json.
MOFFLES_DECLARE_CODEC(const AnimatorController*);

}  // namespace moffles
