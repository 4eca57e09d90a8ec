// A steady frame of the platform on a synthetic scene: 500 objects, 1,000 components, 200
// colliders (triggers with bodies, some overlapping), 40 animators, 40 running routines, a finger
// moving over it all. Reports the median frame time and the heap allocations per steady frame.
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"
#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

// A little per-frame work, like the game's falling and bobbing things.
class Bobber : public Component {
 public:
  float phase = 0;
  void Update() override {
    phase += Time::deltaTime();
    Vec3 p = transform().localPosition();
    // Phase less its whole part runs from 0 to 1, so the step lies between -0.0005 and 0.0005: a
    // phase of 1.75 moves the object up by 0.00025. Over a full second the steps nearly cancel,
    // and the object stays near its place in the grid.
    p.y += 0.001f * (phase - static_cast<float>(static_cast<int>(phase)) - 0.5f);
    transform().SetLocalPosition(p);
  }
};

// The routine never finishes. It wakes about every 15th frame at 60 Hz, so on the other frames its
// cost is only that of waiting.
class Ticker : public Component {
 public:
  int ticks = 0;
  Routine Tick() {
    for (;;) {
      co_await WaitForSeconds(0.25f);
      ++ticks;
    }
  }
};

class Counter : public Component {
 public:
  int contacts = 0;
  void OnTriggerStay2D(Collider2D&) override { ++contacts; }
};

// A single state without transitions: each animator only samples one scale track on its own
// object, which keeps the animation load even from frame to frame.
const char* kController = R"({
  "parameters": {"on": "flag"},
  "entry": "Idle",
  "clips": {"Breathe": {"length": 1.0, "tracks": [
    {"path": "", "property": "scale", "keys": [{"time": 0, "value": [1, 1]}, {"time": 0.5, "value": [1.03, 0.97]}, {"time": 1, "value": [1, 1]}]}]}},
  "states": {"Idle": {"clip": "Breathe"}}
})";

void BM_SteadyFrame(benchmark::State& state) {
  Engine engine;
  Camera::Main().SetScreenSize(1920, 1080);
  auto controller = AnimatorController::Parse(kController, "bench", "Bench");
  int components = 0;
  for (int i = 0; i < 500; ++i) {
    GameObject* go = engine.CreateGameObject("Thing" + std::to_string(i));
    // A grid of 25 columns and 20 rows over x -8 to 8 and y -4.5 to 4.5. Neighbours are about 0.67
    // apart across and 0.47 up, less than the 0.9 box size, so adjoining colliders overlap. The
    // integer division `i / 25` picks the row.
    float x = -8 + 16.0f * static_cast<float>(i % 25) / 24.0f;
    float y = -4.5f + 9.0f * static_cast<float>(i / 25) / 19.0f;
    go->transform().SetPosition({x, y, 0});
    go->AddComponent<Bobber>();
    ++components;
    if (i < 200) {
      auto* box = go->AddComponent<BoxCollider2D>();
      box->size = {0.9f, 0.9f};
      // Even indices are triggers and odd ones solid. Bodies go to 1, 5, 9 and so on, 50 in all
      // and each on a solid box, so there are pairs of a body and a trigger side by side.
      box->isTrigger = i % 2 == 0;
      if (i % 4 == 1) go->AddComponent<Rigidbody2D>();
      go->AddComponent<Counter>();
      components += 2;
    } else if (i < 240) {
      go->AddComponent<SpriteRenderer>();
      go->AddComponent<Animator>()->SetController(controller.get());
      components += 2;
    } else if (i < 280) {
      auto* t = go->AddComponent<Ticker>();
      t->StartCoroutine(t->Tick());
      go->AddComponent<SpriteRenderer>();
      components += 2;
    } else {
      go->AddComponent<SpriteRenderer>();
      ++components;
    }
  }
  // Warm up: starts, first contacts, a finger put down.
  for (int i = 0; i < 30; ++i) engine.Step(1.0f / 60);
  // Pressed at the centre of the 1920 by 1080 screen set above. The ten steps that follow let the
  // press be handled before counting starts.
  engine.input().PointerDown(0, {960, 540});
  for (int i = 0; i < 10; ++i) engine.Step(1.0f / 60);

  long frames = 0, allocations = 0;
  float fx = 960;
  for (auto _ : state) {
    // The finger goes 3 pixels to the right each frame and jumps back to 400 once past 1500: from
    // 960 it reaches 1503 after 181 frames, then 400. It therefore never rests, however many
    // iterations run.
    fx = fx > 1500 ? 400 : fx + 3;
    engine.input().PointerMove(0, {fx, 540});
    // Taken after the pointer move, so only the allocations of the engine step are counted.
    long before = moffles::bench::Allocations();
    engine.Step(1.0f / 60);
    allocations += moffles::bench::Allocations() - before;
    ++frames;
  }
  state.counters["objects"] = 500;
  state.counters["components"] = components;
  state.counters["colliders"] = static_cast<double>(engine.physics().colliders().size());
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
// Each repetition builds the scene and warms it up again, outside the timed loop; the median is
// among the aggregates printed.
BENCHMARK(BM_SteadyFrame)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
