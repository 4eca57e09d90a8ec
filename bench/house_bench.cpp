// The house's own figures, on the real content: the cold start to the intro's first drawn frame
// (and its phases, one by one in this process), a room change from the door's `DoorHasOpen` to
// the new room's first drawn frame (a first visit of every room there is, and later visits, each
// split into the update and the software draw at 1920×1080), and a steady frame in the entrance
// hall with all four Moffles animating (update only, and heap allocations).
#include <benchmark/benchmark.h>
#include <fcntl.h>
#include <spawn.h>
#include <sys/stat.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdlib>
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <thread>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "game/core/GameController.h"
#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Memory.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenRenderer.h"

extern char** environ;

using namespace moffles;

namespace {

const std::string kContent = MOFFLES_SOURCE_DIR "/content";

double Seconds(std::chrono::steady_clock::time_point since) {
  return std::chrono::duration<double>(std::chrono::steady_clock::now() - since).count();
}

// From nothing to the intro drawn once: a fresh `moffles --headless` process that loads the first
// scene, goes to the intro and draws one frame, written as PNG into a pipe. The figure ends when
// the picture's first bytes come out of the pipe (the frame drawn and compressed); `exit_ms` is
// the whole life of the process, its shutting down included.
void BM_ColdStartToIntroFrame(benchmark::State& state) {
  char dir[] = "/tmp/moffles-cold-XXXXXX";
  if (!mkdtemp(dir)) {
    state.SkipWithError("no temporary folder");
    return;
  }
  const std::string fifo = std::string(dir) + "/frame.png";
  if (mkfifo(fifo.c_str(), 0600) != 0) {
    state.SkipWithError("no pipe");
    return;
  }
  double whole = 0;
  for (auto _ : state) {
    auto t0 = std::chrono::steady_clock::now();
    std::string bin = MOFFLES_BINARY;
    std::vector<std::string> args{bin, "--headless", "--seconds", "0.02", "--screenshot", fifo};
    std::vector<char*> argv;
    for (auto& a : args) argv.push_back(a.data());
    argv.push_back(nullptr);
    pid_t pid;
    if (posix_spawn(&pid, bin.c_str(), nullptr, nullptr, argv.data(), environ) != 0) {
      state.SkipWithError("moffles did not start");
      break;
    }
    double drawn = -1;
    int fd = open(fifo.c_str(), O_RDONLY);  // waits for the writer
    char buf[65536];
    for (ssize_t n; fd >= 0 && (n = read(fd, buf, sizeof buf)) > 0;)
      if (drawn < 0) drawn = Seconds(t0);
    if (fd >= 0) close(fd);
    int status = 0;
    if (waitpid(pid, &status, 0) < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0 || drawn < 0) {
      state.SkipWithError("moffles did not draw its first frame");
      break;
    }
    whole += Seconds(t0);
    state.SetIterationTime(drawn);
  }
  unlink(fifo.c_str());
  rmdir(dir);
  state.counters["exit_ms"] = whole * 1e3 / static_cast<double>(std::max<int64_t>(1, state.iterations()));
}
BENCHMARK(BM_ColdStartToIntroFrame)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The phases of a cold start, each on its own in this process.

std::string ReadText(const std::string& file) {
  std::ifstream in(file, std::ios::binary);
  std::stringstream ss;
  ss << in.rdbuf();
  return ss.str();
}

// The four Moffles' animation controllers (about 1.6 MB of JSON) read from their text.
void BM_ColdStartPhaseMoffleControllers(benchmark::State& state) {
  Assets::Get().SetContentRoot(kContent);
  std::vector<std::pair<std::string, std::string>> files;
  for (const char* name : {"MoffleDombi", "MoffleBimmel", "MoffleTivra", "MoffleZibba"}) {
    std::string file = kContent + "/animations/" + name + ".json";
    files.emplace_back(name, ReadText(file));
  }
  double json = 0;
  for (auto _ : state) {
    auto read = std::chrono::steady_clock::now();
    for (auto& [name, text] : files)
      benchmark::DoNotOptimize(AnimatorController::Parse(text, name, name));
    state.SetIterationTime(Seconds(read));
    // What the general JSON reader alone takes for the same text, beside it.
    auto t0 = std::chrono::steady_clock::now();
    for (auto& [name, text] : files) benchmark::DoNotOptimize(Json::parse(text));
    json += Seconds(t0);
  }
  state.counters["json_only_ms"] = json * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartPhaseMoffleControllers)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// Every sound recipe made on every core, as the synchronous start-up did.
void BM_ColdStartPhaseAllRecipes(benchmark::State& state) {
  for (auto _ : state) benchmark::DoNotOptimize(PrerenderRecipes(kContent));
}
BENCHMARK(BM_ColdStartPhaseAllRecipes)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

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
  // A door opening onto `room`, as in play: the game foresees the room, and the frames of the
  // current one go on (updated and drawn) until the door calls `DoorHasOpen`, 0.48 s in (the
  // stairs take 0.92 s; the intro is looked at for longer than that before the tap into the hall).
  static constexpr float kDoorOpening = 0.48f;
  void OpenDoorOnto(RoomName room) {
    GameController::Instance()->ForeseeRoom(room);
    for (int i = 0; i < static_cast<int>(kDoorOpening / Headless::kStep); ++i) {
      // At 60 Hz, as on a screen: the foresight has the door's time, as in play.
      auto t0 = std::chrono::steady_clock::now();
      headless.Frames(1);
      screen.Render(engine);
      std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
    }
  }
  // From the call that changes the room (what a door does when it has opened) to the new room's
  // first drawn frame, after the door's opening. `update` and `draw` gather the two parts.
  double update = 0, draw = 0;
  double ChangeTo(RoomName room) {
    OpenDoorOnto(room);
    auto t0 = std::chrono::steady_clock::now();
    GameController::Instance()->ChangeRoom(room);
    headless.Frames(1);
    auto t1 = std::chrono::steady_clock::now();
    screen.Render(engine);
    double all = Seconds(t0), drawn = Seconds(t1);
    update += all - drawn;
    draw += drawn;
    return all;
  }
  void Report(benchmark::State& state, double changes) {
    state.counters["update_ms"] = update * 1e3 / changes;
    state.counters["draw_ms"] = draw * 1e3 / changes;
  }
};

