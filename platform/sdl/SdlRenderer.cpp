#include "platform/sdl/SdlRenderer.h"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdint>
#include <cstdlib>
#include <unordered_set>

#include "platform/Animator.h"
#include "platform/BackgroundShelf.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Memory.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/Text.h"

namespace moffles {

namespace {

Uint8 Byte(float v) {
  return static_cast<Uint8>(Clamp01(v) * 255.0f + 0.5f);
}
SDL_Color ToSdl(Color c) {
  return {Byte(c.r), Byte(c.g), Byte(c.b), Byte(c.a)};
}

// Tiles of a textured surface per axis; a runaway tiling value must not cost a million quads.
constexpr int kMaxTilesPerAxis = 64;

// One cell of a tiled axis: the part [s0, s1] of the rectangle (0..1) showing [u0, u1] of a tile.
struct Span {
  float s0, s1, u0, u1;
};

// Splits one axis of a surface tiled `tiling` times and shifted by `offset` repeats into cells.
int TileSpans(float tiling, float offset, Span* out, int max) {
  tiling = std::max(tiling, 1e-3f);
  float start = offset, end = offset + tiling;
  int n = 0;
  for (float k = std::floor(start); k < end && n < max; k += 1) {
    float a = std::max(start, k), b = std::min(end, k + 1);
    if (b <= a) continue;
    out[n++] = {(a - start) / tiling, (b - start) / tiling, a - k, b - k};
  }
  return n;
}

// An oval surface's ellipse as a polygon in the rectangle's own fractions (0..1 both ways), fine
// enough that its edge reads as round at any window's size.
constexpr int kOvalSides = 64;
constexpr int kOvalCellMax = kOvalSides + 8;

// The part of the cell [x0, x1] × [y0, y1] inside the ellipse, counter-clockwise; its corner count.
int OvalCell(float x0, float x1, float y0, float y1, Vec2* out) {
  static const auto kOval = [] {
    std::array<Vec2, kOvalSides> p{};
    for (int i = 0; i < kOvalSides; ++i) {
      float a = 2 * 3.14159265f * static_cast<float>(i) / kOvalSides;
      p[static_cast<size_t>(i)] = {0.5f + 0.5f * std::cos(a), 0.5f + 0.5f * std::sin(a)};
    }
    return p;
  }();
  Vec2 a[kOvalCellMax], b[kOvalCellMax];
  int n = 4;
  a[0] = {x0, y0};
  a[1] = {x1, y0};
  a[2] = {x1, y1};
  a[3] = {x0, y1};
  for (int e = 0; e < kOvalSides && n > 0; ++e) {
    Vec2 p = kOval[static_cast<size_t>(e)], q = kOval[static_cast<size_t>((e + 1) % kOvalSides)];
    auto side = [&](Vec2 v) { return (q.x - p.x) * (v.y - p.y) - (q.y - p.y) * (v.x - p.x); };
    int m = 0;
    for (int i = 0; i < n && m < kOvalCellMax - 1; ++i) {
      Vec2 c = a[i], d = a[(i + 1) % n];
      float sc = side(c), sd = side(d);
      if (sc >= 0) b[m++] = c;
      if ((sc >= 0) != (sd >= 0)) {
        float t = sc / (sc - sd);
        b[m++] = {c.x + (d.x - c.x) * t, c.y + (d.y - c.y) * t};
      }
    }
    n = m;
    std::copy(b, b + n, a);
  }
  std::copy(a, a + n, out);
  return n;
}

SDL_FPoint Lerp(SDL_FPoint a, SDL_FPoint b, float t) {
  return {a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t};
}

// The screen corners of the local rectangle `l`: top-left, top-right, bottom-right, bottom-left
// of the picture (a mirror swaps them on screen).
void Corners(const Affine2& toScreen, Rect l, SDL_FPoint* q) {
  Vec2 corners[4] = {
      {l.x, l.y + l.height}, {l.x + l.width, l.y + l.height}, {l.x + l.width, l.y}, {l.x, l.y}};
  for (int i = 0; i < 4; ++i) {
    Vec2 p = toScreen.Apply(corners[i]);
    q[i] = {p.x, p.y};
  }
}

// Pixels per unit of a transform to the screen: the larger of its two axes' scales.
float PixelsPerUnit(const Affine2& m) {
  return std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d));
}

// A quad whose sides run along the screen's axes, in whichever direction a mirror turns them.
bool Upright(const SDL_FPoint* q) {
  return q[0].x == q[3].x && q[1].x == q[2].x && q[0].y == q[1].y && q[2].y == q[3].y;
}

// The pixels across the longer side at which a textured surface's picture is drawn: each tile
// shows the whole picture stretched to the tile's shape.
float SurfacePicturePixels(const TexturedSurface& s, Vec2 tiled, float pixelsPerUnit) {
  const Sprite& pic = *s.texture;
  Vec2 tiling{std::max(tiled.x, 1e-3f), std::max(tiled.y, 1e-3f)};
  float tileW = s.size.x / tiling.x, tileH = s.size.y / tiling.y;
  return std::max(tileW / pic.size.x, tileH / pic.size.y) * pixelsPerUnit *
         std::max(pic.size.x, pic.size.y);
}

}  // namespace

#if defined(__GLIBC__)
namespace {
void* AdvisedMalloc(size_t bytes) {
  void* p = std::malloc(bytes);
  if (BigBufferAdvice::wanted()) AdviseBigBuffer(p, bytes);
  return p;
}
void* AdvisedCalloc(size_t n, size_t size) {
  void* p = std::calloc(n, size);
  if (BigBufferAdvice::wanted() && p && size && n <= SIZE_MAX / size) AdviseBigBuffer(p, n * size);
  return p;
}
void* AdvisedRealloc(void* old, size_t bytes) {
  void* p = std::realloc(old, bytes);
  if (BigBufferAdvice::wanted()) AdviseBigBuffer(p, bytes);
  return p;
}
void PlainFree(void* p) { std::free(p); }
}  // namespace
#endif

