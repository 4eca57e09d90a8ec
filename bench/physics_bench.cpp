// The contact step with a room's worth of colliders: 200 boxes and circles, turned and scaled,
// some under bodies, moving every step so contacts keep entering and exiting. Prints the median
// time per step and the heap allocations made during steady steps (there should be none).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <new>

#include "platform/Engine.h"
#include "platform/Physics2D.h"

using namespace moffles;

namespace {

// A handler on every object, so the calls are part of the cost.
class ContactCounter : public Component {
 public:
  long calls = 0;
  void OnTriggerEnter2D(Collider2D&) override { ++calls; }
  void OnTriggerStay2D(Collider2D&) override { ++calls; }
  void OnTriggerExit2D(Collider2D&) override { ++calls; }
};

struct Room {
  Engine engine;
  std::vector<GameObject*> movers;
  std::vector<Vec3> home;
  long frame = 0;

  Room() {
    // Deterministic layout over the safe area; sizes give a few dozen overlapping pairs.
    uint32_t seed = 12345;
    auto next = [&seed] {
      seed = seed * 1664525u + 1013904223u;
      return static_cast<float>(seed >> 8) / static_cast<float>(1u << 24);
    };
    int made = 0;
    while (made < 200) {
      Vec3 at{next() * 17.0f - 8.5f, next() * 9.6f - 4.8f, next() * 4};
      GameObject* go = engine.CreateGameObject("O" + std::to_string(made));
      go->transform().SetLocalPosition(at);
      go->transform().SetLocalEulerAngles({0, 0, next() * 360});
      go->AddComponent<ContactCounter>();
      bool body = made % 3 == 0;
      if (body) go->AddComponent<Rigidbody2D>();
      auto addShape = [&](GameObject* o, int i) {
        if (i % 2 == 0) {
          auto* b = o->AddComponent<BoxCollider2D>();
          b->size = {0.3f + next() * 0.5f, 0.3f + next() * 0.4f};
          b->isTrigger = i % 5 < 2;
        } else {
          auto* c = o->AddComponent<CircleCollider2D>();
          c->radius = 0.15f + next() * 0.25f;
          c->isTrigger = i % 5 < 2;
        }
      };
      addShape(go, made++);
      movers.push_back(go);
      home.push_back(at);
      // Some bodies carry a child collider (a hand, a held toy).
      if (body && made < 200 && made % 2 == 0) {
        GameObject* child = engine.CreateGameObject("C" + std::to_string(made), &go->transform());
        child->transform().SetLocalPosition({0.4f, 0, 0});
        child->transform().SetLocalScale({-1.2f, 0.8f, 1});
        child->AddComponent<ContactCounter>();
        addShape(child, made++);
      }
    }
  }

  void Move() {
    ++frame;
    for (size_t i = 0; i < movers.size(); ++i) {
      float t = static_cast<float>(frame) * 0.05f + static_cast<float>(i);
      Vec3 p = home[i];
      movers[i]->transform().SetLocalPosition(
          {p.x + 0.6f * std::sin(t), p.y + 0.4f * std::cos(t), p.z});
    }
  }
};

long g_steadyAllocations = 0;
long g_steadySteps = 0;

void BM_ContactStep200(benchmark::State& state) {
  Room room;
  for (int i = 0; i < 200; ++i) {  // warm up: every buffer reaches its working size
    room.Move();
    room.engine.physics().Step();
  }
  size_t contacts = 0;
  long before = moffles::bench::Allocations();
  long steps = 0;
  for (auto _ : state) {
    room.Move();
    room.engine.physics().Step();
    contacts += room.engine.physics().contactCount();
    ++steps;
  }
  long allocations = moffles::bench::Allocations() - before;
  g_steadyAllocations += allocations;
  g_steadySteps += steps;
  state.counters["colliders"] = static_cast<double>(room.engine.physics().colliders().size());
  state.counters["contacts"] = static_cast<double>(contacts) / static_cast<double>(steps);
  state.counters["allocs/step"] = static_cast<double>(allocations) / static_cast<double>(steps);
}
BENCHMARK(BM_ContactStep200)
    ->Unit(benchmark::kMicrosecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The queries the pointer runs every frame over the same room.
void BM_RaycastAmong200(benchmark::State& state) {
  Room room;
  room.Move();
  float x = 0;
  for (auto _ : state) {
    x = x > 1900 ? 0 : x + 37;
    benchmark::DoNotOptimize(room.engine.physics().Raycast({x, 540}));
  }
}
BENCHMARK(BM_RaycastAmong200)->Unit(benchmark::kMicrosecond);

}  // namespace

int main(int argc, char** argv) {
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  if (g_steadySteps > 0)
    std::printf(
        "contact step, 200 colliders: %ld heap allocations in %ld steady steps (target 0)\n",
        g_steadyAllocations, g_steadySteps);
  return 0;
}
