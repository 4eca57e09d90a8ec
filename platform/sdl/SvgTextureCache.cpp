#include "platform/sdl/SvgTextureCache.h"

#include <SDL_image.h>

#include <algorithm>
#include <atomic>
#include <cmath>
#include <condition_variable>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <mutex>
#include <regex>
#include <system_error>
#include <thread>

#include "platform/Cores.h"
#include "platform/Memory.h"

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

// The picture cut to the user-space rectangle (x, y, w, h): the root's viewBox narrowed to it, and
// no width or height, so nanosvg sizes the picture by the viewBox alone.
std::string Band(const std::string& svg, const ViewBox& vb, float x, float y, float w, float h) {
  std::string head = svg.substr(vb.tagBegin, vb.tagEnd - vb.tagBegin);
  static const std::regex size(R"(\s(width|height)\s*=\s*["'][^"']*["'])");
  head = std::regex_replace(head, size, "");
  char box[160];
  std::snprintf(box, sizeof box, "viewBox=\"%.9g %.9g %.9g %.9g\"", x, y, w, h);
  head = std::regex_replace(head, ViewBoxPattern(), box);
  return svg.substr(0, vb.tagBegin) + head + svg.substr(vb.tagEnd);
}

// The value of each attribute of one element's text, false where one repeats.
bool Attributes(const std::string& element, std::map<std::string, std::string>& out) {
  static const std::regex attribute(R"re(([A-Za-z][\w:-]*)\s*=\s*"([^"]*)")re");
  size_t covered = 0;
  std::string rest;
  for (auto it = std::sregex_iterator(element.begin(), element.end(), attribute); it != std::sregex_iterator(); ++it) {
    rest += element.substr(covered, static_cast<size_t>(it->position()) - covered);
    covered = static_cast<size_t>(it->position() + it->length());
    if (!out.emplace((*it)[1], (*it)[2]).second) return false;
  }
  rest += element.substr(covered);
  // Nothing but the attributes and space: no single-quoted or unparsed ones.
  return rest.find_first_not_of(" \t\r\n") == std::string::npos;
}

bool Number(const std::string& text, float& out) {
  char* end = nullptr;
  out = std::strtof(text.c_str(), &end);
  return end != text.c_str() && *end == 0 && std::isfinite(out);
}

bool Fraction(const std::map<std::string, std::string>& a, const char* name, float& inOut) {
  auto it = a.find(name);
  if (it == a.end()) return true;
  float v = 0;
  if (!Number(it->second, v) || v < 0 || v > 1) return false;
  inOut *= v;
  return true;
}

}  // namespace

bool SvgTextureCache::FlatPicture(const std::string& svg, SDL_Color& colour) {
  // One rectangle is a few lines: a drawing is looked at no further (this runs as a picture is
  // first drawn).
  constexpr size_t kMostBytes = 2048;
  if (svg.size() > kMostBytes) return false;
  ViewBox vb{};
  if (!FindViewBox(svg, vb)) return false;
  // Nothing before the root but an XML declaration, nothing after it but space.
  std::string before = svg.substr(0, vb.tagBegin);
  static const std::regex declaration(R"(^\s*(<\?xml[^>]*\?>)?\s*$)");
  if (!std::regex_match(before, declaration)) return false;
  size_t close = svg.rfind("</svg>");
  if (close == std::string::npos || close < vb.tagEnd ||
      svg.find_first_not_of(" \t\r\n", close + 6) != std::string::npos)
    return false;
  std::string body = svg.substr(vb.tagEnd + 1, close - vb.tagEnd - 1);
  // One element, closed on itself.
  static const std::regex one(R"(^\s*<(path|rect)(\s[^<>]*)/>\s*$)");
  std::smatch m;
  if (!std::regex_match(body, m, one)) return false;
  const std::string kind = m[1];
  std::map<std::string, std::string> a;
  if (!Attributes(m[2], a)) return false;
  for (const auto& attribute : a) {
    static const char* kAllowed[] = {"fill", "opacity", "fill-opacity", "d", "x", "y", "width", "height"};
    const std::string& name = attribute.first;
    if (std::find_if(std::begin(kAllowed), std::end(kAllowed), [&](const char* k) { return name == k; }) ==
        std::end(kAllowed))
      return false;  // a stroke, a transform, a style: not one flat colour
  }
  auto fill = a.find("fill");
  static const std::regex hex(R"(^#([0-9a-fA-F]{3}|[0-9a-fA-F]{6})$)");
  if (fill == a.end() || !std::regex_match(fill->second, hex)) return false;
  std::string digits = fill->second.substr(1);
  if (digits.size() == 3) digits = {digits[0], digits[0], digits[1], digits[1], digits[2], digits[2]};
  auto channel = [&](int i) { return static_cast<Uint8>(std::stoi(digits.substr(static_cast<size_t>(i) * 2, 2), nullptr, 16)); };
  float alpha = 1;
  if (!Fraction(a, "opacity", alpha) || !Fraction(a, "fill-opacity", alpha)) return false;
  // The corners it covers must be the view box's.
  const float x0 = vb.x, y0 = vb.y, x1 = vb.x + vb.w, y1 = vb.y + vb.h;
  auto near = [&](float p, float q) { return std::fabs(p - q) <= 1e-4f * std::max(vb.w, vb.h); };
  if (kind == "rect") {
    if (a.count("d")) return false;
    float x = 0, y = 0, w = 0, h = 0;
    auto get = [&](const char* name, float& out, bool needed) {
      auto it = a.find(name);
      return it == a.end() ? !needed : Number(it->second, out);
    };
    if (!get("x", x, false) || !get("y", y, false) || !get("width", w, true) || !get("height", h, true))
      return false;
    if (!near(x, x0) || !near(y, y0) || !near(x + w, x1) || !near(y + h, y1)) return false;
  } else {
    for (const char* k : {"x", "y", "width", "height"})
      if (a.count(k)) return false;
    auto d = a.find("d");
    if (d == a.end()) return false;
    // "M x y [L] x y [L] x y [L] x y Z": four absolute corners, each a step along one axis.
    static const std::regex path(
        R"(^\s*M((?:\s*,?\s*L?\s*[-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?){8})\s*Z\s*$)");
    std::smatch pm;
    if (!std::regex_match(d->second, pm, path)) return false;
    static const std::regex number(R"([-+]?(?:\d+\.?\d*|\.\d+)(?:[eE][-+]?\d+)?)");
    std::string coords = pm[1];
    std::vector<float> v;
    for (auto it = std::sregex_iterator(coords.begin(), coords.end(), number); it != std::sregex_iterator(); ++it)
      v.push_back(std::stof(it->str()));
    if (v.size() != 8) return false;
    bool corner[4] = {false, false, false, false};
    for (int i = 0; i < 4; ++i) {
      float px = v[static_cast<size_t>(2 * i)], py = v[static_cast<size_t>(2 * i + 1)];
      float nx = v[static_cast<size_t>(2 * ((i + 1) % 4))], ny = v[static_cast<size_t>(2 * ((i + 1) % 4) + 1)];
      bool left = near(px, x0), right = near(px, x1), top = near(py, y0), bottom = near(py, y1);
      if (!(left || right) || !(top || bottom)) return false;
      corner[(right ? 1 : 0) + (bottom ? 2 : 0)] = true;
      if (!near(px, nx) && !near(py, ny)) return false;  // a diagonal: not the box's outline
    }
    if (!(corner[0] && corner[1] && corner[2] && corner[3])) return false;
  }
  colour = {channel(0), channel(1), channel(2), static_cast<Uint8>(std::lround(alpha * 255))};
  return true;
}

const SDL_Color* SvgTextureCache::FlatColour(const std::string& file) {
  return FlatColourOf(file, _entries.try_emplace(file).first->second);
}

const SDL_Color* SvgTextureCache::FlatColourOf(const std::string& file, Entry& e) {
  if (e.flat < 0) {
    e.flat = 0;
    if (e.failed) return nullptr;
    if (!Read(file, e)) {
      e.failed = true;  // said by Read, once
      return nullptr;
    }
    e.flat = FlatPicture(e.svg, e.flatColour) ? 1 : 0;
  }
  return e.flat == 1 ? &e.flatColour : nullptr;
}

struct SvgTextureCache::Job {
  const std::string* file;
  Entry* entry;
  int longSide;
  int width = 1, height = 1, bands = 1;
  Window window;
  int ox = 0, oy = 0;                 // the window's first pixel in the whole picture
  int wholeWidth = 1, wholeHeight = 1;
  bool columns = false;  // bands side by side instead of one above the other
  float scale = 1;
  ViewBox viewBox{};
  // Each band writes every pixel of its own, so the buffer starts unset: clearing it first would
  // touch all its memory once more on the way to the first frame.
  struct Pixels {
    std::unique_ptr<Uint32[]> data;
    size_t count = 0;
    void Make(size_t n) {
      data.reset(new Uint32[n]);
      count = n;
      AdviseBigBuffer(data.get(), n * sizeof(Uint32));
    }
    void Free() {
      data.reset();
      count = 0;
    }
    size_t size() const { return count; }
  } pixels;
  std::atomic<bool> failed{false};
  std::string reason;
  Job(const std::string* f, Entry* e, int side) : file(f), entry(e), longSide(side) {}
  Job(Job&& o) noexcept
      : file(o.file),
        entry(o.entry),
        longSide(o.longSide),
        width(o.width),
        height(o.height),
        bands(o.bands),
        window(o.window),
        ox(o.ox),
        oy(o.oy),
        wholeWidth(o.wholeWidth),
        wholeHeight(o.wholeHeight),
        columns(o.columns),
        scale(o.scale),
        viewBox(o.viewBox),
        pixels(std::move(o.pixels)),
        failed(o.failed.load()),
        reason(std::move(o.reason)) {}
};

// The worker's side of a foresight: batches made on other threads and handed over one at a time.
struct SvgTextureCache::Foresight {
  std::thread worker;
  std::mutex lock;
  std::condition_variable changed;
  std::vector<Job> ready;  // a batch made, for the drawing thread to take
  bool finished = false;   // nothing more will come
  std::atomic<bool> stop{false};
};

SvgTextureCache::SvgTextureCache(SDL_Renderer* renderer) : _renderer(renderer) {}

SvgTextureCache::~SvgTextureCache() {
  Clear();
}

void SvgTextureCache::Clear() {
  StopForesight();
  for (auto& [file, entry] : _entries)
    for (auto& s : entry.sizes)
      if (s.texture) SDL_DestroyTexture(s.texture);
  _entries.clear();
  _planned.clear();
  _bytes = 0;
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
  return LongSideOf(BucketIndex(pixels));
}

namespace {
int Cores() {
#if defined(__EMSCRIPTEN__) && !defined(__EMSCRIPTEN_PTHREADS__)
  return 1;  // a browser build without threads
#else
  return static_cast<int>(std::max(1u, UsableCores()));
#endif
}
}  // namespace

bool SvgTextureCache::parallel() const {
  return threads > 1 && Cores() > 1;
}

void SvgTextureCache::BeginPlanning() {
  _planning = true;
}

int SvgTextureCache::LongSideOf(int bucket) {
  return std::min(
      kMaxPixels,
      static_cast<int>(std::ceil(std::exp2(static_cast<float>(bucket) / kStepsPerOctave) - 1e-3f)));
}

SvgTextureCache::Choice SvgTextureCache::Choose(const Entry& e, float pixelsLongSide) const {
  Choice c{};
  int b = BucketIndex(pixelsLongSide);
  if (exactSizes) {
    c.lo = std::clamp(static_cast<int>(std::ceil(pixelsLongSide - 1e-3f)), kMinPixels, kMaxPixels);
    c.hi = static_cast<int>(
        std::floor(c.lo * std::exp2(static_cast<float>(kReuseSteps) / kStepsPerOctave)));
  } else {
    c.lo = LongSideOf(b);
    c.hi = LongSideOf(b + kReuseSteps);
  }
  c.side = c.lo;
  // A drawing that grows past its biggest picture (a stretch, a zoom) takes a bucket of room, so
  // the next frames of its growth find it made.
  if (exactSizes)
    for (const Size& s : e.sizes)
      if (s.longSide < c.lo && s.longSide * 2 > c.lo) c.side = std::max(c.lo, LongSideOf(b));
  return c;
}

bool SvgTextureCache::InFlight(const Entry& e, const Choice& c, const Window& window) const {
  for (const Flying& f : _inFlight)
    if (f.entry == &e && f.side >= c.lo && f.side <= c.hi && f.window.Contains(window)) return true;
  return false;
}

SDL_Texture* SvgTextureCache::Get(const std::string& file, Vec2 worldSize, float pixelsLongSide,
                                  Window window, Rect* part, const SDL_Color** flat) {
  auto slot = _entries.try_emplace(file).first;
  Entry& e = slot->second;
  if (flat && (*flat = FlatColourOf(file, e))) return nullptr;
  if (e.failed) return nullptr;
  Choice c = Choose(e, pixelsLongSide);
  auto served = [&]() -> Size* {
    for (auto& s : e.sizes)
      if (s.longSide >= c.lo && s.longSide <= c.hi && s.window.Contains(window)) return &s;
    return nullptr;
  };
  Size* hit = served();
  if (!hit && InFlight(e, c, window)) {
    // Being made ahead: waiting for it costs less than making it again.
    TakeForeseen(true);
    hit = served();
  }
  if (hit) {
    hit->lastFrame = _frame;
    hit->foreseen = false;
    if (part) *part = hit->part;
    return hit->texture;
  }
  const int side = c.side;
  e.size = worldSize;
  window = window.Padded();
  auto at = std::find_if(e.sizes.begin(), e.sizes.end(),
                         [&](const Size& s) { return s.longSide > side; });
  if (_planning) {
    // Held as planned, so a later Get of this frame finds it as it would find the texture.
    Size planned{side, window};
    planned.lastFrame = _frame;
    e.sizes.insert(at, planned);
    _planned.emplace_back(&slot->first, &e, side);
    _planned.back().window = window;
    return nullptr;
  }
  ++_rasterizations;
  SDL_Texture* t = nullptr;
  std::vector<Job> one;
  if (Read(file, e)) {
    one.push_back(Lay(file, e, side, window));
    Evict(Bytes(one[0]));
    one[0].pixels.Make(Bytes(one[0]) / 4);
    RasterizeAll(one, 1);
    t = Upload(one[0]);
  }
  if (!t) {
    e.failed = true;
    return nullptr;
  }
  // Found again: letting go of older pictures may have moved this one's sizes.
  at = std::find_if(e.sizes.begin(), e.sizes.end(), [&](const Size& s) { return s.longSide > side; });
  Size& made = *e.sizes.insert(at, Size{side, window});
  Keep(made, t, &one[0]);
  if (part) *part = made.part;
  return t;
}

void SvgTextureCache::Keep(Size& size, SDL_Texture* texture, const Job* job) {
  size.texture = texture;
  if (job)
    size.part = {static_cast<float>(job->ox) / static_cast<float>(job->wholeWidth),
                 static_cast<float>(job->oy) / static_cast<float>(job->wholeHeight),
                 static_cast<float>(job->width) / static_cast<float>(job->wholeWidth),
                 static_cast<float>(job->height) / static_cast<float>(job->wholeHeight)};
  size.lastFrame = _frame;
  size.bytes = texture && job ? static_cast<size_t>(job->width) * static_cast<size_t>(job->height) * 4 : 0;
  _bytes += size.bytes;
}

void SvgTextureCache::Evict(size_t reserve) {
  if (budgetBytes == 0 || _planning) return;
  while (_bytes + reserve > budgetBytes) {
    Entry* oldestEntry = nullptr;
    size_t oldest = 0;
    for (auto& [file, e] : _entries)
      for (size_t i = 0; i < e.sizes.size(); ++i) {
        const Size& s = e.sizes[i];
        if (!s.texture || s.lastFrame >= _frame || s.foreseen) continue;  // this frame's stay
        // A small picture stays until it has not been drawn for a while: it frees little and
        // costs a rasterization to get back.
        if (s.bytes < kSmallBytes && s.lastFrame + kSmallKeepFrames >= _frame) continue;
        if (!oldestEntry || s.lastFrame < oldestEntry->sizes[oldest].lastFrame) {
          oldestEntry = &e;
          oldest = i;
        }
      }
    if (!oldestEntry) return;  // everything left is on screen now
    Size& s = oldestEntry->sizes[oldest];
    SDL_DestroyTexture(s.texture);
    _bytes -= s.bytes;
    oldestEntry->sizes.erase(oldestEntry->sizes.begin() + static_cast<long>(oldest));
    ++_evictions;
  }
}

void SvgTextureCache::FinishPlanning() {
  _planning = false;
  if (_planned.empty()) return;
  std::vector<Job> jobs;
  for (Job& j : _planned) {
    ++_rasterizations;
    if (Read(*j.file, *j.entry))
      jobs.push_back(Lay(*j.file, *j.entry, j.longSide, j.window));
    else
      j.entry->failed = true;
  }
  _planned.clear();
  // Room for the new pictures is made first, so the textures stay within the budget.
  size_t needed = 0;
  for (const Job& j : jobs) needed += Bytes(j);
  Evict(needed);
  // A batch at a time: the pixels of a whole new room at once would cost as much again as its
  // textures. A batch still keeps every core busy, the big pictures being cut in bands.
  constexpr size_t kBatchBytes = size_t{32} << 20;
  for (size_t begin = 0; begin < jobs.size();) {
    std::vector<Job> batch = NextBatch(jobs, begin, kBatchBytes);
    RasterizeAll(batch, Cores());
    for (Job& j : batch) {
      Entry& e = *j.entry;
      SDL_Texture* t = e.failed ? nullptr : Upload(j);
      if (!t) e.failed = true;
      bool kept = false;
      for (Size& s : e.sizes)
        if (s.longSide == j.longSide && s.window == j.window && !s.texture) {
          Keep(s, t, &j);
          kept = true;
          break;
        }
      if (t && !kept) SDL_DestroyTexture(t);
    }
  }
  // Sizes of pictures that could not be made are dropped: their entries answer null from now on.
  for (auto& [file, e] : _entries)
    e.sizes.erase(std::remove_if(e.sizes.begin(), e.sizes.end(),
                                 [](const Size& s) { return s.texture == nullptr; }),
                  e.sizes.end());
}

bool SvgTextureCache::Read(const std::string& file, Entry& e) {
  if (!e.svg.empty()) return true;
  size_t size = 0;
  void* data = SDL_LoadFile(file.c_str(), &size);
  if (!data) {
    std::fprintf(stderr, "moffles: cannot read picture %s: %s\n", file.c_str(), SDL_GetError());
    return false;
  }
  e.svg.assign(static_cast<const char*>(data), size);
  SDL_free(data);
  return !e.svg.empty();
}

SvgTextureCache::Job SvgTextureCache::Lay(const std::string& file, Entry& e, int longSide,
                                          Window window) const {
  Job job(&file, &e, longSide);
  ViewBox& vb = job.viewBox;
  bool hasViewBox = FindViewBox(e.svg, vb);
  Vec2 size = hasViewBox ? Vec2{vb.w, vb.h} : e.size;
  // Always fixing the width keeps one scale for every band.
  job.width = std::max(
      1, static_cast<int>(
             std::ceil(static_cast<float>(longSide) * size.x / std::max(size.x, size.y) - 1e-3f)));
  job.scale = job.width / size.x;
  job.height = std::max(1, static_cast<int>(std::ceil(size.y * job.scale - 1e-3f)));
  job.wholeWidth = job.width;
  job.wholeHeight = job.height;
  if (hasViewBox && !window.whole()) {
    // Only the window, to whole pixels (outwards).
    job.window = window;
    auto at = [](int steps, int pixels) { return pixels * steps / kWindowSteps; };
    auto upTo = [](int steps, int pixels) { return (pixels * steps + kWindowSteps - 1) / kWindowSteps; };
    job.ox = at(window.x0, job.wholeWidth);
    job.oy = at(window.y0, job.wholeHeight);
    job.width = std::max(1, upTo(window.x1, job.wholeWidth) - job.ox);
    job.height = std::max(1, upTo(window.y1, job.wholeHeight) - job.oy);
  }
  // Cut across the longer way: a wide strip too low for rows of bands still gets columns.
  int rows = job.height / 128, columns = job.width / 256;
  job.columns = columns > rows;
  job.bands = std::min({threads, Cores(), job.columns ? columns : rows});
  if (!hasViewBox || job.width * job.height < 512 * 512 || job.bands < 1) job.bands = 1;
  return job;
}

std::vector<SvgTextureCache::Job> SvgTextureCache::NextBatch(std::vector<Job>& jobs, size_t& begin,
                                                             size_t most) {
  std::vector<Job> batch;
  size_t bytes = 0;
  for (; begin < jobs.size() && (batch.empty() || bytes + Bytes(jobs[begin]) <= most); ++begin) {
    bytes += Bytes(jobs[begin]);
    batch.push_back(std::move(jobs[begin]));
    batch.back().pixels.Make(Bytes(batch.back()) / 4);
  }
  return batch;
}

size_t SvgTextureCache::Bytes(const Job& job) {
  return static_cast<size_t>(job.width) * static_cast<size_t>(job.height) * 4;
}

void SvgTextureCache::RasterizeBand(Job& job, int band) {
  const int width = job.width, height = job.height, bands = job.bands;
  const ViewBox& vb = job.viewBox;
  const std::string& whole = job.entry->svg;
  // This band's rows [r0, r1) and columns [c0, c1) of the picture.
  int r0 = 0, r1 = height, c0 = 0, c1 = width;
  if (job.columns) {
    c0 = width * band / bands;
    c1 = width * (band + 1) / bands;
  } else {
    r0 = height * band / bands;
    r1 = height * (band + 1) / bands;
  }
  const float k = job.scale;
  const bool narrowed = bands > 1 || !job.window.whole();
  const float x0 = static_cast<float>(job.ox + c0), y0 = static_cast<float>(job.oy + r0);
  std::string text = !narrowed ? std::string()
                               : Band(whole, vb, vb.x + x0 / k, vb.y + y0 / k, (c1 - c0) / k,
                                       (r1 - r0) / k);
  const std::string& svg = !narrowed ? whole : text;
  SDL_RWops* rw = SDL_RWFromConstMem(svg.data(), static_cast<int>(svg.size()));
  SDL_Surface* surface = nullptr;
  if (rw) {
    BigBufferAdvice advice;  // the band's picture, written whole at once
    surface = IMG_LoadSizedSVG_RW(rw, c1 - c0, 0);
  }
  if (rw) SDL_RWclose(rw);
  if (!surface || surface->w < c1 - c0) {
    // The reason is written once, by the first band to fail, and read after every band is done.
    if (!job.failed.exchange(true)) job.reason = surface ? "unexpected size" : IMG_GetError();
    if (surface) SDL_FreeSurface(surface);
    return;
  }
  // nanosvg hands back straight (not premultiplied) alpha and bleeds edge colours into the clear
  // pixels around a shape, which is what SDL's blend mode and linear filtering expect: soft
  // edges keep their colour instead of darkening. Each band converts its rows straight into the
  // texture's format.
  int rows = std::min(r1 - r0, surface->h);
  Uint32* out = &job.pixels.data[static_cast<size_t>(r0) * width + static_cast<size_t>(c0)];
  SDL_ConvertPixels(c1 - c0, rows, surface->format->format, surface->pixels, surface->pitch,
                    SDL_PIXELFORMAT_ARGB8888, out, width * 4);
  // Rows the picture did not reach (a rounding short) are clear.
  for (int y = rows; y < r1 - r0; ++y)
    std::fill_n(out + static_cast<size_t>(y) * width, c1 - c0, Uint32{0});
  SDL_FreeSurface(surface);
}

void SvgTextureCache::RasterizeAll(std::vector<Job>& jobs, int threadCount,
                                   const std::atomic<bool>* stop) {
  struct Unit {
    Job* job;
    int band;
    size_t pixels;
  };
  std::vector<Unit> units;
  for (Job& j : jobs)
    for (int b = 0; b < j.bands; ++b)
      units.push_back({&j, b, j.pixels.size() / static_cast<size_t>(j.bands)});
  // The biggest first, so no big one is left to run alone at the end.
  std::stable_sort(units.begin(), units.end(),
                   [](const Unit& a, const Unit& b) { return a.pixels > b.pixels; });
  int bandsOfOne = jobs.size() == 1 ? jobs[0].bands : 1;
  int want = std::min<int>(std::max(threadCount, bandsOfOne), static_cast<int>(units.size()));
  std::atomic<size_t> next{0};
  auto work = [&] {
    for (size_t i; (i = next.fetch_add(1)) < units.size();) {
      if (stop && stop->load()) {
        units[i].job->failed = true;  // not made: never handed over
        continue;
      }
      RasterizeBand(*units[i].job, units[i].band);
    }
  };
  std::vector<std::thread> pool;
  for (int t = 1; t < want; ++t) {
    try {
      pool.emplace_back(work);
    } catch (const std::system_error&) {
      break;  // no more threads: the rest is done here
    }
  }
  work();
  for (auto& t : pool) t.join();
}

bool SvgTextureCache::OpaqueRows(SDL_Texture* texture, int& from, int& to) {
#if SDL_VERSION_ATLEAST(2, 0, 18)
  auto rows = reinterpret_cast<uintptr_t>(SDL_GetTextureUserData(texture));
  from = static_cast<int>(rows >> 16);
  to = static_cast<int>(rows & 0xFFFF);
  return to > from;
#else
  (void)texture;
  from = to = 0;
  return false;
#endif
}

SDL_Texture* SvgTextureCache::Upload(Job& job) {
  const std::string& file = *job.file;
  if (job.failed) {
    std::fprintf(stderr, "moffles: cannot rasterize picture %s: %s\n", file.c_str(),
                 job.reason.c_str());
    return nullptr;
  }
  SDL_Texture* t = nullptr;
  {
    BigBufferAdvice advice;  // the software renderer's copy, written whole at once
    t = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_STATIC, job.width,
                          job.height);
  }
  if (!t || SDL_UpdateTexture(t, nullptr, job.pixels.data.get(), job.width * 4) != 0) {
    std::fprintf(stderr, "moffles: cannot make a texture of %s: %s\n", file.c_str(),
                 SDL_GetError());
    if (t) SDL_DestroyTexture(t);
    return nullptr;
  }
#if SDL_VERSION_ATLEAST(2, 0, 18)
  // Room pictures are opaque but for a seam row or two: their opaque rows are told to the
  // drawing, which copies them rather than blending each pixel (most of a frame's work).
  if (job.height >= kMinOpaqueRows) {
    const auto* px = reinterpret_cast<const uint32_t*>(job.pixels.data.get());
    int best0 = 0, best1 = 0, run0 = 0;
    for (int y = 0; y <= job.height; ++y) {
      bool opaque = y < job.height;
      if (opaque) {
        uint32_t all = 0xFF000000u;
        const uint32_t* row = px + static_cast<size_t>(y) * static_cast<size_t>(job.width);
        for (int x = 0; x < job.width; ++x) all &= row[x];
        opaque = (all & 0xFF000000u) == 0xFF000000u;
      }
      if (!opaque) {
        if (y - run0 > best1 - best0) best0 = run0, best1 = y;
        run0 = y + 1;
      }
    }
    if (best1 - best0 >= kMinOpaqueRows && job.height < 65536)
      SDL_SetTextureUserData(t, reinterpret_cast<void*>(static_cast<uintptr_t>(best0) << 16 | static_cast<uintptr_t>(best1)));
  }
#endif
  job.pixels.Free();
  SDL_SetTextureBlendMode(t, SDL_BLENDMODE_BLEND);
  SDL_SetTextureScaleMode(t, SDL_ScaleModeLinear);
  return t;
}