void TuneSdlAllocator() {
#if defined(__GLIBC__)
  // The same allocator as SDL's own, so blocks made before this call are freed alike.
  SDL_SetMemoryFunctions(AdvisedMalloc, AdvisedCalloc, AdvisedRealloc, PlainFree);
#endif
}

SdlRenderer::SdlRenderer(SDL_Renderer* renderer)
    : _renderer(renderer), _textures(renderer), _text(renderer) {
  SDL_RendererInfo info{};
  _software = renderer && SDL_GetRendererInfo(renderer, &info) == 0 &&
              (info.flags & SDL_RENDERER_SOFTWARE) != 0;
  _textures.exactSizes = _software;
}

void SdlRenderer::SnapToTexture(SDL_FPoint* q, SDL_Texture* texture) const {
  if (!_software || !Upright(q)) return;
  int tw = 0, th = 0;
  if (SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) return;
  float x0 = std::min(q[0].x, q[1].x), x1 = std::max(q[0].x, q[1].x);
  float y0 = std::min(q[0].y, q[3].y), y1 = std::max(q[0].y, q[3].y);
  // Two pixels, or 0.4 % of a big picture's side: a stretch too small to see.
  auto near = [](float drawn, int texture) {
    return std::fabs(drawn - static_cast<float>(texture)) <= std::max(2.0f, 0.004f * drawn);
  };
  if (!near(x1 - x0, tw) || !near(y1 - y0, th)) return;
  float nx0 = std::round(x0), ny0 = std::round(y0);
  float nx1 = nx0 + static_cast<float>(tw), ny1 = ny0 + static_cast<float>(th);
  for (int i = 0; i < 4; ++i) {
    q[i].x = q[i].x == x0 ? nx0 : nx1;
    q[i].y = q[i].y == y0 ? ny0 : ny1;
  }
}

SdlRenderer::~SdlRenderer() {
  ReleaseTextures();
}

void SdlRenderer::ReleaseTextures() {
  for (SDL_Texture** t : {&_lightMap, &_litColor, &_litAlpha, &_falloff}) {
    if (*t) SDL_DestroyTexture(*t);
    *t = nullptr;
  }
  _textures.Clear();
  _text.Clear();
}

SDL_Texture* SdlRenderer::Target(SDL_Texture*& slot, int w, int h) {
  int tw = 0, th = 0;
  if (slot && SDL_QueryTexture(slot, nullptr, nullptr, &tw, &th) == 0 && tw == w && th == h)
    return slot;
  if (slot) SDL_DestroyTexture(slot);
  slot = SDL_CreateTexture(_renderer, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET, w, h);
  if (slot) SDL_SetTextureScaleMode(slot, SDL_ScaleModeLinear);
  return slot;
}

SDL_Texture* SdlRenderer::Falloff() {
  if (_falloff) return _falloff;
  // A disc whose brightness falls smoothly to nothing at its rim: (1 - d²)².
  constexpr int kSize = 128;
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, kSize, kSize, 32, SDL_PIXELFORMAT_ARGB8888);
  if (!s) return nullptr;
  for (int y = 0; y < kSize; ++y) {
    auto* row = reinterpret_cast<Uint32*>(static_cast<Uint8*>(s->pixels) + y * s->pitch);
    for (int x = 0; x < kSize; ++x) {
      float dx = (x + 0.5f) / kSize * 2 - 1, dy = (y + 0.5f) / kSize * 2 - 1;
      float f = std::max(0.0f, 1 - (dx * dx + dy * dy));
      Uint32 v = Byte(f * f);
      row[x] = 0xFF000000u | (v << 16) | (v << 8) | v;
    }
  }
  _falloff = SDL_CreateTextureFromSurface(_renderer, s);
  SDL_FreeSurface(s);
  if (_falloff) {
    SDL_SetTextureBlendMode(_falloff, SDL_BLENDMODE_ADD);
    SDL_SetTextureScaleMode(_falloff, SDL_ScaleModeLinear);
  }
  return _falloff;
}

bool SdlRenderer::Place(const Component& c, const Sprite& picture, const Affine2& toScreen, Rect l,
                        Item& item) {
  SDL_FPoint* q = item.quad;
  Corners(toScreen, l, q);
  float x0 = 1e30f, y0 = 1e30f, x1 = -1e30f, y1 = -1e30f;
  for (int i = 0; i < 4; ++i) {
    x0 = std::min(x0, q[i].x);
    x1 = std::max(x1, q[i].x);
    y0 = std::min(y0, q[i].y);
    y1 = std::max(y1, q[i].y);
  }
  if (x1 < 0 || y1 < 0 || x0 > _width || y0 > _height || x1 - x0 < 0.01f || y1 - y0 < 0.01f) {
    ++_stats.culled;
    return false;
  }
  item.component = &c;
  item.picture = &picture;
  item.pixelsPerUnit = PixelsPerUnit(toScreen);
  return true;
}

Affine2 SdlRenderer::WorldToScreen() const {
  const Camera& cam = Camera::Main();
  const float ppu = cam.pixelsPerUnit();
  // World to output pixels: y turns downwards; the world's centre sits in the middle of the
  // screen's clear part.
  const Vec2 origin = cam.WorldToScreen({0, 0});
  return {ppu, 0, 0, -ppu, origin.x, origin.y};
}

