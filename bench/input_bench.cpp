// Pointer frames: ten fingers dragging over a room's worth of colliders under an interface
// canvas. Prints the time per frame and the heap allocations per steady frame (meant to be 0).
#include <benchmark/benchmark.h>

#include "bench/support/AllocationCounter.h"

#include <atomic>
#include <cstdlib>
#include <new>

#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

class Draggable : public Component,
                  public IBeginDragHandler,
                  public IDragHandler,
                  public IEndDragHandler,
                  public IPointerEnterHandler,
                  public IPointerExitHandler {
 public:
  int events = 0;
  void OnBeginDrag(PointerEventData&) override { ++events; }
  void OnDrag(PointerEventData& d) override {
    ++events;
    // Moves the object that carries the collider, so the layout under the fingers changes as the
    // drag goes on.
    transform().SetPosition(Vec3(d.worldPosition, -1));
  }
  void OnEndDrag(PointerEventData&) override { ++events; }
  void OnPointerEnter(PointerEventData&) override { ++events; }
  void OnPointerExit(PointerEventData&) override { ++events; }
};

// Both benchmarks build one. The constructor puts ten fingers down and steps once; nothing here
// lifts them, so Frame continues the same presses.
struct Room {
  Engine engine;
  std::vector<Vec2> fingers;

  Room(int colliders, int elements) {
    Camera::Main().SetScreenSize(1920, 1080);
    for (int i = 0; i < colliders; ++i) {
      GameObject* go = engine.CreateGameObject("Thing");
      // Integer division gives rows of 20: i = 25 is column 5, row 1, at (-4, -3.6). Columns are
      // 0.8 apart, so the 0.9 wide boxes overlap their neighbours.
      go->transform().SetPosition({-8 + 16.0f * (i % 20) / 20, -4.5f + 9.0f * (i / 20) / 10, 0});
      go->AddComponent<BoxCollider2D>()->size = {0.9f, 0.9f};
      go->AddComponent<SpriteRenderer>()->sortingOrder = i;
      go->AddComponent<Draggable>();
    }
    GameObject* canvas = engine.CreateGameObject("UI");
    canvas->AddComponent<Canvas>();
    for (int i = 0; i < elements; ++i) {
      GameObject* go = engine.CreateGameObject("Button", &canvas->transform());
      auto* rt = go->AddComponent<RectTransform>();
      rt->anchorMin = rt->anchorMax = {0, 1};
      // Rows of 19, 100 apart, going down from the top left anchor; element 20 lands at (160,
      // -160).
      rt->anchoredPosition = {60.0f + 100 * (i % 19), -60.0f - 100 * (i / 19)};
      rt->sizeDelta = {80, 80};
      go->AddComponent<Image>();
    }
    for (int f = 0; f < 10; ++f) {
      fingers.push_back({200.0f + 150 * f, 700});
      engine.input().PointerDown(f, fingers.back());
    }
    engine.Step(1.0f / 60);
  }

  void Frame(int n) {
    for (int f = 0; f < 10; ++f) {
      // The offset is taken from the starting point, not added up, so a finger never drifts: x
      // stays within -60 to 57 and y within -30 to 28. Adding f puts the fingers at different
      // phases.
      Vec2 p = fingers[static_cast<size_t>(f)] +
               Vec2{3.0f * ((n + f) % 40 - 20), 2.0f * ((n * 3 + f) % 30 - 15)};
      engine.input().PointerMove(f, p);
    }
    engine.Step(1.0f / 60);
  }
};

void BM_TenFingersDragging(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  int n = 0;
  for (int i = 0; i < 200; ++i) room.Frame(n++);  // warm the buffers
  // Read after the warm-up, so building the room and growing its buffers stay out of the count.
  long before = moffles::bench::Allocations();
  long frames = 0;
  for (auto _ : state) {
    room.Frame(n++);
    ++frames;
  }
  state.counters["allocs/frame"] =
      static_cast<double>(moffles::bench::Allocations() - before) / static_cast<double>(frames);
}
// Colliders, then interface elements. The canvas exists even with 0, so the last two runs differ
// only by the 40 images.
BENCHMARK(BM_TenFingersDragging)->Args({20, 0})->Args({200, 0})->Args({200, 40});

void BM_HitTest(benchmark::State& state) {
  Room room(static_cast<int>(state.range(0)), static_cast<int>(state.range(1)));
  float x = 0;
  for (auto _ : state) {
    // Sweeps 7 pixels a query up to 1904, then restarts at 0, staying inside the 1920 wide screen.
    x = x > 1900 ? 0 : x + 7;
    benchmark::DoNotOptimize(room.engine.input().HitTest({x, 600}));
  }
}
BENCHMARK(BM_HitTest)->Args({200, 0})->Args({200, 40});

}  // namespace

BENCHMARK_MAIN();
