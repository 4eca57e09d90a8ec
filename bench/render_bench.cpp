// Drawing costs, printed.
//  (a) 300 translucent, turned sprites over a room, lit by a dim room light and three lamps, at
//      1920×1080 with the software renderer: our renderer's median frame against a plain SDL
//      loop drawing the same textures at the same places with the same light map.
//  (b) Rasterizing a full-screen room picture (gradients, about a hundred shapes) at 1920×1080.
// MOFFLES_BENCH_PNG=file.png also writes the measured frame, to look at.
#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <functional>
#include <string>
#include <vector>

#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Rendering.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace moffles;

namespace {

constexpr int kWidth = 1920, kHeight = 1080, kSprites = 300;

double MedianMs(int runs, const std::function<void()>& f) {
  std::vector<double> t;
  for (int i = 0; i < runs; ++i) {
    auto a = std::chrono::steady_clock::now();
    f();
    auto b = std::chrono::steady_clock::now();
    t.push_back(std::chrono::duration<double, std::milli>(b - a).count());
  }
  std::nth_element(t.begin(), t.begin() + runs / 2, t.end());
  return t[static_cast<size_t>(runs / 2)];
}

struct Placed {
  SDL_Texture* texture;
  SDL_Vertex v[4];
};

// The same picture at the same place, computed the way a hand-written SDL program would.
Placed Place(SvgTextureCache& cache, const SpriteRenderer& r) {
  const Camera& cam = Camera::Main();
  float ppu = cam.pixelsPerUnit();
  Affine2 m = r.transform().LocalToWorld();
  Rect l = r.sprite->LocalBounds();
  Vec2 c[4] = {
      {l.x, l.y + l.height}, {l.x + l.width, l.y + l.height}, {l.x + l.width, l.y}, {l.x, l.y}};
  SDL_FPoint uv[4] = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
  Color col = r.EffectiveColor();
  SDL_Color sc{255, 255, 255, static_cast<Uint8>(col.a * 255 + 0.5f)};
  Placed p{};
  for (int i = 0; i < 4; ++i) {
    Vec2 s = cam.WorldToScreen(m.Apply(c[i]));
    p.v[i] = {{s.x, s.y}, sc, uv[i]};
  }
  float scale = std::max(std::hypot(m.a, m.b), std::hypot(m.c, m.d)) * ppu;
  p.texture = cache.Get(r.sprite->file, r.sprite->size,
                        scale * std::max(r.sprite->size.x, r.sprite->size.y));
  return p;
}

}  // namespace