void SdlRenderer::Collect(Engine& engine) {
  _items.clear();
  _pointLights.clear();
  _glowOn = false;
  _stats = {};
  const float ppu = Camera::Main().pixelsPerUnit();
  const Affine2 worldToScreen = WorldToScreen();
  Color room{0, 0, 0, 1};
  bool anyGlobal = false;

  const auto& all = engine.AllComponents();
  for (size_t i = 0; i < all.size(); ++i) {
    const Component* c = all[i];
    if (!c || !c->isActiveAndEnabled()) continue;
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c)) {
      Color color = r->EffectiveColor();
      if (!r->sprite || color.a <= 0.5f / 255) continue;
      Affine2 flip{r->flipX ? -1.0f : 1.0f, 0, 0, r->flipY ? -1.0f : 1.0f, 0, 0};
      Item item;
      if (!Place(*c, *r->sprite, worldToScreen * r->transform().LocalToWorld() * flip,
                 r->sprite->LocalBounds(), item))
        continue;
      item.layer = r->sortingLayerIndex();
      item.order = r->sortingOrder;
      item.seq = i;
      item.lit = r->lit && !SortingLayerTable::IsUnlit(item.layer);
      item.color = ToSdl(color);
      _items.push_back(item);
    } else if (auto* s = dynamic_cast<const TexturedSurface*>(c)) {
      Color color = s->material ? s->color * s->material->color : s->color;
      if (!s->texture || color.a <= 0.5f / 255) continue;
      Item item;
      if (!Place(*c, *s->texture, worldToScreen * s->transform().LocalToWorld(),
                 {-s->size.x / 2, -s->size.y / 2, s->size.x, s->size.y}, item))
        continue;
      item.layer = std::max(0, SortingLayerTable::IndexOf(s->sortingLayerName));
      item.order = s->sortingOrder;
      item.seq = i;
      item.lit = s->lit && !SortingLayerTable::IsUnlit(item.layer);
      item.color = ToSdl(color);
      _items.push_back(item);
    } else if (auto* l = dynamic_cast<const Light2D*>(c)) {
      Color lc{l->color.r * l->intensity, l->color.g * l->intensity, l->color.b * l->intensity, 1};
      if (l->kind == Light2D::Kind::Global) {
        anyGlobal = true;
        room = {room.r + lc.r, room.g + lc.g, room.b + lc.b, 1};
      } else if (l->range > 0 && (lc.r > 0 || lc.g > 0 || lc.b > 0)) {
        Vec2 p = worldToScreen.Apply(l->transform().position().xy());
        float radius = l->range * ppu;
        if (p.x + radius < 0 || p.y + radius < 0 || p.x - radius > _width || p.y - radius > _height)
          continue;
        float g = Clamp01(l->glow);
        Color glow{lc.r * g, lc.g * g, lc.b * g, 1};
        _glowOn = _glowOn || g > 0;
        _pointLights.push_back({p, radius, lc, glow});
      }
    }
  }
  _roomLight = anyGlobal ? room : Color::White();
  // A room at full light cannot get brighter (the light map saturates at white), so the whole
  // lighting pass is skipped in daylight.
  _lightingOn = _roomLight.r < 1 || _roomLight.g < 1 || _roomLight.b < 1;
  std::sort(_items.begin(), _items.end(), [](const Item& a, const Item& b) {
    if (a.layer != b.layer) return a.layer < b.layer;
    if (a.order != b.order) return a.order < b.order;
    return a.seq < b.seq;
  });
}

void SdlRenderer::DrawSprite(const Item& item, SDL_Texture* texture, const Rect& part) {
  SDL_FPoint q[4] = {item.quad[0], item.quad[1], item.quad[2], item.quad[3]};
  if (part.x != 0 || part.y != 0 || part.width != 1 || part.height != 1) {
    // The texture holds only this part of the picture (an upright quad): its own corners.
    const SDL_FPoint* o = item.quad;
    auto x = [&](float u) { return o[0].x + u * (o[1].x - o[0].x); };
    auto y = [&](float v) { return o[0].y + v * (o[3].y - o[0].y); };
    float u0 = part.x, u1 = part.x + part.width, v0 = part.y, v1 = part.y + part.height;
    q[0] = {x(u0), y(v0)};
    q[1] = {x(u1), y(v0)};
    q[2] = {x(u1), y(v1)};
    q[3] = {x(u0), y(v1)};
  }
  SnapToTexture(q, texture);
  int from = 0, to = 0, tw = 0, th = 0;
  if (_software && item.color.a == 255 && Upright(q) && SvgTextureCache::OpaqueRows(texture, from, to) &&
      SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) == 0 &&
      std::fabs(q[1].x - q[0].x) == static_cast<float>(tw) && std::fabs(q[3].y - q[0].y) == static_cast<float>(th)) {
    // Drawn pixel for pixel: its opaque rows are copied, the rows above and below blended.
    auto rowY = [&](int row) { return q[0].y + (q[3].y - q[0].y) * static_cast<float>(row) / static_cast<float>(th); };
    const int cuts[4] = {0, from, to, th};
    for (int band = 0; band < 3; ++band) {
      int r0 = cuts[band], r1 = cuts[band + 1];
      if (r1 <= r0) continue;
      float v0 = static_cast<float>(r0) / static_cast<float>(th), v1 = static_cast<float>(r1) / static_cast<float>(th);
      SDL_Vertex v[4] = {{{q[0].x, rowY(r0)}, item.color, {0, v0}},
                         {{q[1].x, rowY(r0)}, item.color, {1, v0}},
                         {{q[2].x, rowY(r1)}, item.color, {1, v1}},
                         {{q[3].x, rowY(r1)}, item.color, {0, v1}}};
      if (band == 1) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_NONE);
      DrawQuad(texture, v);
      if (band == 1) SDL_SetTextureBlendMode(texture, SDL_BLENDMODE_BLEND);
    }
    return;
  }
  SDL_Vertex v[4] = {{q[0], item.color, {0, 0}},
                     {q[1], item.color, {1, 0}},
                     {q[2], item.color, {1, 1}},
                     {q[3], item.color, {0, 1}}};
  DrawQuad(texture, v);
}

