/*
 * Plays state machines on scene objects. AnimationSystem::Step walks the enabled animators, and
 * each Animator::Step brings its parameter values and track bindings in line with the current
 * controller, advances the state's time, follows at most one transition and writes the pose.
 * `_prepared` and `_bound` record which controller the values and the bindings belong to, so a
 * swapped controller is noticed by comparison. Key-frame, onEnter and onExit calls run game code
 * that may call back into the same animator; `_serial` and Live() are how the code resuming after
 * such a call learns that its state is gone.
 */
#include "platform/Animator.h"

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <set>
#include <utility>

#include "platform/BackgroundShelf.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

namespace {

// A pass of a looping clip is usually many frames long; a step that covers more passes than this
// (a long stall) drops the oldest ones rather than firing a burst of calls.
constexpr long long kMaxPassesPerStep = 4;

// Faults the game can't fix at run time are said once each, not every frame. Looking up an
// already reported fault allocates nothing.
struct ReportLess {
  using is_transparent = void;
  template <class A, class B>
  bool operator()(const A& a, const B& b) const {
    // std::less orders unrelated pointers consistently, which the built-in < does not promise.
    if (a.first != b.first) return std::less<const void*>()(a.first, b.first);
    return std::string_view(a.second) < std::string_view(b.second);
  }
};

// True the first time a pair is seen. The scope counts by address and the text by content, so one
// unknown name used with two controllers is reported twice, once for each.
bool FirstReport(const void* scope, std::string_view what) {
  static std::set<std::pair<const void*, std::string>, ReportLess> seen;
  if (seen.find(std::pair<const void*, std::string_view>(scope, what)) != seen.end()) return false;
  seen.emplace(scope, std::string(what));
  return true;
}

const char* TypeName(ParameterType t) {
  switch (t) {
    case ParameterType::Flag:
      return "flag";
    case ParameterType::Trigger:
      return "trigger";
    case ParameterType::Number:
      return "number";
  }
  return "?";
}

// Every track's target must exist under the animator's object, with a renderer where the track
// needs one. Run once the draft's objects all exist.
void CheckTargets(const AnimatorController& c, LoadContext& ctx) {
  if (!ctx.object) return;
  for (const AnimationClip& clip : c.clips()) {
    for (const AnimationTrack& track : clip.tracks) {
      Transform* t = ctx.object->transform().Find(track.path);
      std::string where = "clip \"" + clip.name + "\" of " + c.file();
      if (!t) ctx.Fail(where + " animates \"" + track.path + "\", which is not under this object");
      if (track.needsRenderer() && !t->gameObject()->GetComponent<SpriteRenderer>())
        ctx.Fail(where + " animates the picture of \"" + track.path +
                 "\", which has no SpriteRenderer");
    }
  }
}

}  // namespace

// ---- Animator ---------------------------------------------------------------------------------

void Animator::Describe(TypeInfo<Animator>& t) {
  // Written out rather than made with `t.Field` because reading the controller also schedules the
  // target check. When the controller is still unread, the place in the scene data is kept in
  // `_targetCheck`, so that a failure found during a later step can still name it.
  t.desc.fields.push_back(FieldDesc{"controller",
                                    [](void* obj, const Json& j, LoadContext& ctx) {
                                      auto* a = static_cast<Animator*>(obj);
                                      Codec<const AnimatorController*>::Read(j, a->controller, ctx);
                                      if (const AnimatorController* c = a->controller)
                                        ctx.Defer([a, c](LoadContext& later) {
                                          // Not waited for: checked when it is read.
                                          if (c->ready())
                                            CheckTargets(*c, later);
                                          else
                                            a->_targetCheck.reset(new TargetCheck{
                                                later.file, later.objectPath, later.field});
                                        });
                                    },
                                    [](const void* obj) {
                                      return Codec<const AnimatorController*>::Write(
                                          static_cast<const Animator*>(obj)->controller);
                                    }});
  t.Field("speed", &Animator::speed);
  // Reading goes through SetEnabled, so the change takes the same path as one made by the game.
  t.desc.fields.push_back(FieldDesc{
      "enabled",
      [](void* obj, const Json& j, LoadContext& ctx) {
        if (!j.is_boolean()) ctx.Fail("expected true or false");
        static_cast<Animator*>(obj)->SetEnabled(j.get<bool>());
      },
      [](const void* obj) -> Json { return static_cast<const Animator*>(obj)->enabled(); }});
}
MOFFLES_COMPONENT(Animator);

