// Peak resident memory of the house after a tour of every room at 1920×1080: the whole game in
// this process, each room entered through a door (foreseen while the door opens), settled and
// drawn for a second, with every picture it shows rasterized. And the longest single frame of the
// tour (updated and drawn), room changes included: the stall a child would see.
// Prints its own figures, one `name value unit` a line; on standard error where in the tour the
// resident memory was highest, and with MOFFLES_MEMORY_TIMELINE set the most of each part of it.
#include <sys/resource.h>
#include <unistd.h>

#include <algorithm>
#include <atomic>
#include <chrono>
#include <cstdio>
#include <fstream>
#include <mutex>
#include <cstdlib>
#include <filesystem>
#include <string>
#include <thread>

#include "game/core/Enumerations.h"
#include "game/core/GameController.h"
#include "platform/AnimatorController.h"
#include "platform/Engine.h"
#include "platform/Memory.h"
#include "platform/StartUp.h"
#include "platform/Synth.h"
#include "platform/TypeRegistry.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SdlRenderer.h"
#include "platform/sdl/SvgTextureCache.h"

using namespace moffles;

namespace {

double PeakMegabytes() {
  rusage u{};
  getrusage(RUSAGE_SELF, &u);
  return static_cast<double>(u.ru_maxrss) / 1024.0;  // kilobytes on Linux
}

// The resident memory now, in megabytes (0 where /proc is not there).
double ResidentMegabytes() {
  std::ifstream in("/proc/self/statm");
  long pages = 0, resident = 0;
  in >> pages >> resident;
  return static_cast<double>(resident) * static_cast<double>(sysconf(_SC_PAGESIZE)) / 1048576.0;
}

// Looks at the resident memory every millisecond and remembers where in the tour it was highest:
// the peak is a moment (a room's pictures being made, a start's readers), not a state.
class PeakWatch {
 public:
  PeakWatch() : _thread([this] { Run(); }) {}
  ~PeakWatch() {
    _stop = true;
    _thread.join();
  }
  void At(const std::string& where) {
    std::lock_guard<std::mutex> l(_lock);
    if (where != _where && std::getenv("MOFFLES_MEMORY_TIMELINE"))
      std::fprintf(stderr, "memory: %-28s at most %.1f MB\n", _where.c_str(), _stretch);
    if (where != _where) _stretch = 0;
    _where = where;
  }
  std::string peakWhere() {
    std::lock_guard<std::mutex> l(_lock);
    return _peakWhere;
  }
  double peak() const { return _peak; }

 private:
  void Run() {
    while (!_stop) {
      double now = ResidentMegabytes();
      {
        std::lock_guard<std::mutex> l(_lock);
        _stretch = std::max(_stretch, now);
      }
      if (now > _peak) {
        std::lock_guard<std::mutex> l(_lock);
        _peak = now;
        _peakWhere = _where;
      }
      std::this_thread::sleep_for(std::chrono::milliseconds(1));
    }
  }
  std::atomic<bool> _stop{false};
  std::atomic<double> _peak{0};
  std::mutex _lock;
  std::string _where = "starting", _peakWhere;
  double _stretch = 0;  // the most of the part of the tour under way
  std::thread _thread;
};

}  // namespace

int main() {
  PeakWatch watch;
  TuneAllocator();  // as the game does
  TuneSdlAllocator();
  const std::string content = MOFFLES_SOURCE_DIR "/content";
  InstallRecipeLoader();
  Engine engine;
  Headless headless{engine};
  OffscreenRenderer screen{1920, 1080};
  if (!screen.ok()) {
    std::fprintf(stderr, "memory: no offscreen renderer: %s\n", screen.error().c_str());
    return 1;
  }
  engine.SetContentRoot(content);
  StartPreparingInBackground(content);  // as the game starts
  watch.At("loading the first scene");
  engine.LoadScene("Init");
  headless.Frames(2);
  watch.At("the intro");
  GameController* gc = GameController::Instance();
  if (!gc) {
    std::fprintf(stderr, "memory: the content has no first scene\n");
    return 1;
  }
  // The intro drawn from its first frame on, as the game draws it, looked at for half a second.
  screen.Render(engine);
  for (int f = 0; f < 30; ++f) {
    auto t0 = std::chrono::steady_clock::now();
    headless.Frames(1);
    screen.Render(engine);
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  }
  double longest = 0;
  std::string longestWhere;
  // One frame; `before` runs in it first (the call a door makes when it has opened).
  auto frame = [&](const std::string& where, auto before) {
    watch.At(where);
    auto t0 = std::chrono::steady_clock::now();
    before();
    headless.Frames(1);
    screen.Render(engine);
    double ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - t0).count();
    if (ms > longest) {
      longest = ms;
      longestWhere = where;
    }
    // Frames come at 60 Hz, as on a screen: what is made in the background meanwhile (a door's
    // room foreseen while it opens) has the time it has in play.
    std::this_thread::sleep_until(t0 + std::chrono::microseconds(16667));
  };
  int visited = 0;
  for (int i = 0; i < kHouseRoomCount; ++i) {
    auto room = static_cast<RoomName>(i);
    if (!std::filesystem::exists(content + "/scenes/" + EnumToString(room) + ".json")) continue;
    // Through a door: it foresees the room, and the frames go on while it opens.
    const std::string name = EnumToString(room);
    gc->ForeseeRoom(room);
    for (int f = 0; f < 29; ++f) frame("on the way to " + name, [] {});
    frame("arriving in " + name, [&] { gc->ChangeRoom(room); });
    for (int f = 1; f < 60; ++f) frame("in " + name, [] {});
    ++visited;
  }
  std::printf("memory/rooms_toured %d rooms\n", visited);
  std::printf("memory/longest_tour_frame %.1f ms\n", longest);
  std::fprintf(stderr, "memory: the longest frame of the tour: %s\n", longestWhere.c_str());
  std::printf("memory/peak_rss_after_tour %.1f MB\n", PeakMegabytes());
  std::fprintf(stderr, "memory: resident at most %.1f MB (sampled), %s; %.1f MB at the end\n",
               watch.peak(), watch.peakWhere().c_str(), ResidentMegabytes());
  const SvgTextureCache& textures = screen.drawer().textures();
  std::printf("memory/textures_after_tour %.1f MB\n", static_cast<double>(textures.textureBytes()) / 1048576.0);
  std::printf("memory/textures_let_go_on_tour %ld textures\n", textures.evictions());
  return 0;
}