void SdlRenderer::DrawFlat(const Item& item, SDL_Color flat) {
  // The picture's colour times the renderer's, as a texture's texels would be.
  auto times = [](Uint8 a, Uint8 b) { return static_cast<Uint8>((a * b + 127) / 255); };
  SDL_Color c{times(flat.r, item.color.r), times(flat.g, item.color.g), times(flat.b, item.color.b),
              times(flat.a, item.color.a)};
  if (c.a == 0) return;
  SDL_BlendMode was = SDL_BLENDMODE_NONE;
  SDL_GetRenderDrawBlendMode(_renderer, &was);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
  const SDL_FPoint* q = item.quad;
  if (Upright(q)) {
    // Cut to the screen: a veil is often far bigger than it, and the software renderer's
    // triangles go wrong that big.
    float x0 = std::max(0.0f, std::min(q[0].x, q[1].x)), x1 = std::min(static_cast<float>(_width), std::max(q[0].x, q[1].x));
    float y0 = std::max(0.0f, std::min(q[0].y, q[3].y)), y1 = std::min(static_cast<float>(_height), std::max(q[0].y, q[3].y));
    if (x1 > x0 && y1 > y0) {
      SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
      SDL_FRect r{x0, y0, x1 - x0, y1 - y0};
      SDL_RenderFillRectF(_renderer, &r);
    }
  } else {
    static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
    SDL_Vertex v[4];
    for (int i = 0; i < 4; ++i) v[i] = {q[i], c, {0, 0}};
    SDL_RenderGeometry(_renderer, nullptr, v, 4, kQuad, 6);
  }
  SDL_SetRenderDrawBlendMode(_renderer, was);
}

void SdlRenderer::DrawQuad(SDL_Texture* texture, const SDL_Vertex* v) {
  static const int kQuad[6] = {0, 1, 2, 0, 2, 3};
  SDL_FPoint corners[4] = {v[0].position, v[1].position, v[2].position, v[3].position};
  int tw = 0, th = 0;
  if (!_software || Upright(corners) || SDL_QueryTexture(texture, nullptr, nullptr, &tw, &th) != 0) {
    SDL_RenderGeometry(_renderer, texture, v, 4, kQuad, 6);
    return;
  }
  // The software triangle's interpolation multiplies its area (in half pixels) by the texture's
  // size in 32 bits: it went wrong from about 5e8 (pixels squared times texels) in tests. A grid
  // of n by n shrinks that product by n cubed; kept below a quarter of where it broke.
  float area = 0;
  for (int i = 0; i < 4; ++i) {
    const SDL_FPoint &a = corners[i], &b = corners[(i + 1) % 4];
    area += a.x * b.y - b.x * a.y;
  }
  double load = std::fabs(area) / 2 * std::max(tw, th) / 1.25e8;
  int n = load <= 1 ? 1 : std::min(32, static_cast<int>(std::ceil(std::cbrt(load))));
  if (n == 1) {
    SDL_RenderGeometry(_renderer, texture, v, 4, kQuad, 6);
    return;
  }
  auto lerp = [](const SDL_Vertex& a, const SDL_Vertex& b, float t) {
    return SDL_Vertex{Lerp(a.position, b.position, t), a.color, Lerp(a.tex_coord, b.tex_coord, t)};
  };
  _grid.clear();
  _gridIndices.clear();
  for (int r = 0; r <= n; ++r) {
    float t = static_cast<float>(r) / static_cast<float>(n);
    SDL_Vertex left = lerp(v[0], v[3], t), right = lerp(v[1], v[2], t);
    for (int c = 0; c <= n; ++c) _grid.push_back(lerp(left, right, static_cast<float>(c) / static_cast<float>(n)));
  }
  for (int r = 0; r < n; ++r)
    for (int c = 0; c < n; ++c) {
      int a = r * (n + 1) + c, b = a + 1, d = a + n + 1, e = d + 1;
      for (int k : {a, b, e, a, e, d}) _gridIndices.push_back(k);
    }
  SDL_RenderGeometry(_renderer, texture, _grid.data(), static_cast<int>(_grid.size()), _gridIndices.data(),
                     static_cast<int>(_gridIndices.size()));
}

void SdlRenderer::DrawSurface(const Item& item, const TexturedSurface& s) {
  const Sprite& pic = *item.picture;
  Vec2 tiling{std::max(s.tiling.x, 1e-3f), std::max(s.tiling.y, 1e-3f)};
  SDL_Texture* texture =
      _textures.Get(pic.file, pic.size, SurfacePicturePixels(s, s.tiling, item.pixelsPerUnit));
  if (!texture || _planning) return;

  Span cols[kMaxTilesPerAxis + 1], rows[kMaxTilesPerAxis + 1];
  int nc = TileSpans(tiling.x, s.offset.x, cols, kMaxTilesPerAxis + 1);
  // Rows count upwards (a texture's v runs up, as offsets do); the quad's corners run downwards.
  int nr = TileSpans(tiling.y, s.offset.y, rows, kMaxTilesPerAxis + 1);
  const SDL_FPoint* q = item.quad;
  auto at = [&](float sx, float up) {
    return Lerp(Lerp(q[3], q[2], sx), Lerp(q[0], q[1], sx), up);
  };
  _vertices.clear();
  _indices.clear();
  for (int r = 0; r < nr; ++r)
    for (int c = 0; c < nc; ++c) {
      int base = static_cast<int>(_vertices.size());
      const Span &cx = cols[c], &ry = rows[r];
      if (s.oval) {
        // The cell cut to the ellipse: a convex polygon, laid on as a fan.
        Vec2 cell[kOvalCellMax];
        int n = OvalCell(cx.s0, cx.s1, ry.s0, ry.s1, cell);
        if (n < 3) continue;
        for (int k = 0; k < n; ++k) {
          float u = cx.u0 + (cell[k].x - cx.s0) / (cx.s1 - cx.s0) * (cx.u1 - cx.u0);
          float v = ry.u0 + (cell[k].y - ry.s0) / (ry.s1 - ry.s0) * (ry.u1 - ry.u0);
          _vertices.push_back({at(cell[k].x, cell[k].y), item.color, {u, 1 - v}});
        }
        for (int k = 1; k + 1 < n; ++k)
          for (int i : {0, k, k + 1}) _indices.push_back(base + i);
        continue;
      }
      _vertices.push_back({at(cx.s0, ry.s1), item.color, {cx.u0, 1 - ry.u1}});
      _vertices.push_back({at(cx.s1, ry.s1), item.color, {cx.u1, 1 - ry.u1}});
      _vertices.push_back({at(cx.s1, ry.s0), item.color, {cx.u1, 1 - ry.u0}});
      _vertices.push_back({at(cx.s0, ry.s0), item.color, {cx.u0, 1 - ry.u0}});
      for (int k : {0, 1, 2, 0, 2, 3}) _indices.push_back(base + k);
    }
  SDL_RenderGeometry(_renderer, texture, _vertices.data(), static_cast<int>(_vertices.size()),
                     _indices.data(), static_cast<int>(_indices.size()));
}