void Animator::Awake() {
  Prepare();
}

void Animator::OnEnable() {
  Engine::Current().animation().Add(this);
}

void Animator::OnDisable() {
  Engine::Current().animation().Remove(this);
}

// `_started` is what lets AnimationSystem step this animator; being added to its list in OnEnable
// is not enough. Prepare runs again because the controller field may have changed since Awake, and
// does nothing if it has not.
void Animator::Start() {
  _started = true;
  Prepare();
  if (controller && controller->ready()) Bind();
}

bool Animator::MayScale(const GameObject& below) const {
  if (!controller) return false;
  if (!controller->ready()) return true;
  // The path of `below` from this object, as tracks name it.
  std::string path;
  for (const Transform* t = &below.transform(); t && t->gameObject() != gameObject();
       t = t->parent()) {
    // The walk up reached a root without meeting this object, so no track can name `below`.
    if (!t->parent()) return false;  // not under this object
    path = path.empty() ? t->gameObject()->name() : t->gameObject()->name() + "/" + path;
  }
  for (const AnimationClip& clip : controller->clips())
    for (const AnimationTrack& track : clip.tracks) {
      if (track.property != TrackProperty::Scale) continue;
      const std::string& p = track.path;
      // A scale track counts for its own target and for whatever lies under it. For the path
      // "Body/Arm" a track on "Body" matches, as the character after the prefix is '/'; for
      // "Body2" it does not. An empty track path is the animator's own object and so covers all
      // below it.
      if (p.empty() || path == p ||
          (path.size() > p.size() && path.compare(0, p.size(), p) == 0 && path[p.size()] == '/'))
        return true;
    }
  return false;
}

void Animator::SetController(const AnimatorController* c) {
  if (c != controller) {
    // Kept calls name parameters and states of the old controller, and the target check and the
    // holding counts were its own too. Setting the same controller again keeps them, and Prepare
    // then leaves the values and the state as they are.
    _kept.clear();
    _targetCheck.reset();
    _heldSteps = 0;
    _heldTime = 0;
  }
  controller = c;
  Prepare();
  // Before Start the binding is left to Start.
  if (_started && controller && controller->ready()) Bind();
}

void Animator::Settle() {
  if (!controller) return;
  controller->Wait();
  Prepare();
  // The queue is emptied before the calls are made again. Settled() is false while `_kept` holds
  // anything, so otherwise SetBool and the rest would put each call back in the queue instead of
  // carrying it out.
  std::vector<Kept> kept = std::move(_kept);
  _kept.clear();
  for (const Kept& k : kept) {
    if (controller->error()) break;
    switch (k.kind) {
      case Kept::Kind::Bool: SetBool(k.name, k.value != 0); break;
      case Kept::Kind::Trigger: SetTrigger(k.name); break;
      case Kept::Kind::ResetTrigger: ResetTrigger(k.name); break;
      case Kept::Kind::Number: SetFloat(k.name, static_cast<float>(k.value)); break;
      case Kept::Kind::Play: Play(k.name); break;
    }
  }
}

bool Animator::ReportedUnreadable() {
  const ContentError* e = controller ? controller->error() : nullptr;
  if (!e) return false;
  // The scene that wanted it has loaded, so it is said as a failed load is: once, and the game
  // ends as it would have ended then.
  if (FirstReport(controller, "unreadable")) Engine::Current().loadFailed(*e);
  return true;
}

