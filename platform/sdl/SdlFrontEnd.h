// The real window: resizable and high-DPI on desktops, full screen and landscape on phones and
// tablets. Runs the frame loop (variable time step, at most 1/20 s per frame, vsync), feeds
// touches, the mouse and the back key to the engine, pauses it in the background, sizes the
// camera to the drawable and plays the mixer on the sound card.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>
#include <vector>

#include "platform/sdl/SdlAudioDevice.h"
#include "platform/sdl/SdlInput.h"
#include "platform/sdl/SdlRenderer.h"

namespace moffles {

class Engine;

class SdlFrontEnd {
 public:
  struct Options {
    std::string title = "Moffles";
    int width = 1280, height = 720;  // desktop window, in points
    bool fullscreen = false;         // always on phones and tablets
    bool audio = true;
  };
  static constexpr float kMaxFrameTime = 1.0f / 20;

  explicit SdlFrontEnd(Engine& engine);
  ~SdlFrontEnd();
  SdlFrontEnd(const SdlFrontEnd&) = delete;
  SdlFrontEnd& operator=(const SdlFrontEnd&) = delete;

  // Opens the window, its renderer and the sound card. False, with the reason in error(), when
  // there is no display; the caller reports it and exits 1.
  bool Open(const Options& options);
  const std::string& error() const { return _error; }

  // Frames until the game quits or the window closes. In a browser, the browser runs the loop.
  void Run();
  // One frame: events, a step of `dt` (clamped), drawing, presenting. False once it is time to
  // stop. Run() passes the real time since the last frame.
  bool Frame(float dt);

  SDL_Window* window() const { return _window; }
  SdlRenderer& renderer() { return *_drawer; }
  SdlAudioDevice& audio() { return _audio; }
  SdlInput& input() { return _input; }

 private:
  bool Tick();  // a frame of real time
  void PumpEvents();
  void Deliver(const InputEvent& e);
  void UpdateSizes();
  void SetPaused(bool paused);

  Engine& _engine;
  SDL_Window* _window = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderer> _drawer;
  SdlAudioDevice _audio;
  SdlInput _input;
  std::vector<InputEvent> _events;
  std::string _error;
  bool _videoStarted = false;
  bool _quit = false;
  bool _paused = false;
  Uint64 _lastCounter = 0;
};

}  // namespace moffles