void SdlRenderer::Draw(const Item& item) {
  if (!_planning) ++_stats.drawn;
  if (auto* s = dynamic_cast<const TexturedSurface*>(item.component)) {
    DrawSurface(item, *s);
    return;
  }
  const Sprite& pic = *item.picture;
  Rect part{0, 0, 1, 1};
  const SDL_Color* flat = nullptr;
  SDL_Texture* texture =
      _textures.Get(pic.file, pic.size, item.pixelsPerUnit * std::max(pic.size.x, pic.size.y),
                    ShownWindow(item.quad), &part, &flat);
  if (_planning) return;
  if (flat)
    DrawFlat(item, *flat);
  else if (texture)
    DrawSprite(item, texture, part);
}

SvgWindow SdlRenderer::ShownWindow(const SDL_FPoint* q) const {
  SvgWindow whole;
  if (!_software || !windows || !Upright(q)) return whole;
  float w = std::fabs(q[1].x - q[0].x), h = std::fabs(q[3].y - q[0].y);
  const float screen = static_cast<float>(_width) * static_cast<float>(_height);
  if (w * h < 0.25f * screen) return whole;  // small things move: all of them is made
  // The screen in the picture's own fractions (from its top-left corner, q[0], whichever way a
  // mirror turns it).
  auto span = [](float a, float b, float edge) {
    float s0 = (0 - a) / (b - a), s1 = (edge - a) / (b - a);
    return std::pair(std::max(0.0f, std::min(s0, s1)), std::min(1.0f, std::max(s0, s1)));
  };
  auto [u0, u1] = span(q[0].x, q[1].x, static_cast<float>(_width));
  auto [v0, v1] = span(q[0].y, q[3].y, static_cast<float>(_height));
  if ((u1 - u0) * (v1 - v0) > 0.8f) return whole;  // most of it shows
  static constexpr int n = SvgWindow::kSteps;
  auto lo = [](float f) { return std::clamp(static_cast<int>(std::floor(f * n)), 0, n); };
  auto hi = [](float f) { return std::clamp(static_cast<int>(std::ceil(f * n)), 0, n); };
  SvgWindow win{lo(u0), lo(v0), hi(u1), hi(v1)};
  if (win.x1 <= win.x0 || win.y1 <= win.y0) return whole;
  return win;
}

void SdlRenderer::PlanPictures() {
  // The same order as the drawing below, so the cache ends up as drawing alone would leave it.
  _planning = true;
  _textures.BeginPlanning();
  for (const Item& item : _items) Draw(item);
  DrawCanvases();
  _textures.FinishPlanning();
  _planning = false;
}

void SdlRenderer::DrawRun(size_t begin, size_t end) {
  for (size_t i = begin; i < end; ++i) Draw(_items[i]);
}

void SdlRenderer::BuildLightMap() {
  int d = std::max(1, lightMapDivisor);
  int w = (_width + d - 1) / d, h = (_height + d - 1) / d;
  if (!Target(_lightMap, w, h)) return;
  SDL_SetRenderTarget(_renderer, _lightMap);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_Color room = ToSdl(_roomLight);
  SDL_SetRenderDrawColor(_renderer, room.r, room.g, room.b, 255);
  SDL_RenderClear(_renderer);
  if (SDL_Texture* disc = _pointLights.empty() ? nullptr : Falloff()) {
    for (const PointLight& l : _pointLights) {
      // The map holds 0..1: a light brighter than white is laid on in several passes.
      float peak = std::max({l.color.r, l.color.g, l.color.b});
      int passes = std::clamp(static_cast<int>(std::ceil(peak)), 1, 4);
      SDL_SetTextureColorMod(disc, Byte(l.color.r / passes), Byte(l.color.g / passes),
                             Byte(l.color.b / passes));
      SDL_FRect dst{(l.screen.x - l.radius) / d, (l.screen.y - l.radius) / d, 2 * l.radius / d,
                    2 * l.radius / d};
      for (int p = 0; p < passes; ++p) SDL_RenderCopyF(_renderer, disc, nullptr, &dst);
    }
  }
  SDL_SetRenderTarget(_renderer, nullptr);
  SDL_SetTextureBlendMode(_lightMap, SDL_BLENDMODE_MOD);
  // Software scales a smoothed texture through temporary surfaces; light is soft enough to be
  // laid on cell by cell.
  SDL_SetTextureScaleMode(_lightMap, _software ? SDL_ScaleModeNearest : SDL_ScaleModeLinear);
  _stats.lightMap = true;
}