void Animator::CheckTargetsLate() {
  // Taken out of the member first, so the check runs once whatever it finds.
  std::unique_ptr<TargetCheck> check = std::move(_targetCheck);
  LoadContext ctx;
  ctx.file = check->file;
  ctx.objectPath = check->objectPath;
  ctx.field = check->field;
  ctx.object = gameObject();
  try {
    CheckTargets(*controller, ctx);
  } catch (const ContentError& e) {
    if (FirstReport(this, "targets")) Engine::Current().loadFailed(e);
  }
}

// Cheap to call before any use of `_values`: it returns at once if they already belong to the
// current controller. Otherwise it loads the defaults and sets `_state` to -1, which makes the
// next Step enter the entry state. Raising `_serial` stops a FireEvents loop that is still running
// for the old controller.
void Animator::Prepare() {
  if (_prepared == controller) return;
  if (controller && !controller->ready()) return;  // once it is read
  _prepared = controller;
  _values.clear();
  if (controller)
    for (const AnimatorParameter& p : controller->parameters()) _values.push_back(p.defaultValue);
  _state = -1;
  _time = _prevTime = 0;
  _includeStart = false;
  ++_serial;
}

// The bindings of all clips lie in one array, with a clip's tracks starting at its `firstBinding`:
// track 2 of a clip that starts at 3 uses slot 5. Slots whose target is not found keep their empty
// references, which ApplyPose passes over.
void Animator::Bind() {
  _bound = controller;
  _bindings.assign(controller->trackCount(), Binding{});
  for (const AnimationClip& clip : controller->clips()) {
    for (size_t i = 0; i < clip.tracks.size(); ++i) {
      const AnimationTrack& track = clip.tracks[i];
      Binding& b = _bindings[clip.firstBinding + i];
      Transform* t = transform().Find(track.path);
      if (!t) {
        if (FirstReport(&track, gameObject()->Path()))
          std::fprintf(stderr,
                       "moffles: %s: clip \"%s\" of %s animates \"%s\", which is not there\n",
                       gameObject()->Path().c_str(), clip.name.c_str(), controller->file().c_str(),
                       track.path.c_str());
        continue;
      }
      b.object = t->gameObject();
      if (track.needsRenderer()) {
        b.renderer = t->gameObject()->GetComponent<SpriteRenderer>();
        if (!b.renderer && FirstReport(&track, gameObject()->Path()))
          std::fprintf(stderr, "moffles: %s: clip \"%s\" of %s needs a SpriteRenderer on \"%s\"\n",
                       gameObject()->Path().c_str(), clip.name.c_str(), controller->file().c_str(),
                       track.path.c_str());
      }
    }
  }
}

// Gives the parameter's index, or -1 if there is no controller, no such name or the type differs.
// A wrong type is refused, not converted, so a flag can't be set through SetFloat.
int Animator::Param(std::string_view name, ParameterType type) const {
  if (!controller) {
    if (FirstReport(this, "no controller"))
      std::fprintf(stderr, "moffles: %s: the animator has no controller\n",
                   gameObject() ? gameObject()->Path().c_str() : "?");
    return -1;
  }
  int p = controller->FindParameter(name);
  if (p < 0) {
    if (FirstReport(controller, name))
      std::fprintf(stderr, "moffles: %s has no parameter \"%.*s\"\n", controller->file().c_str(),
                   static_cast<int>(name.size()), name.data());
    return -1;
  }
  ParameterType actual = controller->parameters()[static_cast<size_t>(p)].type;
  if (actual != type) {
    if (FirstReport(controller, name))
      std::fprintf(stderr, "moffles: %s: parameter \"%.*s\" is a %s, not a %s\n",
                   controller->file().c_str(), static_cast<int>(name.size()), name.data(),
                   TypeName(actual), TypeName(type));
    return -1;
  }
  return p;
}

// Parameters may be read before the values are set up (a controller assigned as a field).
double Animator::Value(int p) const {
  return _prepared == controller ? _values[static_cast<size_t>(p)]
                                 : controller->parameters()[static_cast<size_t>(p)].defaultValue;
}