bool SceneExists(RoomName room) {
  return std::filesystem::exists(kContent + "/scenes/" + ToText(room) + ".json");
}

// The hall is entered from the intro, every other room from the hall (one door away or not: the
// figure is the new room's own work).
void BM_RoomChangeFirstVisit(benchmark::State& state, RoomName room) {
  double update = 0, draw = 0;
  for (auto _ : state) {
    House h;  // a fresh renderer: no picture of the rooms rasterized yet
    if (!GameController::Instance()) {
      state.SkipWithError("the content has no first scene");
      return;
    }
    if (room != RoomName::EntranceHall) h.ChangeTo(RoomName::EntranceHall);
    h.update = h.draw = 0;
    state.SetIterationTime(h.ChangeTo(room));
    update += h.update;
    draw += h.draw;
  }
  state.counters["update_ms"] = update * 1e3 / static_cast<double>(state.iterations());
  state.counters["draw_ms"] = draw * 1e3 / static_cast<double>(state.iterations());
}

void BM_RoomChangeLaterVisit(benchmark::State& state) {
  House h;
  if (!GameController::Instance()) {
    state.SkipWithError("the content has no first scene");
    return;
  }
  h.ChangeTo(RoomName::EntranceHall);
  h.ChangeTo(RoomName::Kitchen);
  h.update = h.draw = 0;
  bool hall = true;
  for (auto _ : state) {
    state.SetIterationTime(h.ChangeTo(hall ? RoomName::EntranceHall : RoomName::Kitchen));
    hall = !hall;
  }
  h.Report(state, static_cast<double>(state.iterations()));
}
BENCHMARK(BM_RoomChangeLaterVisit)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(20)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The hall with all four Moffles in it, everything landed and idle. False (and the benchmark
// skipped) when the content has no first scene.
bool SettleHallWithFourMoffles(House& h, benchmark::State& state) {
  if (!GameController::Instance()) {
    state.SkipWithError("the content has no first scene");
    return false;
  }
  GameController& gc = *GameController::Instance();
  for (int i = 0; i < kMoffleCount; ++i)
    gc.SetPlacementOfMoffleToRoom(static_cast<MoffleName>(i), RoomName::EntranceHall);
  h.ChangeTo(RoomName::EntranceHall);
  h.headless.Wait(2);
  return true;
}

void BM_HallSteadyFrameFourMoffles(benchmark::State& state) {
  House h;
  if (!SettleHallWithFourMoffles(h, state)) return;
  long frames = 0, allocations = 0;
  for (auto _ : state) {
    long before = moffles::bench::Allocations();
    h.engine.Step(Headless::kStep);
    allocations += moffles::bench::Allocations() - before;
    ++frames;
  }
  state.counters["allocs/frame"] =
      frames ? static_cast<double>(allocations) / static_cast<double>(frames) : 0;
}
BENCHMARK(BM_HallSteadyFrameFourMoffles)
    ->Unit(benchmark::kMillisecond)
    ->Repetitions(9)
    ->ReportAggregatesOnly(true);

// The same steady hall drawn: every picture cached, the software renderer at 1920×1080 (on a phone
// or a desktop the accelerated renderer draws it).
void BM_HallSteadyFrameDraw(benchmark::State& state) {
  House h;
  if (!SettleHallWithFourMoffles(h, state)) return;
  h.screen.Render(h.engine);  // every picture of the hall made
  for (auto _ : state) {
    h.engine.Step(Headless::kStep);
    auto t0 = std::chrono::steady_clock::now();
    h.screen.Render(h.engine);
    state.SetIterationTime(Seconds(t0));
  }
}
BENCHMARK(BM_HallSteadyFrameDraw)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(30)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

// The intro's first frame drawn by a fresh renderer (every picture rasterized), and written as PNG.
void BM_ColdStartPhaseIntroDraw(benchmark::State& state) {
  Engine engine;
  Headless headless{engine};
  InstallRecipeLoader();
  engine.SetContentRoot(kContent);
  engine.LoadScene("Init");
  headless.Frames(2);
  double png = 0;
  for (auto _ : state) {
    OffscreenRenderer screen{1920, 1080};
    auto t0 = std::chrono::steady_clock::now();
    screen.Render(engine);
    state.SetIterationTime(Seconds(t0));
    auto t1 = std::chrono::steady_clock::now();
    screen.SavePng("/dev/null");
    png += Seconds(t1);
  }
  state.counters["png_ms"] = png * 1e3 / static_cast<double>(state.iterations());
}
BENCHMARK(BM_ColdStartPhaseIntroDraw)
    ->UseManualTime()
    ->Unit(benchmark::kMillisecond)
    ->Iterations(3)
    ->Repetitions(5)
    ->ReportAggregatesOnly(true);

}  // namespace

int main(int argc, char** argv) {
  TuneAllocator();  // as the game does
  // A first visit of every room the content has.
  for (int i = 0; i < kHouseRoomCount; ++i) {
    RoomName room = static_cast<RoomName>(i);
    if (!SceneExists(room)) continue;
    benchmark::RegisterBenchmark(("BM_RoomChangeFirstVisit/" + ToText(room)).c_str(),
                                 BM_RoomChangeFirstVisit, room)
        ->UseManualTime()
        ->Unit(benchmark::kMillisecond)
        ->Iterations(3)
        ->Repetitions(5)
        ->ReportAggregatesOnly(true);
  }
  benchmark::Initialize(&argc, argv);
  if (benchmark::ReportUnrecognizedArguments(argc, argv)) return 1;
  benchmark::RunSpecifiedBenchmarks();
  benchmark::Shutdown();
  return 0;
}