void SdlRenderer::ApplyLightMap(const SDL_Rect& area) {
  if (_pointLights.empty()) {
    // No lamp in view: the light is the room's alone, the same everywhere, laid on as a colour.
    SDL_Color room = ToSdl(_roomLight);
    _stats.lightMap = true;
    if (lightOutput && !SDL_GetRenderTarget(_renderer)) {
      lightOutput(area, room);
      return;
    }
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_MOD);
    SDL_SetRenderDrawColor(_renderer, room.r, room.g, room.b, 255);
    SDL_RenderFillRect(_renderer, &area);
    return;
  }
  if (!_stats.lightMap) BuildLightMap();
  if (!_lightMap) return;
  int d = std::max(1, lightMapDivisor);
  // Snap the area to whole light-map cells so source and destination line up exactly.
  int x0 = area.x / d, y0 = area.y / d;
  int x1 = (area.x + area.w + d - 1) / d, y1 = (area.y + area.h + d - 1) / d;
  SDL_Rect src{x0, y0, x1 - x0, y1 - y0}, dst{x0 * d, y0 * d, src.w * d, src.h * d};
  SDL_RenderCopy(_renderer, _lightMap, &src, &dst);
}

void SdlRenderer::AddGlow() {
  SDL_Texture* disc = Falloff();
  if (!disc) return;
  for (const PointLight& l : _pointLights) {
    if (l.glow.r <= 0 && l.glow.g <= 0 && l.glow.b <= 0) continue;
    SDL_SetTextureColorMod(disc, Byte(l.glow.r), Byte(l.glow.g), Byte(l.glow.b));
    SDL_FRect dst{l.screen.x - l.radius, l.screen.y - l.radius, 2 * l.radius, 2 * l.radius};
    SDL_RenderCopyF(_renderer, disc, nullptr, &dst);
  }
  SDL_SetTextureColorMod(disc, 255, 255, 255);
}

void SdlRenderer::DrawLitOverUnlit(size_t begin, size_t end) {
  // Only the run's own pixels take part.
  float fx0 = 1e30f, fy0 = 1e30f, fx1 = -1e30f, fy1 = -1e30f;
  for (size_t i = begin; i < end; ++i)
    for (const SDL_FPoint& p : _items[i].quad) {
      fx0 = std::min(fx0, p.x);
      fy0 = std::min(fy0, p.y);
      fx1 = std::max(fx1, p.x);
      fy1 = std::max(fy1, p.y);
    }
  int d = std::max(1, lightMapDivisor);
  int x0 = std::max(0, static_cast<int>(std::floor(fx0)) - 1) / d * d;
  int y0 = std::max(0, static_cast<int>(std::floor(fy0)) - 1) / d * d;
  int x1 = std::min(_width, static_cast<int>(std::ceil(fx1)) + 1);
  int y1 = std::min(_height, static_cast<int>(std::ceil(fy1)) + 1);
  if (x1 <= x0 || y1 <= y0) return;
  SDL_Rect area{x0, y0, x1 - x0, y1 - y0};
  if (!_stats.lightMap) BuildLightMap();
  if (!Target(_litColor, _width, _height) || !Target(_litAlpha, _width, _height)) {
    DrawRun(begin, end);  // no side targets: drawn unlit rather than not at all
    return;
  }
  // On opaque black, blending leaves colour × coverage with alpha 1: premultiplied colour.
  SDL_SetRenderTarget(_renderer, _litColor);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderFillRect(_renderer, &area);
  DrawRun(begin, end);
  ApplyLightMap(area);
  // On clear, the alpha channel gathers the run's coverage.
  SDL_SetRenderTarget(_renderer, _litAlpha);
  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 0);
  SDL_RenderFillRect(_renderer, &area);
  int drawn = _stats.drawn;
  DrawRun(begin, end);
  _stats.drawn = drawn;
  SDL_SetRenderTarget(_renderer, nullptr);
  // frame × (1 − coverage), then + lit premultiplied colour: "over" without a custom blend mode,
  // which the software renderer lacks.
  SDL_SetTextureBlendMode(_litAlpha, SDL_BLENDMODE_MUL);
  SDL_SetTextureColorMod(_litAlpha, 0, 0, 0);
  SDL_RenderCopy(_renderer, _litAlpha, &area, &area);
  SDL_SetTextureBlendMode(_litColor, SDL_BLENDMODE_ADD);
  SDL_RenderCopy(_renderer, _litColor, &area, &area);
}

void SdlRenderer::Render(Engine& engine) {
  SDL_SetRenderTarget(_renderer, nullptr);
  if (SDL_GetRendererOutputSize(_renderer, &_width, &_height) != 0 || _width <= 0 || _height <= 0)
    return;
  Camera& cam = Camera::Main();
  if (cam.screenWidth() != _width || cam.screenHeight() != _height)
    cam.SetScreenSize(_width, _height);
  _textures.TakeForeseen(false);  // what the other threads made since the last frame
  Collect(engine);
  _textures.BeginFrame();
  if (_textures.parallel()) PlanPictures();

  SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_NONE);
  SDL_SetRenderDrawColor(_renderer, 0, 0, 0, 255);
  SDL_RenderClear(_renderer);
  bool unlitBelow = false;
  const bool lighting = _lightingOn || _glowOn;
  for (size_t begin = 0; begin < _items.size();) {
    size_t end = begin;
    bool lit = _items[begin].lit && lighting;
    while (end < _items.size() && (_items[end].lit && lighting) == lit) ++end;
    if (!lit) {
      DrawRun(begin, end);
      unlitBelow = true;
    } else if (!unlitBelow) {
      // Nothing unlit underneath: light the frame itself (it started opaque black).
      DrawRun(begin, end);
      if (_lightingOn) ApplyLightMap({0, 0, _width, _height});
      if (_glowOn) AddGlow();
    } else if (_lightingOn) {
      // Lit over unlit (a moment of the stairs' glow): the light map alone; a glow added here
      // would brighten the unlit pictures beneath as well.
      DrawLitOverUnlit(begin, end);
    } else {
      DrawRun(begin, end);
    }
    begin = end;
  }
  DrawCanvases();
  // Arrived in the foreseen scene, and everything foreseen made: what of it is not drawn here
  // becomes like any other picture.
  const std::string& coming = engine.foresight().scene;
  if (!_foresightDone && !_textures.foreseeing() && !coming.empty() && engine.sceneName() == coming) {
    _textures.EndForesight();
    _foresightDone = true;
  }
  // A new foresight starts once this frame's own pictures are made and drawn.
  Foresee(engine);
  // And what was held back for the first frame goes on.
  if (opensBackgroundGate) BackgroundGate::Open();
}

