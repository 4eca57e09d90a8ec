// Animation controllers: the text is read as content/animations/NAME.json would be, and what reads
// is played by an animator on a headless engine, with its tracks' targets built under it and its
// parameters driven every frame, so odd lengths, speeds and exit times reach the state machine.
#include <cstdint>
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

constexpr size_t kMaxTargets = 16;
constexpr int kFrames = 40;

// The object at `path` below `root`, made on the way with a renderer on each.
void Build(Engine& engine, GameObject* root, const std::string& path) {
  Transform* at = &root->transform();
  size_t start = 0;
  while (start < path.size()) {
    size_t slash = path.find('/', start);
    std::string part = path.substr(start, slash == std::string::npos ? slash : slash - start);
    Transform* next = at->Find(part);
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
        a.SetFloat(p.name, static_cast<float>((frame * 7 + i) % 11) - 5.0f);
        break;
    }
    ++i;
  }
  if (frame % 13 == 5 && !c.states().empty())
    a.Play(c.states()[static_cast<size_t>(frame / 13) % c.states().size()].name);
  if (frame == 20) a.speed = 8;
  if (frame == 25) a.speed = 0;
  if (frame == 27) a.SetEnabled(false);
  if (frame == 29) {
    a.speed = 1;
    a.SetEnabled(true);
  }
}

}  // namespace

MOFFLES_JSON_MUTATOR(false)

extern "C" int LLVMFuzzerInitialize(int* argc, char*** argv) {
  fuzz::Mutator().LoadDictionary(*argc, *argv);
  return 0;
}

extern "C" int LLVMFuzzerTestOneInput(const uint8_t* data, size_t size) {
  const std::string text(reinterpret_cast<const char*>(data), size);
  std::unique_ptr<AnimatorController> controller;  // outlives the engine, as the cache's do
  try {
    controller = AnimatorController::Parse(text, "animations/fuzz.json", "fuzz");
  } catch (const ContentError&) {
    return 0;
  }

  Engine engine;
  engine.SetContentRoot(fuzz::Content().root());
  Headless headless(engine);
  GameObject* root = engine.CreateGameObject("Animated");
  root->AddComponent<SpriteRenderer>();
  std::set<std::string> paths;
  for (const AnimationClip& clip : controller->clips())
    for (const AnimationTrack& track : clip.tracks)
      if (paths.size() < kMaxTargets) paths.insert(track.path);
  for (const std::string& p : paths) Build(engine, root, p);

  auto* animator = root->AddComponent<Animator>();
  animator->SetController(controller.get());
  for (int f = 0; f < kFrames; ++f) {
    Drive(*animator, *controller, f);
    headless.Frames(1);
  }
  return 0;
}
