// Peak resident memory of the house after a tour of every room at 1920×1080: the whole game in
// this process, each room entered through a door (foreseen while the door opens), settled and
// drawn for a second, with every picture it shows rasterized. And the longest single frame of the
// tour (updated and drawn), room changes included: the stall a child would see.
// Prints its own figures, one `name value unit` a line.
#include <sys/resource.h>

#include <chrono>

#include <cstdio>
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

}  // namespace

int main() {
  TuneAllocator();  // as the game does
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
  engine.LoadScene("Init");
  headless.Frames(2);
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
  const SvgTextureCache& textures = screen.drawer().textures();
  std::printf("memory/textures_after_tour %.1f MB\n", static_cast<double>(textures.textureBytes()) / 1048576.0);
  std::printf("memory/textures_let_go_on_tour %ld textures\n", textures.evictions());
  return 0;
}