// The other setters follow the same order: queue the call while unsettled, else check the name,
// call Prepare, then write. Prepare has to come before the write, since until then `_values` may
// be sized for another controller. As Settled() also wants an empty queue, a new write can't
// overtake one still waiting.
void Animator::SetBool(std::string_view name, bool value) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::Bool, std::string(name), static_cast<double>(value ? 1 : 0)});
    return;
  }
  int p = Param(name, ParameterType::Flag);
  if (p < 0) return;
  Prepare();
  _values[static_cast<size_t>(p)] = value ? 1 : 0;
}

bool Animator::GetBool(std::string_view name) const {
  SettleNow();
  int p = Param(name, ParameterType::Flag);
  return p >= 0 && Value(p) != 0;
}

void Animator::SetTrigger(std::string_view name) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::Trigger, std::string(name), static_cast<double>(1)});
    return;
  }
  int p = Param(name, ParameterType::Trigger);
  if (p < 0) return;
  Prepare();
  _values[static_cast<size_t>(p)] = 1;
}

void Animator::ResetTrigger(std::string_view name) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::ResetTrigger, std::string(name), static_cast<double>(0)});
    return;
  }
  int p = Param(name, ParameterType::Trigger);
  if (p < 0) return;
  Prepare();
  _values[static_cast<size_t>(p)] = 0;
}

void Animator::SetFloat(std::string_view name, float value) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::Number, std::string(name), static_cast<double>(value)});
    return;
  }
  int p = Param(name, ParameterType::Number);
  if (p < 0) return;
  Prepare();
  _values[static_cast<size_t>(p)] = value;
}

float Animator::GetFloat(std::string_view name) const {
  SettleNow();
  int p = Param(name, ParameterType::Number);
  return p < 0 ? 0.0f : static_cast<float>(Value(p));
}

void Animator::SetInteger(std::string_view name, int value) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::Number, std::string(name), static_cast<double>(value)});
    return;
  }
  int p = Param(name, ParameterType::Number);
  if (p < 0) return;
  Prepare();
  _values[static_cast<size_t>(p)] = value;
}

int Animator::GetInteger(std::string_view name) const {
  SettleNow();
  int p = Param(name, ParameterType::Number);
  // Rounds to the nearest whole number, halves away from zero: a parameter set to 2.5 by SetFloat
  // reads as 3, and one set to -2.5 as -3.
  return p < 0 ? 0 : static_cast<int>(std::lround(Value(p)));
}

const AnimatorState* Animator::state() const {
  // Unread and nothing asked of it, the animator has not stepped: no state, and no wait.
  if (!controller || (!controller->ready() && _kept.empty())) return nullptr;
  SettleNow();
  // After the controller field has been changed, `_state` still indexes the old controller's
  // states until Prepare runs, so it must not be used on the new list.
  if (_prepared != controller || _state < 0) return nullptr;
  return &controller->states()[static_cast<size_t>(_state)];
}

const std::string& Animator::currentStateName() const {
  static const std::string none;
  const AnimatorState* s = state();
  return s ? s->name : none;
}

bool Animator::IsInState(std::string_view stateName) const {
  const AnimatorState* s = state();
  return s && s->name == stateName;
}

// A state without a clip counts as one second long, so its exit times and normalizedTime are in
// plain seconds: an exit time of 0.5 is reached after half a second of state time.
float Animator::Length(const AnimatorState& s) const {
  const AnimationClip* clip = controller->ClipOf(s);
  return clip ? clip->length : 1.0f;
}

float Animator::normalizedTime() const {
  const AnimatorState* s = state();
  return s ? static_cast<float>(_time / Length(*s)) : 0.0f;
}

