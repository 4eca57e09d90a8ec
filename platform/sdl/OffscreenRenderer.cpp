#include "platform/sdl/OffscreenRenderer.h"

#include <SDL_image.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <system_error>
#include <thread>
#include <vector>

#if MOFFLES_HAVE_ZLIB
#include <zlib.h>
#endif

#include "platform/BackgroundShelf.h"
#include "platform/Cores.h"
#include "platform/Rendering.h"

namespace moffles {

#if MOFFLES_HAVE_ZLIB
namespace {

void Put32(std::vector<Uint8>& out, uint32_t v) {
  for (int shift : {24, 16, 8, 0}) out.push_back(static_cast<Uint8>(v >> shift));
}

void PutChunk(std::vector<Uint8>& out, const char* type, const Uint8* data, size_t size) {
  Put32(out, static_cast<uint32_t>(size));
  size_t start = out.size();
  out.insert(out.end(), type, type + 4);
  out.insert(out.end(), data, data + size);
  uLong crc = crc32(0, out.data() + start, static_cast<uInt>(out.size() - start));
  Put32(out, static_cast<uint32_t>(crc));
}

// One run of rows as raw deflate blocks: each row RGBA with the "Sub" filter, ending on a byte
// boundary (a sync flush) so that runs can be laid end to end, the last one closing the stream.
struct Run {
  int row0 = 0, row1 = 0;
  bool last = false;
  std::vector<Uint8> deflated;
  uLong adler = 1;
  size_t rawBytes = 0;
  bool ok = false;
};

void Deflate(const SDL_Surface* s, Run& run) {
  const int w = s->w;
  const size_t rowBytes = static_cast<size_t>(w) * 4 + 1;
  std::vector<Uint8> raw(rowBytes * static_cast<size_t>(run.row1 - run.row0));
  const bool argb = s->format->format == SDL_PIXELFORMAT_ARGB8888;
  std::vector<Uint8> rgba(argb ? 0 : static_cast<size_t>(w) * 4);
  for (int y = run.row0; y < run.row1; ++y) {
    const Uint8* row = static_cast<const Uint8*>(s->pixels) + y * s->pitch;
    Uint8* out = &raw[rowBytes * static_cast<size_t>(y - run.row0)];
    out[0] = 1;  // Sub: each byte less the one a pixel to its left
    if (argb) {
      // The offscreen surface's own format, taken apart in the same pass (the general
      // conversion row by row was most of the picture's writing time).
      Uint8 pr = 0, pg = 0, pb = 0, pa = 0;
      for (int x = 0; x < w; ++x) {
        Uint32 p;
        std::memcpy(&p, row + static_cast<size_t>(x) * 4, 4);
        Uint8 r = static_cast<Uint8>(p >> 16), g = static_cast<Uint8>(p >> 8),
              b = static_cast<Uint8>(p), a = static_cast<Uint8>(p >> 24);
        Uint8* o = out + 1 + static_cast<size_t>(x) * 4;
        o[0] = static_cast<Uint8>(r - pr);
        o[1] = static_cast<Uint8>(g - pg);
        o[2] = static_cast<Uint8>(b - pb);
        o[3] = static_cast<Uint8>(a - pa);
        pr = r, pg = g, pb = b, pa = a;
      }
      continue;
    }
    SDL_ConvertPixels(w, 1, s->format->format, row, s->pitch, SDL_PIXELFORMAT_RGBA32, rgba.data(),
                      w * 4);
    for (size_t i = 0; i < rgba.size(); ++i)
      out[1 + i] = static_cast<Uint8>(rgba[i] - (i >= 4 ? rgba[i - 4] : 0));
  }
  run.rawBytes = raw.size();
  run.adler = adler32(1, raw.data(), static_cast<uInt>(raw.size()));
  z_stream z{};
  // The fastest level: screenshots are for tests and people, and are written on the way to the
  // first frame of a cold start.
  if (deflateInit2(&z, 1, Z_DEFLATED, -15, 8, Z_DEFAULT_STRATEGY) != Z_OK) return;
  run.deflated.resize(deflateBound(&z, static_cast<uLong>(raw.size())) + 64);
  z.next_in = raw.data();
  z.avail_in = static_cast<uInt>(raw.size());
  z.next_out = run.deflated.data();
  z.avail_out = static_cast<uInt>(run.deflated.size());
  int r = deflate(&z, run.last ? Z_FINISH : Z_SYNC_FLUSH);
  run.ok = run.last ? r == Z_STREAM_END : r == Z_OK && z.avail_in == 0;
  run.deflated.resize(z.total_out);
  deflateEnd(&z);
}

// The PNG of a 32-bit surface as 8-bit RGBA, its rows compressed in runs on several threads.
bool WritePng(const SDL_Surface* s, const std::string& path) {
  int cores = static_cast<int>(std::max(1u, UsableCores()));
  int runs = std::clamp(std::min(cores, s->h / 64), 1, 8);
  std::vector<Run> parts;
  for (int i = 0; i < runs; ++i) {
    Run r;
    r.row0 = s->h * i / runs;
    r.row1 = s->h * (i + 1) / runs;
    r.last = i == runs - 1;
    parts.push_back(std::move(r));
  }
  std::vector<std::thread> pool;
  size_t inline_from = 1;
  for (size_t i = 1; i < parts.size(); ++i) {
    try {
      pool.emplace_back(Deflate, s, std::ref(parts[i]));
      inline_from = i + 1;
    } catch (const std::system_error&) {
      break;  // no threads: the rest is done here
    }
  }
  Deflate(s, parts[0]);
  for (size_t i = inline_from; i < parts.size(); ++i) Deflate(s, parts[i]);
  for (auto& t : pool) t.join();

  std::vector<Uint8> idat{0x78, 0x01};  // deflate, 32 KiB window, fastest
  uLong adler = 1;
  for (const Run& r : parts) {
    if (!r.ok) {
      SDL_SetError("cannot compress the picture");
      return false;
    }
    idat.insert(idat.end(), r.deflated.begin(), r.deflated.end());
    adler = adler32_combine(adler, r.adler, static_cast<z_off_t>(r.rawBytes));
  }
  Put32(idat, static_cast<uint32_t>(adler));

  std::vector<Uint8> png{0x89, 'P', 'N', 'G', '\r', '\n', 0x1A, '\n'};
  std::vector<Uint8> header;
  Put32(header, static_cast<uint32_t>(s->w));
  Put32(header, static_cast<uint32_t>(s->h));
  header.insert(header.end(), {8, 6, 0, 0, 0});  // 8 bits, RGBA, deflate, no interlace
  PutChunk(png, "IHDR", header.data(), header.size());
  PutChunk(png, "IDAT", idat.data(), idat.size());
  PutChunk(png, "IEND", nullptr, 0);

  SDL_RWops* out = SDL_RWFromFile(path.c_str(), "wb");
  if (!out) return false;
  bool written = SDL_RWwrite(out, png.data(), 1, png.size()) == png.size();
  return SDL_RWclose(out) == 0 && written;
}

}  // namespace
#endif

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
  // The software renderer blends a colour pixel by pixel through its generic code; a plain loop
  // over our own pixels does it several times faster.
  _drawer->lightOutput = [s = _surface](const SDL_Rect& area, SDL_Color light) {
    SDL_Rect r;
    SDL_Rect all{0, 0, s->w, s->h};
    if (!SDL_IntersectRect(&area, &all, &r)) return;
    const Uint32 lr = light.r, lg = light.g, lb = light.b;
    for (int y = r.y; y < r.y + r.h; ++y) {
      auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch) + r.x;
      for (int x = 0; x < r.w; ++x) {
        Uint32 p = row[x];
        // Each channel × light / 255, rounded as SDL's own blend rounds it.
        Uint32 cr = ((p >> 16) & 0xFF) * lr / 255, cg = ((p >> 8) & 0xFF) * lg / 255,
               cb = (p & 0xFF) * lb / 255;
        row[x] = (p & 0xFF000000u) | (cr << 16) | (cg << 8) | cb;
      }
    }
  };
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
#if MOFFLES_HAVE_ZLIB
  return _surface && WritePng(_surface, path);
#else
  return _surface && IMG_SavePNG(_surface, path.c_str()) == 0;
#endif
}

bool RenderToPng(Engine& engine, int width, int height, const std::string& path) {
  OffscreenRenderer out(width, height);
  if (!out.ok()) {
    std::fprintf(stderr, "moffles: cannot draw a %dx%d picture: %s\n", width, height,
                 out.error().c_str());
    return false;
  }
  out.drawer().foresight = false;  // one picture: nothing comes after it
  // Background work held for the first frame waits until the picture is out: on two cores a
  // worker beside the compression doubles the time the frame takes to be seen.
  out.drawer().opensBackgroundGate = false;
  out.Render(engine);
  if (!out.SavePng(path)) {
    std::fprintf(stderr, "moffles: cannot write %s: %s\n", path.c_str(), IMG_GetError());
    BackgroundGate::Open();
    return false;
  }
  BackgroundGate::Open();
  return true;
}

}  // namespace moffles
