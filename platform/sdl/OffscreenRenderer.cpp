#include "platform/sdl/OffscreenRenderer.h"

#include <SDL_image.h>

#include <cstdio>

#include "platform/Rendering.h"

namespace moffles {

OffscreenRenderer::OffscreenRenderer(int width, int height) {
  if (width <= 0 || height <= 0) {
    _error = "bad size " + std::to_string(width) + "x" + std::to_string(height);
    return;
  }
  _surface = SDL_CreateRGBSurfaceWithFormat(0, width, height, 32, SDL_PIXELFORMAT_ARGB8888);
  if (_surface) _renderer = SDL_CreateSoftwareRenderer(_surface);
  if (!_renderer) {
    _error = SDL_GetError();
    return;
  }
  _drawer = std::make_unique<SdlRenderer>(_renderer);
}

OffscreenRenderer::~OffscreenRenderer() {
  _drawer.reset();  // its textures belong to the renderer
  if (_renderer) SDL_DestroyRenderer(_renderer);
  if (_surface) SDL_FreeSurface(_surface);
}

void OffscreenRenderer::Render(Engine& engine) {
  if (!ok()) return;
  Camera& cam = Camera::Main();
  int w = cam.screenWidth(), h = cam.screenHeight();
  _drawer->Render(engine);
  SDL_RenderFlush(_renderer);
  cam.SetScreenSize(w, h);
}

SDL_Color OffscreenRenderer::Pixel(int x, int y) const {
  if (!_surface || x < 0 || y < 0 || x >= _surface->w || y >= _surface->h) return {0, 0, 0, 0};
  Uint32 v;
  SDL_memcpy(&v, static_cast<const Uint8*>(_surface->pixels) + y * _surface->pitch + x * 4, 4);
  SDL_Color c;
  SDL_GetRGBA(v, _surface->format, &c.r, &c.g, &c.b, &c.a);
  return c;
}

bool OffscreenRenderer::SavePng(const std::string& path) const {
  return _surface && IMG_SavePNG(_surface, path.c_str()) == 0;
}

bool RenderToPng(Engine& engine, int width, int height, const std::string& path) {
  OffscreenRenderer out(width, height);
  if (!out.ok()) {
    std::fprintf(stderr, "moffles: cannot draw a %dx%d picture: %s\n", width, height,
                 out.error().c_str());
    return false;
  }
  out.Render(engine);
  if (!out.SavePng(path)) {
    std::fprintf(stderr, "moffles: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    return false;
  }
  return true;
}

}  // namespace moffles