void SvgTextureCache::Foresee(const std::vector<Want>& wants) {
  // The same pictures foreseen again (the way in foreseen as the intro starts, and again as its
  // door is tapped): what is being made goes on rather than stopping with a batch half made.
  if (_foresight && wants == _foreseenWants) return;
  _foreseenWants = wants;
  StopForesight();
  for (auto& [file, e] : _entries)
    for (Size& s : e.sizes) s.foreseen = false;
  if (!parallel()) return;
  std::vector<Job> jobs;
  for (const Want& w : wants) {
    auto slot = _entries.try_emplace(w.file).first;
    Entry& e = slot->second;
    if (e.failed) continue;
    Choice c = Choose(e, w.pixelsLongSide);
    Size* served = nullptr;
    for (Size& s : e.sizes)
      if (s.texture && s.longSide >= c.lo && s.longSide <= c.hi && s.window.Contains(w.window))
        served = &s;
    if (served) {
      served->foreseen = true;  // made already: kept for it
      continue;
    }
    if (InFlight(e, c, w.window)) continue;  // wanted twice
    if (e.sizes.empty()) e.size = w.worldSize;
    if (!Read(w.file, e)) {
      e.failed = true;
      continue;
    }
    if (FlatColourOf(w.file, e)) continue;  // drawn as a fill
    jobs.push_back(Lay(slot->first, e, c.side, w.window.Padded()));
    _inFlight.push_back({&e, c.side, jobs.back().window});
  }
  // Within the allowance, the smallest first: the rest is made when it is drawn. A room is a few
  // big pictures and a hundred small ones (its things, the Moffles' parts, the interface), and
  // the small ones cost the most to make at its first frame, one by one.
  std::vector<size_t> order(jobs.size());
  for (size_t i = 0; i < order.size(); ++i) order[i] = i;
  std::stable_sort(order.begin(), order.end(),
                   [&](size_t a, size_t b) { return Bytes(jobs[a]) < Bytes(jobs[b]); });
  std::vector<Job> chosen;
  _inFlight.clear();
  size_t allowed = 0;
  for (size_t i : order) {
    Job& j = jobs[i];
    if (foresightBytes && allowed + Bytes(j) > foresightBytes) continue;
    allowed += Bytes(j);
    _inFlight.push_back({j.entry, j.longSide, j.window});
    chosen.push_back(std::move(j));
  }
  jobs = std::move(chosen);
  if (jobs.empty()) return;
  _foresight = std::make_unique<Foresight>();
  int threads = std::clamp(Cores() - 1, 1, 3);  // a core is left to the frames going on
  try {
    _foresight->worker = std::thread(
        [f = _foresight.get(), threads](std::vector<Job> j) { Foresee(*f, std::move(j), threads); },
        std::move(jobs));
  } catch (const std::system_error&) {
    _foresight.reset();  // no thread: the pictures are made when drawn
    _inFlight.clear();
  }
}

