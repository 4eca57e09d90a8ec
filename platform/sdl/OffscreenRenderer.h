// The scene drawn into a memory surface by SDL's software renderer: screenshots and tests, with
// no window and no display. Same drawing code as the window.
#pragma once

#include <SDL.h>

#include <memory>
#include <string>

#include "platform/sdl/SdlRenderer.h"

namespace moffles {

class Engine;

class OffscreenRenderer {
 public:
  OffscreenRenderer(int width, int height);
  ~OffscreenRenderer();
  OffscreenRenderer(const OffscreenRenderer&) = delete;
  OffscreenRenderer& operator=(const OffscreenRenderer&) = delete;

  bool ok() const { return _drawer != nullptr; }
  const std::string& error() const { return _error; }

  // Draws the scene; the main camera has our size while drawing and its own size again after.
  void Render(Engine& engine);
  // 8-bit channels of one pixel of the last frame.
  SDL_Color Pixel(int x, int y) const;
  bool SavePng(const std::string& path) const;

  SDL_Surface* surface() const { return _surface; }
  SdlRenderer& drawer() { return *_drawer; }

 private:
  SDL_Surface* _surface = nullptr;
  SDL_Renderer* _renderer = nullptr;
  std::unique_ptr<SdlRenderer> _drawer;
  std::string _error;
};

// One screenshot. False (with the reason on stderr) when it could not be drawn or written.
bool RenderToPng(Engine& engine, int width, int height, const std::string& path);

}  // namespace moffles
