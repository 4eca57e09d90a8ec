// Sprites' SVG pictures as textures, rasterized at the size they are drawn on this display so the
// art is sharp on any screen. Textures are kept per picture and size bucket (steps of √2); a
// drawing up to one bucket smaller reuses a texture, a bigger one rasterizes the next bucket.
// nanosvg (inside SDL2_image) has no SVG text and draws gradients right only with
// gradientUnits="userSpaceOnUse" or percentages; the content rules keep to that.
#pragma once

#include <SDL.h>

#include <string>
#include <unordered_map>
#include <vector>

#include "platform/Math.h"

namespace moffles {

class SvgTextureCache {
 public:
  explicit SvgTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}
  ~SvgTextureCache();
  SvgTextureCache(const SvgTextureCache&) = delete;
  SvgTextureCache& operator=(const SvgTextureCache&) = delete;

  // A texture of the SVG `file` (of `worldSize`, for its aspect) to be drawn `pixelsLongSide`
  // pixels across its longer side. Null when the file cannot be rasterized (said once).
  SDL_Texture* Get(const std::string& file, Vec2 worldSize, float pixelsLongSide);

  // The long side, in pixels, at which a picture drawn `pixels` across is rasterized.
  static int BucketPixels(float pixels);
  static constexpr int kMinPixels = 4;
  static constexpr int kMaxPixels = 4096;

  long rasterizations() const { return _rasterizations; }
  size_t textureCount() const;
  void Clear();

 private:
  struct Size {
    int bucket;
    SDL_Texture* texture;
  };
  struct Entry {
    std::vector<Size> sizes;  // ascending buckets
    bool failed = false;
  };
  static int BucketIndex(float pixels);
  SDL_Texture* Rasterize(const std::string& file, Vec2 worldSize, int longSide);

  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Entry> _entries;
  long _rasterizations = 0;
};

}  // namespace moffles
