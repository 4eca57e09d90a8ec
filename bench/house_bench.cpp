// The house's own figures, on the real content: the cold start to the intro's first drawn frame,
// a room change to the new room's first drawn frame (first visit and later visits), and a steady
// frame in the entrance hall with all four Moffles animating (update only, and heap allocations).
#include <benchmark/benchmark.h>

#include <chrono>

#include "bench/support/AllocationCounter.h"
#include "game/core/GameController.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace moffles;

namespace {

const std::string kContent = MOFFLES_SOURCE_DIR "/content";

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// From nothing (no engine, no pictures, no sounds) to the intro drawn once.
void BM_ColdStartToIntroFrame(benchmark::State& state) {
  InstallRecipeLoader();
  for (auto _ : state) {
    Assets::Get().SetContentRoot("");
    auto t0 = std::chrono::steady_clock::now();
    {
      Engine engine;
      engine.SetContentRoot(kContent);
      Headless headless(engine);
      OffscreenRenderer screen(1920, 1080);
      engine.LoadScene("Init");
      while (engine.sceneName() != "Intro" && engine.frameCount() < 10) headless.Frames(1);
      screen.Render(engine);
      state.SetIterationTime(Seconds(t0));
    }
  }
}
BENCHMARK(BM_ColdStartToIntroFrame)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(5)->Repetitions(5)->ReportAggregatesOnly(true);

struct House {
  Engine engine;
  Headless headless{engine};
  OffscreenRenderer screen{1920, 1080};
  House() {
    InstallRecipeLoader();
    engine.SetContentRoot(kContent);
    engine.LoadScene("Init");
    headless.Frames(2);
  }
  // From the call that changes the room (what a door does when it has opened) to the new room's
  // first drawn frame.
  double ChangeTo(RoomName room) {
    auto t0 = std::chrono::steady_clock::now();
    GameController::Instance()->ChangeRoom(room);
    headless.Frames(1);
    screen.Render(engine);
    return Seconds(t0);
  }
};

void BM_RoomChangeFirstVisit(benchmark::State& state) {
  for (auto _ : state) {
    Assets::Get().SetContentRoot("");  // nothing of the rooms known yet
    House h;
    if (!GameController::Instance()) {
      state.SkipWithError("the content has no first scene");
      return;
    }
    h.ChangeTo(RoomName::EntranceHall);
    state.SetIterationTime(h.ChangeTo(RoomName::Kitchen));
  }
}
BENCHMARK(BM_RoomChangeFirstVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(3)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_RoomChangeLaterVisit(benchmark::State& state) {
  House h;
  if (!GameController::Instance()) {
    state.SkipWithError("the content has no first scene");
    return;
  }
  h.ChangeTo(RoomName::EntranceHall);
  h.ChangeTo(RoomName::Kitchen);
  bool hall = true;
  for (auto _ : state) {
    state.SetIterationTime(h.ChangeTo(hall ? RoomName::EntranceHall : RoomName::Kitchen));
    hall = !hall;
  }
}
BENCHMARK(BM_RoomChangeLaterVisit)->UseManualTime()->Unit(benchmark::kMillisecond)->Iterations(20)->Repetitions(5)->ReportAggregatesOnly(true);

void BM_HallSteadyFrameFourMoffles(benchmark::State& state) {
  House h;
  if (!GameController::Instance()) {
    state.SkipWithError("the content has no first scene");
    return;
  }
  GameController& gc = *GameController::Instance();
  for (int i = 0; i < kMoffleCount; ++i) gc.SetPlacementOfMoffleToRoom(static_cast<MoffleName>(i), RoomName::EntranceHall);
  h.ChangeTo(RoomName::EntranceHall);
  h.headless.Wait(2);  // let everything land and settle into idle
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    long before = moffles::bench::Allocations();
    h.engine.Step(Headless::kStep);
    allocations += moffles::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs/frame"] = frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HallSteadyFrameFourMoffles)->Unit(benchmark::kMillisecond)->Repetitions(9)->ReportAggregatesOnly(true);

}  // namespace

BENCHMARK_MAIN();
