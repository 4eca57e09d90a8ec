#include "platform/sdl/SvgTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <cstdio>
#include <regex>
#include <thread>

namespace moffles {

namespace {

struct ViewBox {
  float x, y, w, h;
  size_t tagBegin, tagEnd;  // the root element's start tag
};

const std::regex& ViewBoxPattern() {
  static const std::regex re(
      R"(viewBox\s*=\s*["']\s*([-\d.eE+]+)[\s,]+([-\d.eE+]+)[\s,]+([-\d.eE+]+)[\s,]+([-\d.eE+]+)\s*["'])");
  return re;
}

bool FindViewBox(const std::string& svg, ViewBox& vb) {
  size_t tag = svg.find("<svg");
  if (tag == std::string::npos) return false;
  size_t end = svg.find('>', tag);
  if (end == std::string::npos) return false;
  std::string head = svg.substr(tag, end - tag);
  std::smatch m;
  if (!std::regex_search(head, m, ViewBoxPattern())) return false;
  vb = {std::stof(m[1]), std::stof(m[2]), std::stof(m[3]), std::stof(m[4]), tag, end};
  return vb.w > 0 && vb.h > 0;
}

// The picture cut to the user-space rows [y, y + h): the root's viewBox narrowed to them, and no
// width or height, so nanosvg sizes the picture by the viewBox alone.
std::string Band(const std::string& svg, const ViewBox& vb, float y, float h) {
  std::string head = svg.substr(vb.tagBegin, vb.tagEnd - vb.tagBegin);
  static const std::regex size(R"(\s(width|height)\s*=\s*["'][^"']*["'])");
  head = std::regex_replace(head, size, "");
  char box[160];
  std::snprintf(box, sizeof box, "viewBox=\"%.9g %.9g %.9g %.9g\"", vb.x, y, vb.w, h);
  head = std::regex_replace(head, ViewBoxPattern(), box);
  return svg.substr(0, vb.tagBegin) + head + svg.substr(vb.tagEnd);
}

}  // namespace

SvgTextureCache::~SvgTextureCache() {
  Clear();
}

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
  return static_cast<int>(std::ceil(kStepsPerOctave * std::log2(p) - 1e-4f));
}

int SvgTextureCache::BucketPixels(float pixels) {
  int b = BucketIndex(pixels);
  return std::min(
      kMaxPixels,
      static_cast<int>(std::ceil(std::exp2(static_cast<float>(b) / kStepsPerOctave) - 1e-3f)));
}

SDL_Texture* SvgTextureCache::Get(const std::string& file, Vec2 worldSize, float pixelsLongSide) {
  Entry& e = _entries[file];
  if (e.failed) return nullptr;
  int b = BucketIndex(pixelsLongSide);
  for (auto& s : e.sizes)
    if (s.bucket >= b && s.bucket <= b + kReuseSteps) return s.texture;
  e.size = worldSize;
  SDL_Texture* t = Rasterize(file, e, BucketPixels(pixelsLongSide));
  if (!t) {
    e.failed = true;
    return nullptr;
  }
  auto at =
      std::find_if(e.sizes.begin(), e.sizes.end(), [&](const Size& s) { return s.bucket > b; });
  e.sizes.insert(at, Size{b, t});
  return t;
}

SDL_Texture* SvgTextureCache::Rasterize(const std::string& file, Entry& e, int longSide) {
  ++_rasterizations;
  if (e.svg.empty()) {
    size_t size = 0;
    void* data = SDL_LoadFile(file.c_str(), &size);
    if (!data) {
      std::fprintf(stderr, "moffles: cannot read picture %s: %s\n", file.c_str(), SDL_GetError());
      return nullptr;
    }
    e.svg.assign(static_cast<const char*>(data), size);
    SDL_free(data);
  }
  ViewBox vb{};
  bool hasViewBox = FindViewBox(e.svg, vb);
  Vec2 size = hasViewBox ? Vec2{vb.w, vb.h} : e.size;
  // Always fixing the width keeps one scale for every band.
  int width = std::max(
      1, static_cast<int>(
             std::ceil(static_cast<float>(longSide) * size.x / std::max(size.x, size.y) - 1e-3f)));
  float scale = width / size.x;
  int height = std::max(1, static_cast<int>(std::ceil(size.y * scale - 1e-3f)));
  int hw = static_cast<int>(std::max(1u, std::thread::hardware_concurrency()));
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  hw = 1;  // a browser build without threads
#endif
  int bands = std::min({threads, hw, height / 128});
  if (!hasViewBox || width * height < 512 * 512) bands = 1;

  // Each band converts its rows straight into the texture's format.
  std::vector<Uint32> pixels(static_cast<size_t>(width) * static_cast<size_t>(height));
  std::atomic<bool> failed{false};
  std::string reason;
  auto work = [&](int band) {
    int r0 = height * band / bands, r1 = height * (band + 1) / bands;
    std::string text =
        bands == 1 ? std::string() : Band(e.svg, vb, vb.y + r0 / scale, (r1 - r0) / scale);
    const std::string& svg = bands == 1 ? e.svg : text;
    SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
    SDL_Surface* surface = rw ? IMG_LoadSizedSVG_RW(rw, width, 0) : nullptr;
    if (rw) SDL_RWclose(rw);
    if (!surface || surface->w < width) {
      if (!failed.exchange(true)) reason = surface ? "unexpected size" : IMG_GetError();
      if (surface) SDL_FreeSurface(surface);
      return;
    }
    // nanosvg hands back straight (not premultiplied) alpha and bleeds edge colours into the clear
    // pixels around a shape, which is what SDL's blend mode and linear filtering expect: soft
    // edges keep their colour instead of darkening.
    int rows = std::min(r1 - r0, surface->h);
    SDL_ConvertPixels(width, rows, surface->format->format, surface->pixels, surface->pitch,
                      SDL_PIXELFORMAT_ARGB8888, &pixels[static_cast<size_t>(r0) * width],
                      width * 4);
    SDL_FreeSurface(surface);
  };
  if (bands == 1) {
    work(0);
  } else {
    std::vector<std::thread> pool;
    for (int b = 1; b < bands; ++b) pool.emplace_back(work, b);
    work(0);
    for (auto& t : pool) t.join();
  }
  if (failed) {
    std::fprintf(stderr, "moffles: cannot rasterize picture %s: %s\n", file.c_str(),
                 reason.c_str());
    return nullptr;
  }
  SDL_Texture* t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC,
                                     width, height);
  if (!t || SDL_UpdateTexture(t, nullptr, pixels.data(), width * 4) != 0) {
    std::fprintf(stderr, "moffles: cannot make a texture of %s: %s\n", file.c_str(),
                 SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

}  // namespace moffles
