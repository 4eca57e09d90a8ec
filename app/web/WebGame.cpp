#include "app/web/WebGame.h"

#include <SDL.h>
#include <emscripten.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <string>

#include "app/GameState.h"
#include "app/Options.h"
#include "platform/Canvas.h"
#include "platform/Collider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/headless/Headless.h"
#include "platform/sdl/SdlFrontEnd.h"

namespace moffles {

namespace {

struct Running {
  Engine* engine = nullptr;
  SdlFrontEnd* frontEnd = nullptr;
  Headless* points = nullptr;  // resolves the scripted sessions' points for the page
  double lastMs = 0;
  long firstFrame = -1;  // the engine's frame count when the page was told
};
Running g_running;
std::string g_dump;

// What the page knows of the screen, in CSS pixels: the canvas's strips under a notch or a home
// bar, and how large the interface must at least be drawn for a finger (0 with a mouse).
struct PageScreen {
  ScreenInsets insets;
  float fingerScale = 0;
};
PageScreen g_screen;

// CSS pixels to the canvas's own pixels.
float DevicePixelsPerCssPixel(SDL_Window* window) {
  int pw = 1, ph = 1, ww = 1, wh = 1;
  SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
  SDL_GetWindowSize(window, &ww, &wh);
  return static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
}

void ApplyScreen() {
  if (!g_running.frontEnd) return;
  float k = DevicePixelsPerCssPixel(g_running.frontEnd->window());
  const ScreenInsets& in = g_screen.insets;
  ScreenInsets device{in.left * k, in.top * k, in.right * k, in.bottom * k};
  if (!(Camera::Main().insets() == device)) Camera::Main().SetInsets(device);
  Canvas::SetMinimumScale(g_screen.fingerScale * k);
}

void OneFrame(void*) {
  Running& r = g_running;
  double now = emscripten_get_now();
  float dt = static_cast<float>((now - r.lastMs) / 1000.0);
  r.lastMs = now;
  // Every frame: a turn or a new window size changes the pixels per CSS pixel too.
  ApplyScreen();
  bool go = r.frontEnd->Frame(dt);
  if (r.firstFrame < 0 && r.engine->frameCount() > 0) {
    r.firstFrame = r.engine->frameCount();
    SDL_RendererInfo info{};
    SDL_GetRendererInfo(SDL_GetRenderer(r.frontEnd->window()), &info);
    EM_ASM(
        {
          if (Module.onFirstFrame) Module.onFirstFrame(UTF8ToString($0), UTF8ToString($1));
        },
        r.engine->sceneName().c_str(), info.name ? info.name : "");
  }
  if (!go) emscripten_cancel_main_loop();
}

}  // namespace

int RunInBrowser(Engine& engine, const Options& o, bool& contentFailed) {
  // These live as long as the page. Not on the stack: unwinding out of main (below) hands this
  // function's frame back to the frames that follow; main's own frame, with the engine, stays.
  // The points come before the front end, which then sets the camera to the canvas's size.
  static Headless points(engine, 1920, 1080, o.seed);
  static SdlFrontEnd frontEnd(engine);
  if (!frontEnd.Open(SdlFrontEnd::Options{})) {
    std::fprintf(stderr, "moffles: cannot draw in the page: %s\n", frontEnd.error().c_str());
    return 1;
  }
  engine.LoadScene(o.scene);
  if (contentFailed) return 1;
  g_running.engine = &engine;
  g_running.frontEnd = &frontEnd;
  g_running.points = &points;
  g_running.lastMs = emscripten_get_now();
  ApplyScreen();
  // The tab's frames stop while it is hidden, but its sound would not: pause at once.
  EM_ASM({
    document.addEventListener(
        'visibilitychange', function() { Module._moffles_background(document.hidden ? 1 : 0); });
  });
  // Never returns: leaves main by an exception that the browser's side catches.
  emscripten_set_main_loop_arg(OneFrame, nullptr, 0, 1);
  return 0;
}

}  // namespace moffles

using moffles::g_running;

// The same JSON as --dump-state, for the page's script (tests and tools); null before the game
// runs.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_dump() {
  if (!g_running.engine) return nullptr;
  moffles::g_dump = moffles::DumpGameState(*g_running.engine).dump();
  return moffles::g_dump.c_str();
}

