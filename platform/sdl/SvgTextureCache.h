// Sprites' SVG pictures as textures, rasterized at the size they are drawn on this display so the
// art is sharp on any screen. Textures are kept per picture and size bucket (quarter octaves,
// about 19 % apart, so a picture is never more than that too big). A drawing up to three buckets
// (about 1.7×) smaller than a cached texture reuses it, so a squash or a shrink costs nothing; a
// texture is never stretched up: a bigger drawing rasterizes its own bucket.
// Big pictures (room backgrounds) are rasterized in horizontal bands on several threads: each
// band is the same SVG with its viewBox narrowed to the band, so the pixels are the same.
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
  static constexpr int kStepsPerOctave = 4;
  static constexpr int kReuseSteps = 3;

  // Threads for one big picture; 1 rasterizes on the caller's thread only.
  int threads = 8;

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
    std::string svg;          // the file's text, read once
    Vec2 size{1, 1};
    bool failed = false;
  };
  static int BucketIndex(float pixels);
  SDL_Texture* Rasterize(const std::string& file, Entry& entry, int longSide);

  SDL_Renderer* _renderer;
  std::unordered_map<std::string, Entry> _entries;
  long _rasterizations = 0;
};

}  // namespace moffles