namespace {
// Active by its own flag and its parents' up to `root` (a draft's objects are not live, so their
// hierarchy flag says nothing yet).
bool ActiveUpTo(const GameObject& go, const GameObject* root) {
  for (const Transform* t = &go.transform(); t; t = t->parent()) {
    const GameObject* g = t->gameObject();
    if (g == root) return true;
    if (!g->activeSelf()) return false;
  }
  return true;
}

bool InsideAny(const GameObject& go, const std::unordered_set<const GameObject*>& roots) {
  if (roots.empty()) return false;
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (roots.count(t->gameObject())) return true;
  return false;
}

// The house's idle animations (a breath, a button's pulse) grow what they scale by a few per cent.
constexpr float kAnimatedHeadroom = 1.05f;

float HeadroomOf(const GameObject& go) {
  for (const Transform* t = &go.transform(); t; t = t->parent())
    if (const Animator* a = t->gameObject()->GetComponent<Animator>();
        a && a->enabled() && a->MayScale(go))
      return kAnimatedHeadroom;
  return 1;
}

// The tiling a surface takes as its scene starts: what a component of its object or of
// its parent gives it, else its own.
Vec2 TilingOnArrival(const TexturedSurface& s) {
  Vec2 tiling = s.tiling;
  const Transform* parent = s.transform().parent();
  for (const GameObject* go : {s.gameObject(), parent ? parent->gameObject() : nullptr}) {
    if (!go) continue;
    for (const auto& c : go->components())
      if (c->enabled() && c->TilingOnArrival(tiling)) return tiling;
  }
  return tiling;
}
}  // namespace

void SdlRenderer::Want(
    const GameObject& go, const Affine2& worldToScreen, float headroom,
    std::vector<SvgTextureCache::Want>& wants,
    const std::unordered_map<const SpriteRenderer*, const Sprite*>* given) const {
  const Sprite* chosen = nullptr;
  for (const auto& c : go.components())
    if (const Sprite* s = c->enabled() ? c->SpriteOnArrival() : nullptr) chosen = s;
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* r = dynamic_cast<const SpriteRenderer*>(c.get())) {
      const Sprite* pic = chosen ? chosen : r->sprite;
      if (given)
        if (auto it = given->find(r); it != given->end() && it->second) pic = it->second;
      if (!pic || r->EffectiveColor().a <= 0.5f / 255) continue;
      // As Collect and Draw will place it: its corners decide the part of it that shows.
      Affine2 flip{r->flipX ? -1.0f : 1.0f, 0, 0, r->flipY ? -1.0f : 1.0f, 0, 0};
      Affine2 m = worldToScreen * r->transform().LocalToWorld() * flip;
      SDL_FPoint q[4];
      Corners(m, pic->LocalBounds(), q);
      wants.push_back({pic->file, pic->size,
                       headroom * PixelsPerUnit(m) * std::max(pic->size.x, pic->size.y),
                       ShownWindow(q)});
    } else if (auto* t = dynamic_cast<const TexturedSurface*>(c.get())) {
      if (!t->texture) continue;
      Affine2 m = worldToScreen * t->transform().LocalToWorld();
      wants.push_back({t->texture->file, t->texture->size,
                       headroom * SurfacePicturePixels(*t, TilingOnArrival(*t), PixelsPerUnit(m))});
    }
  }
}

void SdlRenderer::Foresee(Engine& engine) {
  const Engine::Foresight& f = engine.foresight();
  if (!foresight || f.serial == _foresightSerial) return;
  _foresightSerial = f.serial;
  _foresightDone = false;
  if (!_textures.parallel()) return;  // nothing is made ahead on one core
  const Affine2 worldToScreen = WorldToScreen();
  std::vector<SvgTextureCache::Want> wants;
  if (!f.scene.empty() && f.scene != engine.sceneName())
    if (std::unique_ptr<SceneDraft> draft = engine.DraftScene(f.scene)) {
      // What the scene hides as it starts (its close-ups) shows later, if at all: its pictures
      // would crowd out the room's own within the foresight's allowance.
      std::unordered_set<const GameObject*> hidden;
      Component::GivenSprites givenList;
      for (const GameObject* go : draft->objects)
        for (const auto& c : go->components()) {
          if (const GameObject* h = c->HiddenOnArrival()) hidden.insert(h);
          c->SpritesGivenOnArrival(givenList);
        }
      std::unordered_map<const SpriteRenderer*, const Sprite*> given(givenList.begin(),
                                                                     givenList.end());
      for (const GameObject* go : draft->objects)
        if (ActiveUpTo(*go, nullptr) && !InsideAny(*go, hidden))
          Want(*go, worldToScreen, 1, wants, &given);
    }
  for (const Ref<GameObject>& ref : f.alsoShown) {
    const GameObject* root = ref.Get();
    if (!root) continue;
    if (root->GetComponent<Canvas>()) {
      WantUi(*root, RectTransform::RootSpace(), true, worldToScreen, wants);
      continue;
    }
    std::vector<const GameObject*> stack{root};
    while (!stack.empty()) {
      const GameObject* go = stack.back();
      stack.pop_back();
      if (!ActiveUpTo(*go, root) || go->destroyed()) continue;
      Want(*go, worldToScreen, HeadroomOf(*go), wants);
      for (const Transform* child : go->transform().children()) stack.push_back(child->gameObject());
    }
  }
  _textures.Foresee(wants);
}

