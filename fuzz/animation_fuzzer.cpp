// Animation controllers: the text is read as content/animations/NAME.json would be, and what reads
// is played by an animator on a headless engine, with its tracks' targets built under it and its
// parameters driven every frame, so odd lengths, speeds and exit times reach the state machine.
#include <cstdint>
#include <cstring>
#include <memory>
#include <set>
#include <string>

#include "fuzz/FuzzContent.h"
#include "fuzz/JsonMutator.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

// Limits distinct track paths, not objects: a single path of many segments still builds an object
// for each of them.
constexpr size_t kMaxTargets = 16;
// Must stay above 29, the last frame Drive treats specially, or the animator is never turned back
// on. At 40 the jumps to a state fall on frames 5, 18 and 31.
constexpr int kFrames = 40;

// The object at `path` below `root`, made on the way with a renderer on each.
void Build(Engine& engine, GameObject* root, const std::string& path) {
  Transform* at = &root->transform();
  size_t start = 0;
  // Walks one segment per turn. An empty path skips the loop, so the root itself is the target;
  // "a/b/" gives "a" and "b" and stops, because start has then reached the end of the text.
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
    Transform* next = at->Find(part);
    // Looked up before it is made, so paths with a common start, such as "body/arm" and
    // "body/leg", hang below one "body".
    if (!next) {
      GameObject* go = engine.CreateGameObject(part, at);
      go->AddComponent<SpriteRenderer>();
      next = &go->transform();
    }
    at = next;
    if (slash == std::string::npos) break;
    start = slash + 1;
  }
}

// Every parameter moves each frame; states are jumped to now and then, the animator is slowed,
// hurried, turned off and on.
void Drive(Animator& a, const AnimatorController& c, int frame) {
  // The parameter's position shifts its pattern, so parameters of one type don't all change in
  // step: on frame 0 the flag at position 0 is true and the one at position 1 is false.
  int i = 0;
  for (const AnimatorParameter& p : c.parameters()) {
    switch (p.type) {
      case ParameterType::Flag:
        a.SetBool(p.name, (frame + i) % 3 == 0);
        break;
      case ParameterType::Trigger:
        if ((frame + i) % 4 == 0) a.SetTrigger(p.name);
        break;
      case ParameterType::Number:
        // Runs over whole numbers from -5 to 5, so thresholds near zero are crossed both ways. For
        // position 0, frame 0 gives -5 and frame 3 gives 21 % 11 - 5 = 5.
        a.SetFloat(p.name, static_cast<float>((frame * 7 + i) % 11) - 5.0f);
        break;
    }
    ++i;
  }
  // The quotient steps through the states, 0, 1, 2 on the three jumps, wrapping when there are
  // fewer. The empty check also keeps the modulo from dividing by zero.
  if (frame % 13 == 5 && !c.states().empty())
    a.Play(c.states()[static_cast<size_t>(frame / 13) % c.states().size()].name);
  // Speed 8 holds for frames 20 to 24 and speed 0 from 25 to 28, with the animator off for the
  // last two of those. Parameters go on changing all the while, so it wakes to values set while it
  // was off.
  if (frame == 20) a.speed = 8;
  if (frame == 25) a.speed = 0;
  if (frame == 27) a.SetEnabled(false);
  if (frame == 29) {
    a.speed = 1;
    a.SetEnabled(true);
  }
}