// Playing the state that is already running restarts it, with its onExit and onEnter. An unknown
// name leaves the current state as it is.
void Animator::Play(std::string_view stateName) {
  if (!Settled()) {
    _kept.push_back({Kept::Kind::Play, std::string(stateName), 0});
    return;
  }
  if (!controller) {
    Param("", ParameterType::Flag);  // reports the missing controller once
    return;
  }
  Prepare();
  int s = controller->FindState(stateName);
  if (s < 0) {
    if (FirstReport(controller, stateName))
      std::fprintf(stderr, "moffles: %s has no state \"%.*s\"\n", controller->file().c_str(),
                   static_cast<int>(stateName.size()), stateName.data());
    return;
  }
  unsigned before = _serial;
  Leave();
  if (_serial == before) Enter(s);  // an onExit that switched state itself has the last word
}

void Animator::CallOnObject(const std::string& method, const MethodArg& arg) {
  const auto& components = gameObject()->components();
  bool handled = false;
  // Index loop: a call may add components; those added are not called this time.
  const size_t n = components.size();
  // Components are all offered the call, even after one has taken it. The current size is tested
  // as well as `n`, in case a call shortens the list.
  for (size_t i = 0; i < n && i < components.size(); ++i)
    handled |= components[i]->CallMethod(method, arg);
  // The key is the address of the name inside the controller's data, so each place that names a
  // missing operation is reported once, however many objects share the controller.
  if (!handled && FirstReport(&method, {}))
    std::fprintf(stderr, "moffles: %s: no component has the operation \"%s\" (called by %s)\n",
                 gameObject()->Path().c_str(), method.c_str(),
                 controller ? controller->file().c_str() : "?");
}

// The new state is fully set up before onEnter is called, and nothing is written after it. An
// onEnter that calls Play therefore nests cleanly, and the inner state is the one that stays.
void Animator::Enter(int s) {
  _state = s;
  _time = _prevTime = 0;
  _includeStart = true;
  ++_serial;
  if (_stepping) _enteredThisStep = true;
  const AnimatorState& st = controller->states()[static_cast<size_t>(s)];
  if (!st.onEnter.empty()) CallOnObject(st.onEnter, MethodArg{});
}

// onExit runs while the old state is still current. It may switch state itself, so callers compare
// `_serial` before and after, and enter their own target only if it has not moved.
void Animator::Leave() {
  const AnimatorState* s = state();
  if (s && !s->onExit.empty()) CallOnObject(s->onExit, MethodArg{});
}

bool Animator::Live() const {
  return isActiveAndEnabled() && state() != nullptr;
}

bool Animator::StillRunning(unsigned serial) const {
  return _serial == serial && Live();
}

void Animator::FireEvents(double from, double to, bool inclusive) {
  const AnimatorState* s = state();
  const AnimationClip* clip = s ? controller->ClipOf(*s) : nullptr;
  if (!clip || clip->events.empty()) return;
  const unsigned serial = _serial;
  const double length = clip->length;
  // One pass: calls at times in (lo, hi], or [lo, hi] when the start counts.
  auto pass = [&](double lo, double hi, bool includeLo) {
    for (const AnimationEvent& e : clip->events) {
      // Relies on the clip's events being sorted by time.
      if (e.time > hi) break;
      if (e.time > lo || (includeLo && e.time >= lo)) {
        CallOnObject(e.method, e.argument);
        // The remaining events belong to a state that has been left, restarted or switched off, so
        // the walk ends here and the caller is told to stop too.
        if (!StillRunning(serial)) return false;
      }
    }
    return true;
  };
  // A clip that doesn't loop fires up to its end and then no more. With length 1, a step from 0.9
  // to 1.3 covers (0.9, 1], and the next one starts past the end and returns.
  if (!s->loop) {
    if (from > length) return;
    pass(from, std::min(to, length), inclusive);
    return;
  }
  // Pass numbers stay doubles: a huge speed or a tiny length counts more passes than an integer
  // holds, and past 2^53 adding one no longer moves to the next pass, so the loop counts steps.
  double first = std::floor(from / length);
  const double last = std::floor(to / length);
  // An infinite or NaN pass number can't be walked, so no calls are made.
  if (!std::isfinite(last)) return;
  // With length 1, a step from 2.5 to 10.5 spans passes 2 to 10. `first` moves up to 6 and `from`
  // to 6.0 with its start included, so passes 6 to 10 are fired and the older ones are dropped.
  if (last - first > kMaxPassesPerStep) {
    first = last - kMaxPassesPerStep;
    from = first * length;
    inclusive = true;
  }
  for (long long i = 0; i <= kMaxPassesPerStep && first + static_cast<double>(i) <= last; ++i) {
    // Each pass is shifted back to clip time. With length 1, a step from 0.75 to 1.0 fires (0.75,
    // 1] in pass 0 and then the time-0 calls of pass 1. The next step starts from 1.0 without
    // including it, so those calls are not made twice.
    double base = (first + static_cast<double>(i)) * length;
    bool ok = i == 0 ? pass(from - base, to - base, inclusive) : pass(0, to - base, true);
    if (!ok) return;
  }
}

