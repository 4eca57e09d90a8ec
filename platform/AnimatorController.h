// An animation controller as loaded from content/animations/NAME.json (docs/animation-format.md):
// parameters, states with their clips, transitions, property tracks and key-frame calls. It is
// read once per name and kept for the whole run, so many animators share one and a plain pointer
// to it stays valid. Everything here is immutable after loading; the per-animator state (current
// state, time, parameter values, bindings) lives in Animator.
// A big controller read in the background is handed out before it is read: the object is there
// at once, its contents once the loading thread publishes them (Wait, or ready() after a reader's
// work is taken). Only the loading thread touches the object; the reader fills one of its own.
#pragma once

#include <cstdint>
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
  // ContentError naming the file, the place in it and the problem; a controller being read in the
  // background is handed out unread and keeps its error until it is needed (error()).
  static const AnimatorController* Load(const std::string& name);
  // Starts reading the big controllers under the content root's animations (files of at least
  // `leastBytes`; the small ones cost less to read than a look at the queue) on background threads,
  // held until the first frame is drawn, the biggest first, and returns at once. Load hands those
  // out unread. Pictures named by the controllers are looked up on those threads (Assets guards its
  // sprites). Where there are no threads (one core, the web) they are read later on the loading
  // thread, one a frame (ReadOneLater). Returns the threads started.
  static constexpr uintmax_t kReadAheadBytes = 64 * 1024;
  static unsigned StartReadingAll(uintmax_t leastBytes = kReadAheadBytes);
  // Lets the readers finish the controller in hand and waits for them; what they did not begin is
  // read on the loading thread when it is needed.
  static void StopReadingAll();
  // Reads one controller handed out unread that no background thread is reading (`preferred`
  // first, when it is one of them). False when there is none left. Loading thread only.
  static bool ReadOneLater(const AnimatorController* preferred = nullptr);
  // Whether ReadOneLater has any left (cheap).
  static bool AnyToReadLater();
  // A controller from text; `file` names it in errors. Not cached (tests, the content checker).
  static std::unique_ptr<AnimatorController> Parse(const std::string& text, const std::string& file,
                                                   const std::string& name);
  // Parse is the first of these that reads it. The quick one is one pass over the text, for
  // controllers in the forms the house writes; null where it is not sure (a fault, or a rarer
  // form). The careful one takes every form and names every fault.
  static std::unique_ptr<AnimatorController> ParseQuickly(const std::string& text,
                                                          const std::string& file,
                                                          const std::string& name);
  static std::unique_ptr<AnimatorController> ParseCarefully(const std::string& text,
                                                            const std::string& file,
                                                            const std::string& name);

  const std::string& name() const { return _name; }
  const std::string& file() const { return _file; }
  // Whether the contents are here (or the reading failed: error()). Never waits.
  bool ready() const { return _phase != Phase::Pending; }
  // Publishes the contents: takes them from the reader (waiting for it) or reads them here. A
  // failure is kept, not thrown; the contents are then empty. Every getter below waits so.
  void Wait() const;
  // The reading's error, after Wait; null when it was read.
  const ContentError* error() const { return _error.get(); }

  const std::vector<AnimatorParameter>& parameters() const { return Need()._parameters; }
  const std::vector<AnimatorState>& states() const { return Need()._states; }
  const std::vector<AnimatorTransition>& anyStateTransitions() const { return Need()._any; }
  const std::vector<AnimationClip>& clips() const { return Need()._clips; }
  int entryState() const { return Need()._entry; }
  size_t trackCount() const { return Need()._trackCount; }

  int FindParameter(std::string_view name) const;
  int FindState(std::string_view name) const;
  const AnimationClip* ClipOf(const AnimatorState& s) const {
    return s.clip < 0 ? nullptr : &_clips[static_cast<size_t>(s.clip)];
  }

  // Who asked for it first ("scenes/Init.json: Dombi"), said with an error found later.
  void NoteUser(const std::string& user) const {
    if (_wantedBy.empty()) _wantedBy = user;
  }

 private:
  friend class ControllerReader;
  friend class QuickReader;
  enum class Phase { Pending, Ready, Failed };
  const AnimatorController& Need() const {
    if (_phase == Phase::Pending) Wait();
    return *this;
  }
  void Adopt(AnimatorController&& read);

  std::string _name, _file;
  mutable Phase _phase = Phase::Ready;
  mutable std::unique_ptr<ContentError> _error;
  mutable std::string _wantedBy;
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
