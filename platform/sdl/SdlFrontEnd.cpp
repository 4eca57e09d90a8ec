/*
 * Opens the game's window and drives its frames. Open() brings up video, window, renderer, drawer
 * and sound in that order and hooks the drawer into the engine; the destructor also copes with an
 * Open() that stopped half way. Run() repeats Tick(), which measures real time for Frame(): a
 * frame drains SDL's queue through SdlInput into Deliver(), steps the engine, presents and pumps
 * the sound. Pause and quit are kept as flags that Frame() reads once the queue is empty. Open()
 * has to succeed before a frame runs, since the drawer is used unchecked.
 */
#include "platform/sdl/SdlFrontEnd.h"

#include <algorithm>
#include <cstring>

#include "platform/Application.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rendering.h"

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace moffles {

namespace {

// Open() compares the result with "macOS" to choose an opener, so the spelling here and there must
// agree.
std::string PlatformName() {
  std::string p = SDL_GetPlatform();
  if (p == "Mac OS X") return "macOS";
  if (p == "Emscripten") return "WebGL";
  return p;  // "Linux", "Windows", "Android", "iOS"
}

bool IsMobile() {
  std::string p = SDL_GetPlatform();
  return p == "Android" || p == "iOS";
}

}  // namespace

SdlFrontEnd::SdlFrontEnd(Engine& engine) : _engine(engine) {}

SdlFrontEnd::~SdlFrontEnd() {
  if (_audio.isOpen()) {
    _audio.Close();
    _engine.audio().SetDeviceDriven(false);  // the engine's own clock takes over again
  }
  // The hook captures this front end, so it goes before the drawer it calls; the drawer goes
  // before the renderer its textures belong to.
  if (_engine.render) _engine.render = nullptr;
  _drawer.reset();
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_window) SDL_DestroyWindow(_window);
  if (_videoStarted) SDL_QuitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS);
}

bool SdlFrontEnd::Open(const Options& options) {
  // Hints first: they are read when the subsystems start.
  SDL_SetHint(SDL_HINT_ANDROID_TRAP_BACK_BUTTON, "1");
  SDL_SetHint(SDL_HINT_ORIENTATIONS, "LandscapeLeft LandscapeRight");
  // A mouse must stay a mouse, not a second finger.
  SDL_SetHint(SDL_HINT_MOUSE_TOUCH_EVENTS, "0");
  SDL_SetHint(SDL_HINT_RENDER_SCALE_QUALITY, "linear");
  SDL_SetHint(SDL_HINT_WINDOWS_DPI_AWARENESS, "permonitorv2");
  if (SDL_InitSubSystem(SDL_INIT_VIDEO | SDL_INIT_EVENTS) != 0) {
    _error = std::string("cannot start the display: ") + SDL_GetError();
    return false;
  }
  _videoStarted = true;

  Uint32 flags = SDL_WINDOW_RESIZABLE | SDL_WINDOW_ALLOW_HIGHDPI;
  if (options.fullscreen || IsMobile()) flags |= SDL_WINDOW_FULLSCREEN_DESKTOP;
  _window = SDL_CreateWindow(options.title.c_str(), SDL_WINDOWPOS_CENTERED, SDL_WINDOWPOS_CENTERED,
                             options.width, options.height, flags);
  if (!_window) {
    _error = std::string("cannot open a window: ") + SDL_GetError();
    return false;
  }
  _renderer = SDL_CreateRenderer(
      _window, -1,
      SDL_RENDERER_ACCELERATED | SDL_RENDERER_PRESENTVSYNC | SDL_RENDERER_TARGETTEXTURE);
  // Without an accelerated renderer the software one is tried; Open() gives up when both fail.
  if (!_renderer) _renderer = SDL_CreateRenderer(_window, -1, SDL_RENDERER_SOFTWARE);
  if (!_renderer) {
    _error = std::string("cannot draw in the window: ") + SDL_GetError();
    return false;
  }
  _drawer = std::make_unique<SdlRenderer>(_renderer);
  _engine.render = [this] { _drawer->Render(_engine); };

  Application& app = _engine.application();
  app.platformName = PlatformName();
  std::string platform = app.platformName;
  // Captures a copy of the name and not this object, so the opener does not depend on the front
  // end's lifetime.
  app.opener = [platform](const std::string& address) {
    // Desktops run the system's opener directly with the address as its one argument.
    if (platform == "Linux") return RunOpener("xdg-open", address);
    if (platform == "macOS") return RunOpener("open", address);
    return SDL_OpenURL(address.c_str()) == 0;
  };
  UpdateSizes();

  if (options.audio) {
    AudioMixer& mixer = _engine.audio();
    // A missing sound card does not fail Open(); the mixer is just not switched to device-driven.
    // The callback holds a reference to the mixer, so the device must be closed before the engine
    // goes.
    if (_audio.Open([&mixer](float* out, int frames) { mixer.Render(out, frames); })) {
      mixer.SetOutputRate(_audio.sampleRate());
      mixer.SetDeviceDriven(true);
    }
  }
  _lastCounter = SDL_GetPerformanceCounter();
  return true;
}