// Times are compared in passes, not seconds. For a state that doesn't loop the test stays true
// once reached, so a condition that comes true later can still use the transition.
bool Animator::ExitTimeReached(const AnimatorTransition& t) const {
  const AnimatorState& s = *state();
  const double length = Length(s);
  const double now = _time / length;
  if (!s.loop) return now >= t.exitTime;
  // A looping state leaves when this step passes the exit time in some pass (exitTime, +1, +2…),
  // so a condition that comes true mid-pass waits for the next one.
  if (!_advanced || now < t.exitTime) return false;
  const double before = _prevTime / length;
  if (before < t.exitTime) return true;
  // The first exit point strictly after `before`. With an exit time of 0.75, a step from 1.5 to
  // 1.8 gives 1.75, which was passed; one from 1.8 to 2.0 gives 2.75, which was not. A step that
  // starts exactly on 1.75 also waits for 2.75.
  double next = t.exitTime + std::floor(before - t.exitTime) + 1;
  return next <= now;
}

// All conditions must hold. Both number tests are strict, so a value equal to the threshold meets
// neither, and nor does NaN. A transition with no conditions and no exit time holds at once.
bool Animator::Holds(const AnimatorTransition& t) const {
  for (const TransitionCondition& c : t.conditions) {
    double v = _values[static_cast<size_t>(c.parameter)];
    switch (c.kind) {
      case ConditionKind::FlagIs:
        if ((v != 0) != c.flag) return false;
        break;
      case ConditionKind::Trigger:
        if (v == 0) return false;
        break;
      case ConditionKind::Greater:
        if (!(v > c.threshold)) return false;
        break;
      case ConditionKind::Less:
        if (!(v < c.threshold)) return false;
        break;
    }
  }
  return !t.hasExitTime || ExitTimeReached(t);
}

// Within each list the order of the transitions is their priority. Unlike an any-state transition,
// one of the state's own may lead back to the same state, which restarts it.
const AnimatorTransition* Animator::FindTransition() const {
  // An any-state transition into the state already playing would restart it every step.
  for (const AnimatorTransition& t : controller->anyStateTransitions())
    if (t.to != _state && Holds(t)) return &t;
  for (const AnimatorTransition& t : state()->transitions)
    if (Holds(t)) return &t;
  return nullptr;
}

