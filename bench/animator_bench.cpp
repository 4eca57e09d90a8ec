// 200 animators sharing one controller (six tracks, a key-frame call per pass, a flag-driven
// transition) stepping frame after frame: the time per step of the animation system and the heap
// allocations it makes (the target is none).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

// Both states play the same 0.8 s clip, Walk at 1.5 times the speed, so a pass there lasts about
// 0.53 s. An empty path means the object that carries the animator, and the other paths name its
// children, so they must match the object names the benchmark creates.
const char* kController = R"({
  "parameters": {"walking": "flag"},
  "entry": "Idle",
  "clips": {
    "Bob": {
      "length": 0.8,
      "tracks": [
        {"path": "", "property": "position",
         "keys": [{"time": 0, "value": [0, 0]}, {"time": 0.4, "value": [0, 0.2]},
                  {"time": 0.8, "value": [0, 0]}]},
        {"path": "Body", "property": "scale",
         "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.4, "value": [1.05, 0.95]},
                  {"time": 0.8, "value": [1, 1]}]},
        {"path": "Body/LeftArm", "property": "rotation",
         "keys": [{"time": 0, "value": -10}, {"time": 0.4, "value": 10}, {"time": 0.8, "value": -10}]},
        {"path": "Body/RightArm", "property": "rotation",
         "keys": [{"time": 0, "value": 10}, {"time": 0.4, "value": -10}, {"time": 0.8, "value": 10}]},
        {"path": "Body", "property": "color",
         "keys": [{"time": 0, "value": "#FFFFFF"}, {"time": 0.8, "value": "#FFE0E0"}]},
        {"path": "Body", "property": "sprite",
         "keys": [{"time": 0, "value": "anim/a"}, {"time": 0.6, "value": "anim/b"},
                  {"time": 0.7, "value": "anim/a"}]}
      ],
      "events": [{"time": 0.4, "call": "Footstep", "argument": 1}]
    }
  },
  "states": {
    "Idle": {"clip": "Bob", "transitions": [{"to": "Walk", "when": [{"flag": "walking"}]}]},
    "Walk": {"clip": "Bob", "speed": 1.5,
             "transitions": [{"to": "Idle", "when": [{"flag": "walking", "is": false}]}]}
  }
})";

// Receives the clip's event. The text given to `Method` has to equal the controller's "call"
// value, as the two are joined by name. The event's argument is 1, so the sum in `steps` is also
// the number of calls.
class Feet : public Component {
 public:
  int steps = 0;
  void Footstep(int n) { steps += n; }
  static void Describe(TypeInfo<Feet>& t) { t.Method("Footstep", &Feet::Footstep); }
};
MOFFLES_COMPONENT(Feet);

void BM_Animators200(benchmark::State& state) {
  // Read before the engine exists, so the set-up figure covers the engine, the parsing and all the
  // objects.
  const long atSetup = moffles::bench::Allocations();
  Engine engine;
  engine.SetContentRoot(MOFFLES_SOURCE_DIR "/tests/fixtures");
  auto controller = AnimatorController::Parse(kController, "bench", "Bench");
  std::vector<Animator*> animators;
  std::vector<Feet*> feet;
  for (int i = 0; i < 200; ++i) {
    GameObject* go = engine.CreateGameObject("Moffle" + std::to_string(i));
    // The tree repeats the track paths: Body under the root, both arms under Body. A renamed child
    // would leave its track without a target, and the benchmark would measure less work.
    GameObject* body = engine.CreateGameObject("Body", &go->transform());
    engine.CreateGameObject("LeftArm", &body->transform());
    engine.CreateGameObject("RightArm", &body->transform());
    // The color and sprite tracks address Body, so the renderer sits there and not on the root.
    body->AddComponent<SpriteRenderer>();
    feet.push_back(go->AddComponent<Feet>());
    Animator* a = go->AddComponent<Animator>();
    a->SetController(controller.get());
    animators.push_back(a);
  }
  const float dt = 1.0f / 60;
  // One whole engine step outside the timed loop takes the one-time work of the first frame, which
  // would otherwise count as allocations of the steady state.
  engine.Step(dt);  // Start: bindings, entry states
  // Shows the counter is live: setting up does allocate.
  state.counters["setup_allocations"] = static_cast<double>(moffles::bench::Allocations() - atSetup);
  long frame = 0;
  long allocations = 0, frames = 0;
  for (auto _ : state) {
    // Half of them change state now and then, so transitions are part of the work.
    if (++frame % 90 == 0)
      for (size_t i = 0; i < animators.size(); i += 2)
        animators[i]->SetBool("walking", (frame / 90) % 2 == 1);
    // The count is taken after the flags are set, so allocations made by `SetBool` stay out of the
    // figure, though their time is in it.
    long before = moffles::bench::Allocations();
    // Steps the animation system alone; physics, input and the other systems would blur the time.
    engine.animation().Step(dt);
    allocations += moffles::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocations_per_frame"] =
      benchmark::Counter(static_cast<double>(allocations) / static_cast<double>(frames));
  state.counters["animators"] = static_cast<double>(engine.animation().animatorCount());
  // Shows that the events really fire. With one call per 0.8 s pass, which is 48 frames, 200 idle
  // animators give about 4.2 calls per frame; walking ones raise that.
  long calls = 0;
  for (Feet* f : feet) calls += f->steps;
  state.counters["calls_per_frame"] = static_cast<double>(calls) / static_cast<double>(frames);
}
BENCHMARK(BM_Animators200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(10)
    ->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