void SvgTextureCache::Foresee(Foresight& f, std::vector<Job> jobs, int threads) {
  // Beside the frames rather than behind them (the frames keep a core of their own): given way
  // to, it was starved by whatever else ran on a two-core device and the room came before its
  // pictures.
  // Small batches: at most two of them are in memory, one made and one being made.
  constexpr size_t kBatchBytes = size_t{8} << 20;
  for (size_t begin = 0; begin < jobs.size() && !f.stop;) {
    std::vector<Job> batch = NextBatch(jobs, begin, kBatchBytes);
    RasterizeAll(batch, threads, &f.stop);
    std::unique_lock<std::mutex> l(f.lock);
    f.changed.wait(l, [&] { return f.ready.empty() || f.stop.load(); });
    if (f.stop) break;
    f.ready = std::move(batch);
    f.changed.notify_all();
  }
  std::lock_guard<std::mutex> l(f.lock);
  f.finished = true;
  f.changed.notify_all();
}

void SvgTextureCache::TakeForeseen(bool wait) {
  while (_foresight) {
    Foresight& f = *_foresight;
    std::vector<Job> got;
    bool finished;
    {
      std::unique_lock<std::mutex> l(f.lock);
      if (wait) f.changed.wait(l, [&] { return !f.ready.empty() || f.finished; });
      got = std::move(f.ready);
      f.ready.clear();
      finished = f.finished;
    }
    f.changed.notify_all();
    for (Job& j : got) Adopt(j);
    if (finished) {
      // The foresight's threads freed their parsed pictures, band buffers and batches in heaps of
      // their own, which glibc keeps: on a tour each foresight stood on what the last one left.
      ReleaseFreedMemorySoon();
      f.worker.join();
      _foresight.reset();
      _inFlight.clear();
      return;
    }
    if (!wait) return;
  }
}