void SdlRenderer::WantUi(const GameObject& go, const UiSpace& parent, bool isRoot,
                         const Affine2& worldToScreen,
                         std::vector<SvgTextureCache::Want>& wants) const {
  if (go.destroyed() || (!isRoot && !go.activeSelf())) return;
  UiSpace space = parent;
  if (!isRoot)
    if (const RectTransform* rt = go.GetComponent<RectTransform>()) space = rt->Layout(parent, true);
  Rect box = Canvas::CanvasToScreen(space.CanvasRect());
  const float headroom = HeadroomOf(go);
  const Sprite* chosen = nullptr;
  for (const auto& c : go.components())
    if (const Sprite* s = c->enabled() ? c->SpriteOnArrival() : nullptr) chosen = s;
  for (const auto& c : go.components()) {
    auto* image = c->enabled() ? dynamic_cast<const Image*>(c.get()) : nullptr;
    const Sprite* pic = image ? (chosen ? chosen : image->sprite) : nullptr;
    if (!pic || image->color.a <= 0.5f / 255) continue;
    Rect fit = image->Fit(box);
    if (fit.width <= 0 || fit.height <= 0) continue;
    float perUnit = std::max(fit.width / pic->size.x, fit.height / pic->size.y);
    wants.push_back(
        {pic->file, pic->size, headroom * perUnit * std::max(pic->size.x, pic->size.y)});
  }
  // Things of the world kept with the interface (the basket) are drawn as any other.
  Want(go, worldToScreen, headroom, wants);
  for (const Transform* child : go.transform().children())
    WantUi(*child->gameObject(), space, false, worldToScreen, wants);
}

void SdlRenderer::DrawCanvases() {
  if (Canvas::All().empty()) return;
  Canvas::InDrawingOrder(_canvases);
  UiSpace root = RectTransform::RootSpace();
  for (const Canvas* c : _canvases) DrawUi(*c->gameObject(), root, true);
}

void SdlRenderer::DrawUi(const GameObject& go, const UiSpace& parent, bool isRoot) {
  if (!go.activeInHierarchy() || go.destroyed()) return;
  if (!isRoot && go.GetComponent<Canvas>()) return;  // a nested canvas is drawn in its own turn
  UiSpace space = parent;
  if (!isRoot)
    if (const RectTransform* rt = go.GetComponent<RectTransform>())
      space = rt->Layout(parent, true);
  Rect box = Canvas::CanvasToScreen(space.CanvasRect());
  for (const auto& c : go.components()) {
    if (!c->enabled()) continue;
    if (auto* image = dynamic_cast<const Image*>(c.get()))
      DrawImage(*image, space, image->Fit(box));
    else if (auto* text = dynamic_cast<const Text*>(c.get()))
      DrawText(*text, space, box);
  }
  // Parents first, later siblings on top.
  for (const Transform* child : go.transform().children())
    DrawUi(*child->gameObject(), space, false);
}

void SdlRenderer::DrawImage(const Image& image, const UiSpace& space, Rect box) {
  Color color = image.color;
  color.a *= CanvasGroup::AlphaFor(image.gameObject());
  if (color.a <= 0.5f / 255 || box.width <= 0 || box.height <= 0) return;
  SDL_Color c = ToSdl(color);
  if (!image.sprite) {
    if (_planning) return;
    // No picture: a plain panel of the colour.
    SDL_SetRenderDrawBlendMode(_renderer, SDL_BLENDMODE_BLEND);
    SDL_SetRenderDrawColor(_renderer, c.r, c.g, c.b, c.a);
    SDL_FRect r{box.x, box.y, box.width, box.height};
    SDL_RenderFillRectF(_renderer, &r);
    return;
  }
  const Sprite& pic = *image.sprite;
  float perUnit = std::max(box.width / pic.size.x, box.height / pic.size.y);
  SDL_Texture* texture =
      _textures.Get(pic.file, pic.size, perUnit * std::max(pic.size.x, pic.size.y));
  if (!texture || _planning) return;
  // A negative scale on the element mirrors its picture.
  float u0 = space.sx < 0 ? 1.0f : 0.0f, v0 = space.sy < 0 ? 1.0f : 0.0f;
  SDL_FPoint q[4] = {{box.x, box.y},
                     {box.x + box.width, box.y},
                     {box.x + box.width, box.y + box.height},
                     {box.x, box.y + box.height}};
  SnapToTexture(q, texture);
  SDL_Vertex v[4] = {{q[0], c, {u0, v0}},
                     {q[1], c, {1 - u0, v0}},
                     {q[2], c, {1 - u0, 1 - v0}},
                     {q[3], c, {u0, 1 - v0}}};
  DrawQuad(texture, v);
}

void SdlRenderer::DrawText(const Text& text, const UiSpace& space, Rect box) {
  Color color = text.color;
  color.a *= CanvasGroup::AlphaFor(text.gameObject());
  if (_planning || text.text.empty() || color.a <= 0.5f / 255) return;
  int pixels = static_cast<int>(std::lround(text.fontSize * std::fabs(space.sy) * Canvas::Scale()));
  if (pixels < 1) return;
  Vec2 align = text.AlignmentFraction();  // y up; the screen's y runs down
  _text.Draw(text.text, pixels, color, {box.x, box.y, box.width, box.height},
             {align.x, 1 - align.y});
}

}  // namespace moffles