void Animator::Step(float dt) {
  if (!controller) return;
  if (!controller->ready()) {
    // Held at the scene's pose. The wait comes at a set step, never when a reader happens to be
    // done, so a scripted run plays the same every time.
    _heldTime += dt;
    // Both limits must be used up before the wait. With steps of 0.1 s the time is spent by the
    // third step, but the animator still holds through the fourteenth and waits in the fifteenth;
    // with very short steps the seconds decide instead.
    if (++_heldSteps < kHeldSteps || _heldTime < kHeldSeconds) return;
  }
  // Kept calls are made before anything else, so the entry step already sees their parameter
  // values, and a kept Play takes the place of the entry state.
  if (!Settled()) Settle();
  if (ReportedUnreadable()) return;
  if (_targetCheck) CheckTargetsLate();
  Prepare();
  // A controller assigned straight to the field has not gone through SetController, so its
  // bindings are made here, before the pose needs them.
  if (_bound != controller) Bind();
  // Before the first state is entered Live() is false for want of a state, which must not end the
  // step; hence the second test.
  if (!Live() && _state >= 0) return;  // a kept call switched it off
  _stepping = true;
  _enteredThisStep = false;
  _advanced = false;
  // Clears `_stepping` on each early return below, and when a call into the game throws.
  struct Done {
    bool& flag;
    ~Done() { flag = false; }
  } done{_stepping};
  // Live() after every call into the game: it may switch us off or swap the controller.

  // 1. the entry state
  if (_state < 0) {
    Enter(controller->entryState());
    if (!Live()) return;
  }

  // 2. time and the calls it crosses
  const unsigned serial = _serial;
  // A negative speed counts as 0, so time never runs backwards. With speed 2, a state speed of 0.5
  // and a dt of 0.1, the state's time moves by 0.1 s. At rate 0 the time stands still, but
  // transitions are still checked.
  const float rate = std::max(0.0f, speed) * state()->speed;
  _prevTime = _time;
  if (rate > 0 && dt > 0) {
    _time += static_cast<double>(dt) * rate;
    _advanced = true;
  }
  // Cleared before the calls go out, because a call that enters another state sets it again for
  // that state.
  bool inclusive = std::exchange(_includeStart, false);
  if (_advanced || inclusive) FireEvents(_prevTime, _time, inclusive);
  if (!Live()) return;

  // 3. transitions
  if (!_enteredThisStep && _serial == serial) {
    if (const AnimatorTransition* t = FindTransition()) {
      // Triggers are used up before onExit runs, so one that onExit sets again stays set for a
      // later step.
      for (const TransitionCondition& c : t->conditions)
        if (c.kind == ConditionKind::Trigger) _values[static_cast<size_t>(c.parameter)] = 0;
      int to = t->to;
      unsigned before = _serial;
      Leave();
      // If onExit swapped the controller, `to` would index the wrong list of states. Live() is
      // false then, since no state of the new controller has been entered.
      if (!Live()) return;
      if (_serial == before) Enter(to);
      if (!Live()) return;
    }
  }
  // Fires the time-0 calls of a state entered by the transition above or by a key-frame call. The
  // entry state has had its calls in part 2, so the flag is already clear. If one of these calls
  // enters yet another state, that one's time-0 calls wait for the next step, so states can't
  // chase each other endlessly here.
  if (_enteredThisStep && _includeStart) {
    _includeStart = false;
    FireEvents(_time, _time, true);
    if (!Live()) return;
  }

  // 4. pose
  ApplyPose();
}