void SvgTextureCache::StopForesight() {
  if (!_foresight) return;
  _foresight->stop = true;
  _foresight->changed.notify_all();
  TakeForeseen(true);  // what was finished is kept
}

void SvgTextureCache::Adopt(Job& job) {
  Entry& e = *job.entry;
  if (job.failed || e.failed) return;  // said, if it matters, when it is drawn
  for (const Size& s : e.sizes)
    if (s.longSide == job.longSide && s.window.Contains(job.window) && s.texture) return;  // made meanwhile
  Evict(Bytes(job));
  SDL_Texture* t = Upload(job);
  if (!t) return;
  ++_foreseenMade;
  for (Size& s : e.sizes)
    if (s.longSide == job.longSide && s.window == job.window && !s.texture) {
      // Planned in this very frame: the plan is dropped, the picture is here.
      std::vector<Job> rest;
      for (Job& p : _planned)
        if (p.entry != &e || p.longSide != job.longSide || !(p.window == job.window))
          rest.push_back(std::move(p));
      _planned = std::move(rest);
      Keep(s, t, &job);
      s.foreseen = true;
      return;
    }
  auto at = std::find_if(e.sizes.begin(), e.sizes.end(),
                         [&](const Size& s) { return s.longSide > job.longSide; });
  Size& s = *e.sizes.insert(at, Size{job.longSide, job.window});
  Keep(s, t, &job);
  s.foreseen = true;
}

void SvgTextureCache::EndForesight() {
  for (auto& [file, e] : _entries)
    for (Size& s : e.sizes) s.foreseen = false;
}

}  // namespace moffles