// Compares position by position, so the same states or clips in another order count as different.
bool Same(const AnimatorController& a, const AnimatorController& b) {
  auto sameKey = [](const TrackKey& x, const TrackKey& y) {
    // Compares bytes rather than numbers: 0.0 and -0.0 differ here, while two NaNs with the same
    // bits match, which == would get the other way round.
    return std::memcmp(&x.time, &y.time, sizeof x.time) == 0 && std::memcmp(x.value, y.value, sizeof x.value) == 0 &&
           x.sprite == y.sprite;
  };
  auto sameTransitions = [](const std::vector<AnimatorTransition>& x, const std::vector<AnimatorTransition>& y) {
    if (x.size() != y.size()) return false;
    for (size_t i = 0; i < x.size(); ++i) {
      if (x[i].to != y[i].to || x[i].hasExitTime != y[i].hasExitTime || x[i].exitTime != y[i].exitTime ||
          x[i].conditions.size() != y[i].conditions.size())
        return false;
      for (size_t c = 0; c < x[i].conditions.size(); ++c) {
        const TransitionCondition &p = x[i].conditions[c], &q = y[i].conditions[c];
        if (p.kind != q.kind || p.parameter != q.parameter || p.flag != q.flag || p.threshold != q.threshold)
          return false;
      }
    }
    return true;
  };
  // The sizes must be compared before the loops below, which index b with positions taken from a.
  if (a.entryState() != b.entryState() || a.trackCount() != b.trackCount() ||
      a.parameters().size() != b.parameters().size() || a.states().size() != b.states().size() ||
      a.clips().size() != b.clips().size() || !sameTransitions(a.anyStateTransitions(), b.anyStateTransitions()))
    return false;
  for (size_t i = 0; i < a.parameters().size(); ++i) {
    const AnimatorParameter &p = a.parameters()[i], &q = b.parameters()[i];
    if (p.name != q.name || p.type != q.type || p.defaultValue != q.defaultValue) return false;
  }
  for (size_t i = 0; i < a.states().size(); ++i) {
    const AnimatorState &p = a.states()[i], &q = b.states()[i];
    if (p.name != q.name || p.clip != q.clip || p.speed != q.speed || p.loop != q.loop || p.onEnter != q.onEnter ||
        p.onExit != q.onExit || !sameTransitions(p.transitions, q.transitions))
      return false;
  }
  for (size_t i = 0; i < a.clips().size(); ++i) {
    const AnimationClip &p = a.clips()[i], &q = b.clips()[i];
    if (p.name != q.name || p.length != q.length || p.firstBinding != q.firstBinding ||
        p.tracks.size() != q.tracks.size() || p.events.size() != q.events.size())
      return false;
    for (size_t t = 0; t < p.tracks.size(); ++t) {
      const AnimationTrack &x = p.tracks[t], &y = q.tracks[t];
      if (x.path != y.path || x.property != y.property || x.hasZ != y.hasZ || x.keys.size() != y.keys.size())
        return false;
      for (size_t k = 0; k < x.keys.size(); ++k)
        if (!sameKey(x.keys[k], y.keys[k])) return false;
    }
    for (size_t e = 0; e < p.events.size(); ++e) {
      const AnimationEvent &x = p.events[e], &y = q.events[e];
      if (x.time != y.time || x.method != y.method || x.argument.present != y.argument.present ||
          x.argument.text != y.argument.text)
        return false;
    }
  }
  return true;
}

}  // namespace

// The whole input is one JSON document, so edits are not made line by line.
MOFFLES_JSON_MUTATOR(false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Mutator().LoadDictionary(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<AnimatorController> controller;  // outlives the engine, as the cache's do
  try {
    // Only a ContentError counts as a refusal; another exception type leaves this function and is
    // reported as a crash. A refusal leaves the controller null, and then the quick pass must give
    // nothing either. The quick pass may still decline text that is accepted here.
    controller = AnimatorController::ParseCarefully(text, "animations/fuzz.json", "fuzz");
  } catch (const ContentError&) {
    controller = nullptr;
  }
  // The quick pass reads nothing the careful reader refuses, and reads it the same.
  if (auto quick = AnimatorController::ParseQuickly(text, "animations/fuzz.json", "fuzz"))
    if (!controller || !Same(*quick, *controller)) __builtin_trap();
  // Refused text has been through both readers by now, so no engine is built for it.
  if (!controller) return 0;

  Engine engine;
  engine.SetContentRoot(fuzz::Content().root());
  Headless headless(engine);
  GameObject* root = engine.CreateGameObject("Animated");
  root->AddComponent<SpriteRenderer>();
  // The set drops repeats, since many clips move the same object, and the limit keeps the first
  // distinct paths in clip order.
  std::set<std::string> paths;
  for (const AnimationClip& clip : controller->clips())
    for (const AnimationTrack& track : clip.tracks)
      if (paths.size() < kMaxTargets) paths.insert(track.path);
  for (const std::string& p : paths) Build(engine, root, p);

  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller.get());
  // Parameters are set before the frame runs, so each step of the state machine sees that frame's
  // values.
  for (int f = 0; f < kFrames; ++f) {
    Drive(*animator, *controller, f);
    headless.Frames(1);
  }
  return 0;
}
