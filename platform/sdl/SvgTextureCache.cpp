#include "platform/sdl/SvgTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <cmath>
#include <cstdio>

namespace moffles {

SvgTextureCache::~SvgTextureCache() { Clear(); }

void SvgTextureCache::Clear() {
  for (auto& [file, entry] : _entries)
    for (auto& s : entry.sizes) SDL_DestroyTexture(s.texture);
  _entries.clear();
}

size_t SvgTextureCache::textureCount() const {
  size_t n = 0;
  for (auto& [file, entry] : _entries) n += entry.sizes.size();
  return n;
}

int SvgTextureCache::BucketIndex(float pixels) {
  float p = std::clamp(pixels, static_cast<float>(kMinPixels), static_cast<float>(kMaxPixels));
  // A small tolerance keeps an exact bucket size (e.g. 256) in its own bucket despite rounding.
  return static_cast<int>(std::ceil(2.0f * std::log2(p) - 1e-4f));
}

int SvgTextureCache::BucketPixels(float pixels) {
  int b = BucketIndex(pixels);
  return std::min(kMaxPixels, static_cast<int>(std::ceil(std::exp2(b * 0.5f) - 1e-3f)));
}

SDL_Texture* SvgTextureCache::Get(const std::string& file, Vec2 worldSize, float pixelsLongSide) {
  Entry& e = _entries[file];
  if (e.failed) return nullptr;
  int b = BucketIndex(pixelsLongSide);
  for (auto& s : e.sizes)
    if (s.bucket == b || s.bucket == b + 1) return s.texture;
  SDL_Texture* t = Rasterize(file, worldSize, BucketPixels(pixelsLongSide));
  if (!t) {
    e.failed = true;
    return nullptr;
  }
  auto at = std::find_if(e.sizes.begin(), e.sizes.end(), [&](const Size& s) { return s.bucket > b; });
  e.sizes.insert(at, Size{b, t});
  return t;
}

SDL_Texture* SvgTextureCache::Rasterize(const std::string& file, Vec2 worldSize, int longSide) {
  ++_rasterizations;
  SDL_RWops* rw = SDL_RWFromFile(file.c_str(), "rb");
  if (!rw) {
    std::fprintf(stderr, "moffles: cannot read picture %s: %s\n", file.c_str(), SDL_GetError());
    return nullptr;
  }
  // Fixing only the long side keeps the picture's own aspect.
  bool wide = worldSize.x >= worldSize.y;
  SDL_Surface* surface = IMG_LoadSizedSVG_RW(rw, wide ? longSide : 0, wide ? 0 : longSide);
  SDL_RWclose(rw);
  if (!surface) {
    std::fprintf(stderr, "moffles: cannot rasterize picture %s: %s\n", file.c_str(), IMG_GetError());
    return nullptr;
  }
  // nanosvg hands back straight (not premultiplied) alpha and bleeds edge colours into the clear
  // pixels around a shape, which is what SDL's blend mode and linear filtering expect: soft edges
  // keep their colour instead of darkening.
  SDL_Texture* t = SDL_CreateTextureFromSurface(_renderer, surface);
  SDL_FreeSurface(surface);
  if (!t) {
    std::fprintf(stderr, "moffles: cannot make a texture of %s: %s\n", file.c_str(), SDL_GetError());
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace moffles