// Where a point of a scripted session is on the page, in CSS pixels: "[x, y]", or null when the
// text is no point or names nothing there.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_point(const char* point) {
  if (!g_running.points) return nullptr;
  try {
    moffles::Vec2 world = g_running.points->Resolve(moffles::Json::parse(point));
    moffles::Vec2 screen = moffles::Camera::Main().WorldToScreen(world);
    SDL_Window* window = g_running.frontEnd->window();
    int pw = 1, ph = 1, ww = 1, wh = 1;
    SDL_GetRendererOutputSize(SDL_GetRenderer(window), &pw, &ph);
    SDL_GetWindowSize(window, &ww, &wh);
    moffles::g_dump = moffles::Json::array(
                          {screen.x * static_cast<float>(ww) / static_cast<float>(std::max(1, pw)),
                           screen.y * static_cast<float>(wh) / static_cast<float>(std::max(1, ph))})
                          .dump();
    return moffles::g_dump.c_str();
  } catch (const std::exception&) {
    return nullptr;
  }
}

// The page tells the screen's shape as the browser sees it (CSS pixels): the insets of the
// canvas that the interface and the room's doors keep clear of, and the interface's least size
// for a finger in CSS pixels per reference unit. Called before the game starts and after every
// change; the values are checked, as they come from outside.
extern "C" EMSCRIPTEN_KEEPALIVE void moffles_screen(float left, float top, float right, float bottom,
                                                    float fingerScale) {
  auto sane = [](float v, float most) { return std::isfinite(v) ? std::clamp(v, 0.0f, most) : 0.0f; };
  moffles::g_screen.insets = {sane(left, 4096), sane(top, 4096), sane(right, 4096), sane(bottom, 4096)};
  moffles::g_screen.fingerScale = sane(fingerScale, 4);
  moffles::ApplyScreen();
}

// Where an object is on the page, in CSS pixels relative to the canvas: "[x, y, width, height]"
// of an interface element's rectangle, a collider's box or a sprite's picture, for the page's
// script and the browser tests; null when there is no such active object.
extern "C" EMSCRIPTEN_KEEPALIVE const char* moffles_box(const char* name) {
  if (!g_running.engine || !name) return nullptr;
  moffles::Engine& e = *g_running.engine;
  std::string path = name;
  moffles::GameObject* go = nullptr;
  if (size_t slash = path.find('/'); slash == std::string::npos) {
    go = e.Find(path);
    if (!go) go = e.FindRoot(path);
  } else if (moffles::GameObject* root = e.FindRoot(path.substr(0, slash))) {
    if (moffles::Transform* t = root->transform().Find(path.substr(slash + 1))) go = t->gameObject();
  }
  if (!go || !go->activeInHierarchy()) return nullptr;
  moffles::Rect screen;
  if (auto* rt = go->GetComponent<moffles::RectTransform>()) {
    screen = rt->ScreenRect();
  } else {
    moffles::Rect world;
    if (auto* c = go->GetComponent<moffles::Collider2D>())
      world = c->WorldAABB();
    else if (auto* r = go->GetComponent<moffles::SpriteRenderer>())
      world = r->WorldBounds();
    else
      return nullptr;
    const moffles::Camera& cam = moffles::Camera::Main();
    moffles::Vec2 a = cam.WorldToScreen({world.x, world.y + world.height});
    moffles::Vec2 b = cam.WorldToScreen({world.x + world.width, world.y});
    screen = {a.x, a.y, b.x - a.x, b.y - a.y};
  }
  float k = moffles::DevicePixelsPerCssPixel(g_running.frontEnd->window());
  moffles::g_dump =
      moffles::Json::array({screen.x / k, screen.y / k, screen.width / k, screen.height / k}).dump();
  return moffles::g_dump.c_str();
}

extern "C" EMSCRIPTEN_KEEPALIVE void moffles_background(int hidden) {
  if (!g_running.frontEnd) return;
  SDL_Event e{};
  e.type = hidden ? SDL_APP_WILLENTERBACKGROUND : SDL_APP_DIDENTERFOREGROUND;
  SDL_PushEvent(&e);
  // Going away, no frame follows to read the event: read it now (a paused frame draws nothing).
  if (hidden) g_running.frontEnd->Frame(0);
}
