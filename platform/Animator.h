// Animation state machines. An Animator runs one AnimatorController (shared, read from
// content/animations/NAME.json): parameters set by the game, states with clips, transitions, and
// clips that move, turn, scale, recolour, swap or show and hide the animator's object and its
// descendants, and call operations by name on the animator's object at key frames.
//
// Each step (frame step 7), for an enabled, started animator:
//   1. the first step enters the entry state;
//   2. the state's time advances by dt × speed × the state's speed, firing the key-frame calls
//      crossed (once per pass of a looping clip; calls at time 0 when the state is entered);
//   3. transitions are checked, unless the state was entered this step: any-state transitions
//      first, then the state's own, the first match wins and consumes its triggers; the old
//      state's onExit and the new one's onEnter run, then the new state's time-0 calls;
//   4. the pose of the current state at its time is written to the targets.
// speed 0 keeps writing the same pose (it freezes); a disabled animator writes nothing (it holds).
//
// A controller still being read (AnimatorController::Load hands big ones out unread) does not
// step the animator: it holds the scene's pose, and parameter writes and Play are kept and made,
// in order, when it binds. It binds when the controller is there, and at the latest kHeldSteps
// steps in, where it waits for it; a getter whose answer depends on the controller waits at once.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Object.h"

namespace moffles {

class Engine;
class SpriteRenderer;

class Animator : public Component {
 public:
  // Scene fields.
  const AnimatorController* controller = nullptr;
  float speed = 1;

  // Replaces the controller: parameters go back to their defaults, targets are bound again and
  // the entry state is entered on the next step.
  void SetController(const AnimatorController* c);
  // Whether a clip of the controller may scale `below` (this object or one under it), by a scale
  // track on it or on an object between. A controller not read yet may.
  bool MayScale(const GameObject& below) const;

  // Parameters. Unknown names are ignored (and reported once on standard error).
  void SetBool(std::string_view name, bool value);
  bool GetBool(std::string_view name) const;
  // A trigger stays set until a transition that tests it fires.
  void SetTrigger(std::string_view name);
  void ResetTrigger(std::string_view name);
  void SetFloat(std::string_view name, float value);
  float GetFloat(std::string_view name) const;
  void SetInteger(std::string_view name, int value);  // kept as a number
  int GetInteger(std::string_view name) const;

  // Jumps to a state now: the old state's onExit and the new one's onEnter run; the new state
  // starts at time 0 and its time-0 calls fire on the next step.
  void Play(std::string_view stateName);
  // Every parameter by name with its value (flags and triggers as true/false), for state dumps.
  Json DumpParameters() const;
  const std::string& currentStateName() const;  // "" before the first step
  bool IsInState(std::string_view stateName) const;
  // Passes through the current state's clip: 0.5 is half way through the first pass, 2.25 a
  // quarter into the third (looping clips keep counting; others too, holding their last pose).
  float normalizedTime() const;

  // Steps (and seconds) an animator holds its pose at most for a controller still being read.
  static constexpr int kHeldSteps = 15;
  static constexpr float kHeldSeconds = 0.25f;

  void Awake() override;
  void OnEnable() override;
  void Start() override;
  void OnDisable() override;

  static void Describe(TypeInfo<Animator>& t);

 private:
  friend class AnimationSystem;

  struct Binding {
    Ref<GameObject> object;
    Ref<SpriteRenderer> renderer;
  };

  void Prepare();  // parameter values for the current controller
  void Bind();     // targets of every track, once
  // Waits for a controller handed out unread and makes the calls kept meanwhile.
  void Settle();
  bool Settled() const { return !controller || (controller->ready() && _kept.empty()); }
  void SettleNow() const { if (!Settled()) const_cast<Animator*>(this)->Settle(); }
  // Said once per controller: one that could not be read.
  bool ReportedUnreadable();
  void CheckTargetsLate();
  void Step(float dt);
  const AnimatorState* state() const;
  float Length(const AnimatorState& s) const;
  int Param(std::string_view name, ParameterType type) const;
  double Value(int parameter) const;
  void Enter(int state);
  void Leave();
  void CallOnObject(const std::string& method, const MethodArg& arg);
  // Key-frame calls of the current state between clip times `from` and `to` (seconds, counting
  // passes); `from` itself is included when `inclusive`.
  void FireEvents(double from, double to, bool inclusive);
  bool ExitTimeReached(const AnimatorTransition& t) const;
  const AnimatorTransition* FindTransition() const;
  bool Holds(const AnimatorTransition& t) const;
  void ApplyPose();
  bool Live() const;  // enabled, active and in a state of the current controller
  bool StillRunning(unsigned serial) const;

  // Calls made before the controller was read, to be made when it is.
  struct Kept {
    enum class Kind { Bool, Trigger, ResetTrigger, Number, Play } kind;
    std::string name;
    double value = 0;
  };
  std::vector<Kept> _kept;
  int _heldSteps = 0;
  float _heldTime = 0;
  // The scene's check of the tracks' targets, left for when the controller is read.
  struct TargetCheck {
    std::string file, objectPath, field;
  };
  std::unique_ptr<TargetCheck> _targetCheck;

  const AnimatorController* _prepared = nullptr;  // controller the values below belong to
  const AnimatorController* _bound = nullptr;     // controller the bindings belong to
  std::vector<double> _values;
  std::vector<Binding> _bindings;
  int _state = -1;
  double _time = 0;            // seconds into the state's clip, counting passes
  double _prevTime = 0;        // before this step's advance
  bool _advanced = false;      // this step moved the time (exit times are tested on it)
  bool _includeStart = false;  // time-0 calls still to fire
  bool _stepping = false;
  bool _enteredThisStep = false;
  bool _started = false;
  unsigned _serial = 0;  // counts state changes, so a call that switches state ends the old one's
};

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine);
  // Frame step 7: every enabled animator advances by dt.
  void Step(float dt);

  size_t animatorCount() const;

 private:
  friend class Animator;
  void Add(Animator* a);
  void Remove(Animator* a);

  Engine& _engine;
  std::vector<Animator*> _animators;  // enabled ones; a slot emptied during a step is null
  bool _stepping = false;
  bool _holes = false;
};

}  // namespace moffles