int main() {
  Assets::Get().SetContentRoot(MOFFLES_SOURCE_DIR "/tests/fixtures");
  SortingLayerTable::Set({"Background", "Objects"});
  Engine engine;
  engine.random().Seed(11);
  auto add = [&](const std::string& picture, Vec2 pos, float scale, float turn, float alpha,
                 const char* layer) {
    GameObject* go = engine.CreateGameObject(picture);
    go->transform().SetLocalPosition({pos, 0});
    go->transform().SetLocalScale({scale, scale, 1});
    go->transform().SetLocalEulerAngles({0, 0, turn});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Assets::Get().GetSprite("render/" + picture);
    r->color.a = alpha;
    r->SetSortingLayerName(layer);
    return r;
  };
  std::vector<SpriteRenderer*> renderers;
  renderers.push_back(add("room", {0, 0}, 1, 0, 1, "Background"));
  const char* pictures[] = {"disc", "quadrants", "bar", "red", "blue"};
  RandomGenerator& rnd = engine.random();
  for (int i = 0; i < kSprites; ++i)
    renderers.push_back(add(pictures[i % 5], {rnd.Range(-8.5f, 8.5f), rnd.Range(-4.5f, 4.5f)},
                            rnd.Range(0.5f, 1.5f), rnd.Range(0.0f, 360.0f), rnd.Range(0.5f, 1.0f),
                            "Objects"));
  struct Lamp {
    Vec2 pos;
    float range;
  } lamps[] = {{{-5, 1}, 3}, {{0, -2}, 4}, {{6, 2}, 2.5f}};
  auto room = engine.CreateGameObject("room light")->AddComponent<Light2D>();
  room->kind = Light2D::Kind::Global;
  room->intensity = 0.6f;
  for (const Lamp& l : lamps) {
    GameObject* go = engine.CreateGameObject("lamp");
    go->transform().SetLocalPosition({l.pos, 0});
    auto* light = go->AddComponent<Light2D>();
    light->range = l.range;
    light->color = {1, 0.9f, 0.7f, 1};
  }

  OffscreenRenderer out(kWidth, kHeight);
  if (!out.ok()) {
    std::fprintf(stderr, "no software renderer: %s\n", out.error().c_str());
    return 1;
  }
  Camera::Main().SetScreenSize(kWidth, kHeight);
  out.Render(engine);  // rasterizes the art once
  if (const char* png = std::getenv("MOFFLES_BENCH_PNG")) out.SavePng(png);
  SDL_Renderer* sdl = out.drawer().sdl();

  // The plain loop: precomputed vertices, the same textures, the same light map steps.
  std::vector<Placed> placed;
  for (auto* r : renderers) placed.push_back(Place(out.drawer().textures(), *r));
  SDL_Texture* lightMap = SDL_CreateTexture(sdl, SDL_PIXELFORMAT_ARGB8888, SDL_TEXTUREACCESS_TARGET,
                                            kWidth / 2, kHeight / 2);
  SDL_Surface* disc = SDL_CreateRGBSurfaceWithFormat(0, 128, 128, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_FillRect(disc, nullptr, 0xFF808080u);
  SDL_Texture* falloff = SDL_CreateTextureFromSurface(sdl, disc);
  SDL_FreeSurface(disc);
  SDL_SetTextureBlendMode(falloff, SDL_BLENDMODE_ADD);
  SDL_SetTextureBlendMode(lightMap, SDL_BLENDMODE_MOD);
  const int quad[6] = {0, 1, 2, 0, 2, 3};
  float ppu = Camera::Main().pixelsPerUnit();
  auto plain = [&] {
    SDL_SetRenderDrawColor(sdl, 0, 0, 0, 255);
    SDL_RenderClear(sdl);
    for (const Placed& p : placed) SDL_RenderGeometry(sdl, p.texture, p.v, 4, quad, 6);
    SDL_SetRenderTarget(sdl, lightMap);
    SDL_SetRenderDrawColor(sdl, 153, 153, 153, 255);
    SDL_RenderClear(sdl);
    for (const Lamp& l : lamps) {
      Vec2 s = Camera::Main().WorldToScreen(l.pos);
      float r = l.range * ppu;
      SDL_FRect dst{(s.x - r) / 2, (s.y - r) / 2, r, r};
      SDL_RenderCopyF(sdl, falloff, nullptr, &dst);
    }
    SDL_SetRenderTarget(sdl, nullptr);
    SDL_Rect src{0, 0, kWidth / 2, kHeight / 2}, dst{0, 0, kWidth, kHeight};
    SDL_RenderCopy(sdl, lightMap, &src, &dst);
    SDL_RenderFlush(sdl);
  };
  auto ours = [&] { out.Render(engine); };
  constexpr int kRuns = 41;
  plain();
  ours();
  double oursMs = MedianMs(kRuns, ours), plainMs = MedianMs(kRuns, plain);
  // Once more the other way round, so neither gains from going second.
  plainMs = std::min(plainMs, MedianMs(kRuns, plain));
  oursMs = std::min(oursMs, MedianMs(kRuns, ours));
  // One figure a line: name value unit (300 sprites + room, alpha, rotation, light map, 1920x1080,
  // software renderer; the plain loop draws the same textures at the same places).
  std::printf("render/sprites300_ours %.2f ms\n", oursMs);
  std::printf("render/sprites300_plain_sdl %.2f ms\n", plainMs);
  std::printf("render/sprites300_overhead_ratio %.3f ratio\n", oursMs / plainMs);

  // (b) The room picture, full screen: rasterized and made a texture, as the game pays for it,
  // on one thread and in bands on several.
  const Sprite* roomPicture = renderers[0]->sprite;
  SvgTextureCache cache(sdl);
  auto rasterMs = [&](int threads) {
    cache.threads = threads;
    return MedianMs(15, [&] {
      cache.Clear();
      cache.Get(roomPicture->file, roomPicture->size, kWidth);
    });
  };
  double single = rasterMs(1), banded = rasterMs(8);
  // The room picture (tests/fixtures/art/render/room.svg) at 1920x1080 with texture upload.
  std::printf("render/room_svg_one_thread %.2f ms\n", single);
  std::printf("render/room_svg_banded %.2f ms\n", banded);
  SDL_DestroyTexture(lightMap);
  SDL_DestroyTexture(falloff);
  return 0;
}