void Animator::ApplyPose() {
  const AnimatorState* s = state();
  const AnimationClip* clip = s ? controller->ClipOf(*s) : nullptr;
  // Track slots are only meaningful for the controller they were bound to.
  if (!clip || _bound != controller) return;
  const double length = clip->length;
  // A looping clip wraps and any other holds its end: with length 1, a time of 2.25 samples 0.25
  // or 1.
  const float t = static_cast<float>(s->loop ? std::fmod(_time, length) : std::min(_time, length));
  float v[4];
  for (size_t i = 0; i < clip->tracks.size(); ++i) {
    const AnimationTrack& track = clip->tracks[i];
    const Binding& b = _bindings[clip->firstBinding + i];
    GameObject* go = b.object.Get();
    if (!go) continue;  // never found, or destroyed since
    Transform& tr = go->transform();
    switch (track.property) {
      case TrackProperty::Position: {
        track.Sample(t, v);
        // A track without z keeps the object's own depth; rotation and scale below likewise leave
        // the axes they don't animate alone.
        tr.SetLocalPosition({v[0], v[1], track.hasZ ? v[2] : tr.localPosition().z});
        break;
      }
      case TrackProperty::Rotation: {
        track.Sample(t, v);
        Vec3 e = tr.localEulerAngles();
        e.z = v[0];
        tr.SetLocalEulerAngles(e);
        break;
      }
      case TrackProperty::Scale: {
        track.Sample(t, v);
        Vec3 sc = tr.localScale();
        tr.SetLocalScale({v[0], v[1], sc.z});
        break;
      }
      case TrackProperty::Color:
        if (SpriteRenderer* r = b.renderer.Get()) {
          track.Sample(t, v);
          r->color = {v[0], v[1], v[2], v[3]};
        }
        break;
      case TrackProperty::Sprite:
        // Pictures and on/off values can't be blended, so these tracks take a key as it stands
        // instead of sampling between keys.
        if (SpriteRenderer* r = b.renderer.Get()) r->sprite = track.KeyAt(t).sprite;
        break;
      case TrackProperty::Shown:
        if (SpriteRenderer* r = b.renderer.Get()) r->SetShown(track.KeyAt(t).value[0] != 0);
        break;
      case TrackProperty::Active:
        go->SetActive(track.KeyAt(t).value[0] != 0);
        break;
    }
  }
}

// ---- AnimationSystem --------------------------------------------------------------------------

AnimationSystem::AnimationSystem(Engine& engine) : _engine(engine) {
  _animators.reserve(256);
}

size_t AnimationSystem::animatorCount() const {
  return static_cast<size_t>(std::count_if(_animators.begin(), _animators.end(),
                                           [](Animator* a) { return a != nullptr; }));
}

// Adding an animator twice has no effect, so it is stepped once a frame.
void AnimationSystem::Add(Animator* a) {
  if (std::find(_animators.begin(), _animators.end(), a) == _animators.end())
    _animators.push_back(a);
}

void AnimationSystem::Remove(Animator* a) {
  auto it = std::find(_animators.begin(), _animators.end(), a);
  if (it == _animators.end()) return;
  // Erasing here would shift later animators down a slot, and the loop would skip one. If the
  // animator is added again in the same step it gets a new slot at the end, beyond the range being
  // walked.
  if (_stepping) {
    *it = nullptr;  // the step's loop is walking the list
    _holes = true;
  } else {
    _animators.erase(it);
  }
}

void AnimationSystem::Step(float dt) {
  (void)_engine;
  // Where no thread reads the big controllers (the web, one core), one is read a frame once the
  // first frame is drawn, those of the animators running first.
  if (AnimatorController::AnyToReadLater() && BackgroundGate::open()) {
    // Stays null when no enabled animator is waiting for its controller.
    const AnimatorController* wanted = nullptr;
    for (Animator* a : _animators)
      if (a && a->controller && !a->controller->ready()) {
        wanted = a->controller;
        break;
      }
    AnimatorController::ReadOneLater(wanted);
  }
  _stepping = true;
  // Animators enabled during the step (by a call) start stepping next frame.
  const size_t n = _animators.size();
  for (size_t i = 0; i < n; ++i) {
    // Fetched by index each round, because a call may add animators and make the vector move its
    // storage.
    Animator* a = _animators[i];
    if (a && a->_started) a->Step(dt);
  }
  _stepping = false;
  if (_holes) {
    std::erase(_animators, nullptr);
    _holes = false;
  }
}

Json Animator::DumpParameters() const {
  SettleNow();
  Json o = Json::object();
  if (!controller) return o;
  const auto& params = controller->parameters();
  for (size_t i = 0; i < params.size(); ++i) {
    // Until Prepare has run for this controller, `_values` may be empty or belong to another one,
    // so the defaults are shown instead.
    double v = (_prepared == controller && i < _values.size()) ? _values[i] : params[i].defaultValue;
    if (params[i].type == ParameterType::Number)
      o[params[i].name] = v;
    else
      o[params[i].name] = v != 0;
  }
  return o;
}

}  // namespace moffles