void SdlFrontEnd::UpdateSizes() {
  int pw = 0, ph = 0, ww = 0, wh = 0;
  SDL_GetRendererOutputSize(_renderer, &pw, &ph);
  SDL_GetWindowSize(_window, &ww, &wh);
  _input.SetSizes(pw, ph, ww, wh);
  Camera::Main().SetScreenSize(pw, ph);
  // The drag threshold is a distance on the glass: the display's dots per inch, counted in
  // drawable pixels (a high-DPI window has more of them than points).
  float ddpi = 0;
  int display = SDL_GetWindowDisplayIndex(_window);
  if (display < 0 || SDL_GetDisplayDPI(display, &ddpi, nullptr, nullptr) != 0 || ddpi <= 0)
    ddpi = 96;
  // For a window 1280 points wide with 2560 drawable pixels, a display of 96 dpi counts as 96 *
  // 2560 / 1280 = 192.
  _engine.input().dpi = ddpi * static_cast<float>(pw) / static_cast<float>(std::max(1, ww));
}

void SdlFrontEnd::SetPaused(bool paused) {
  if (paused == _paused) return;
  _paused = paused;
  _audio.SetPaused(paused);
  _engine.SetPaused(paused);
}

void SdlFrontEnd::Deliver(const InputEvent& e) {
  using K = InputEvent::Kind;
  PointerSystem& pointers = _engine.input();
  switch (e.kind) {
    case K::PointerDown:
      pointers.PointerDown(e.pointer, e.screen);
      break;
    case K::PointerMove:
      pointers.PointerMove(e.pointer, e.screen);
      break;
    case K::PointerUp:
      pointers.PointerUp(e.pointer, e.screen);
      break;
    case K::PointerCancel:
      pointers.PointerCancel(e.pointer);
      break;
    case K::Key:
      pointers.KeyDown(e.key);
      break;
    case K::Pause:
      SetPaused(true);
      break;
    case K::Resume:
      SetPaused(false);
      break;
    case K::Resize:
      UpdateSizes();
      break;
    case K::RenderReset:
      _drawer->ReleaseTextures();
      break;
    case K::Quit:
      _quit = true;
      break;
  }
}

void SdlFrontEnd::PumpEvents() {
  SDL_Event e;
  while (SDL_PollEvent(&e)) {
    // Each SDL event is delivered before the next is translated, so a resize already sets the
    // scale for positions later in the queue.
    _events.clear();
    _input.Translate(e, _events);
    for (const InputEvent& ie : _events) Deliver(ie);
  }
}

bool SdlFrontEnd::Frame(float dt) {
  PumpEvents();
  if (_quit || _engine.application().quitRequested()) return false;
  // Still true, so the loop lives on and can receive the resume event.
  if (_paused) return true;
  // A stall of 0.2 s steps the game by 0.05 s: it falls behind real time rather than making one
  // big jump.
  _engine.Step(std::clamp(dt, 0.0f, kMaxFrameTime));
  SDL_RenderPresent(_renderer);
  // In a browser the sound of this frame is mixed here, right after the step that started it.
  _audio.Pump();
  return !_engine.application().quitRequested();
}

bool SdlFrontEnd::Tick() {
  Uint64 now = SDL_GetPerformanceCounter();
  float dt =
      static_cast<float>(now - _lastCounter) / static_cast<float>(SDL_GetPerformanceFrequency());
  _lastCounter = now;
  bool go = Frame(dt);
#ifndef __EMSCRIPTEN__
  // In the background nothing is drawn: sleep until something happens.
  if (go && _paused) {
    // With a null event SDL leaves what arrives in the queue for the next PumpEvents(). The
    // counter is then reset so the time asleep does not enter the next step.
    SDL_WaitEventTimeout(nullptr, 100);
    _lastCounter = SDL_GetPerformanceCounter();
  }
#endif
  return go;
}

void SdlFrontEnd::Run() {
  _lastCounter = SDL_GetPerformanceCounter();
#ifdef __EMSCRIPTEN__
  // The 0 lets the browser's animation frames set the pace; the 1 makes this call not return, so
  // code after Run() is not reached there.
  emscripten_set_main_loop_arg(
      [](void* self) {
        if (!static_cast<SdlFrontEnd*>(self)->Tick()) emscripten_cancel_main_loop();
      },
      this, 0, 1);
#else
  while (Tick()) {
  }
#endif
}

}  // namespace moffles
