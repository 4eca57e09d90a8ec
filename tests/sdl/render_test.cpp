// The drawing path, checked on pixels of offscreen frames: placement and transforms, sorting,
// colour and material, textured surfaces, lights, the camera rule and the SVG cache.
#include <SDL_image.h>
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <chrono>
#include <thread>

#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/TypeRegistry.h"
#include "platform/sdl/OffscreenRenderer.h"
#include "platform/sdl/SvgTextureCache.h"

using namespace moffles;

namespace {

// 356×200 gives exactly 20 pixels per world unit with the origin at pixel (178, 100).
constexpr int kW = 356, kH = 200;
constexpr float kPpu = 20;

struct Rgb {
  int r, g, b;
};
void PrintTo(const Rgb& c, std::ostream* o) {
  *o << "(" << c.r << ", " << c.g << ", " << c.b << ")";
}

const Rgb kRed{255, 0, 0}, kGreen{0, 255, 0}, kBlue{0, 0, 255}, kWhite{255, 255, 255},
    kBlack{0, 0, 0};

class RenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::Get().SetContentRoot(MOFFLES_FIXTURES);
    SortingLayerTable::Set({"Back", "Middle", "Front", "Interface", "Moved"});
    SortingLayerTable::SetUnlit({"Interface"});
    Camera::Main().center = {0, 0};
  }
  void TearDown() override {
    SortingLayerTable::SetUnlit({});
    SortingLayerTable::Set({"Default"});
  }

  SpriteRenderer* Add(const std::string& picture, Vec2 pos, Vec2 pivot = {0.5f, 0.5f},
                      const std::string& layer = "Middle", int order = 0) {
    GameObject* go = engine->CreateGameObject(picture);
    go->transform().SetLocalPosition({pos, 0});
    auto* r = go->AddComponent<SpriteRenderer>();
    r->sprite = Assets::Get().GetSprite("render/" + picture, pivot);
    r->SetSortingLayerName(layer);
    r->sortingOrder = order;
    return r;
  }
  Light2D* AddLight(Light2D::Kind kind, Vec2 pos, float intensity, float range = 0) {
    GameObject* go = engine->CreateGameObject("light");
    go->transform().SetLocalPosition({pos, 0});
    auto* l = go->AddComponent<Light2D>();
    l->kind = kind;
    l->intensity = intensity;
    l->range = range;
    return l;
  }
  // A white backdrop far bigger than any screen.
  SpriteRenderer* Backdrop(const std::string& layer = "Back") {
    auto* r = Add("white", {0, 0}, {0.5f, 0.5f}, layer, -1000);
    r->transform().SetLocalScale({60, 60, 1});
    return r;
  }

  void Draw() {
    ASSERT_TRUE(out.ok()) << out.error();
    out.Render(*engine);
  }
  // The pixel at a world point.
  Rgb At(Vec2 world) const {
    SDL_Color c = out.Pixel(static_cast<int>(std::floor(kW / 2.0f + world.x * kPpu)),
                            static_cast<int>(std::floor(kH / 2.0f - world.y * kPpu)));
    return {c.r, c.g, c.b};
  }

  void Reset() {
    engine.reset();  // one engine at a time
    engine = std::make_unique<Engine>();
  }

  std::unique_ptr<Engine> engine = std::make_unique<Engine>();
  OffscreenRenderer out{kW, kH};
};

MATCHER_P2(Near, expected, tolerance, "") {
  return std::abs(arg.r - expected.r) <= tolerance && std::abs(arg.g - expected.g) <= tolerance &&
         std::abs(arg.b - expected.b) <= tolerance;
}
::testing::Matcher<Rgb> Is(Rgb c, int tolerance = 3) {
  return Near(c, tolerance);
}

TEST_F(RenderTest, SpriteCoversItsWorldRectangle) {
  struct Case {
    Vec2 pos, pivot;
    float scale;
    Rect world;  // where the red must be
  } cases[] = {
      {{2, 1}, {0.5f, 0.5f}, 1, {1.5f, 0.5f, 1, 1}},
      {{2, 1}, {0, 0}, 1, {2, 1, 1, 1}},
      {{-3, -2}, {1, 1}, 2, {-5, -4, 2, 2}},
      {{0, 0}, {0.5f, 0}, 3, {-1.5f, 0, 3, 3}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "case at " << c.pos.x << "," << c.pos.y);
    Reset();
    auto* r = Add("red", c.pos, c.pivot);
    r->transform().SetLocalScale({c.scale, c.scale, 1});
    Draw();
    const Rect& w = c.world;
    const float in = 0.1f, outside = 0.1f;
    EXPECT_THAT(At(w.Center()), Is(kRed));
    EXPECT_THAT(At({w.x + in, w.y + in}), Is(kRed));
    EXPECT_THAT(At({w.x + w.width - in, w.y + w.height - in}), Is(kRed));
    EXPECT_THAT(At({w.x - outside, w.Center().y}), Is(kBlack));
    EXPECT_THAT(At({w.x + w.width + outside, w.Center().y}), Is(kBlack));
    EXPECT_THAT(At({w.Center().x, w.y - outside}), Is(kBlack));
    EXPECT_THAT(At({w.Center().x, w.y + w.height + outside}), Is(kBlack));
  }
}

// A turned picture bigger than a full-size screen, from a big texture (a close-up's dim in a
// turned hand): the software renderer's triangles went wrong on it and the program crashed.
TEST_F(RenderTest, ABigTurnedPictureOnAFullSizeScreenIsDrawnWhole) {
  constexpr int kBigW = 1920, kBigH = 1080;
  OffscreenRenderer big{kBigW, kBigH};
  ASSERT_TRUE(big.ok()) << big.error();
  auto* r = Add("quadrants", {0, 0});
  // The screen shows 10 units of height (108 pixels a unit): the picture is 13 units, turned 2°.
  r->transform().SetLocalScale({13, 13, 1});
  r->transform().SetLocalEulerAngles({0, 0, 2});
  big.Render(*engine);
  auto at = [&](int x, int y) {
    SDL_Color c = big.Pixel(x, y);
    return Rgb{c.r, c.g, c.b};
  };
  EXPECT_THAT(at(kBigW / 4, kBigH / 4), Is(kRed));
  EXPECT_THAT(at(3 * kBigW / 4, kBigH / 4), Is(kGreen));
  EXPECT_THAT(at(kBigW / 4, 3 * kBigH / 4), Is(kBlue));
  EXPECT_THAT(at(3 * kBigW / 4, 3 * kBigH / 4), Is(kWhite));
}

TEST_F(RenderTest, RotationTurnsThePictureAboutItsPivot) {
  // A 2×1 bar pivoted at its bottom-left corner, turned a quarter to the left, stands up to the
  // left of the pivot.
  auto* r = Add("bar", {0, 0}, {0, 0});
  r->transform().SetLocalEulerAngles({0, 0, 90});
  Draw();
  EXPECT_THAT(At({-0.5f, 1.8f}), Is(kRed));
  EXPECT_THAT(At({-0.5f, 0.2f}), Is(kRed));
  EXPECT_THAT(At({1.5f, 0.5f}), Is(kBlack));  // where it lay before turning
  EXPECT_THAT(At({-0.5f, 2.2f}), Is(kBlack));
  EXPECT_THAT(At({0.5f, 1.0f}), Is(kBlack));
}

TEST_F(RenderTest, ParentTransformCarriesChildren) {
  GameObject* parent = engine->CreateGameObject("parent");
  parent->transform().SetLocalPosition({3, 0, 0});
  parent->transform().SetLocalScale({2, 2, 1});
  parent->transform().SetLocalEulerAngles({0, 0, 180});
  auto* r = Add("red", {1, 0});
  r->transform().SetParent(&parent->transform(), false);
  Draw();
  // Local (1, 0) scaled by 2 and turned half round lands at 3 − 2 = 1, two units wide.
  EXPECT_THAT(At({1, 0}), Is(kRed));
  EXPECT_THAT(At({0.2f, 0.8f}), Is(kRed));
  EXPECT_THAT(At({-0.2f, 0}), Is(kBlack));
  EXPECT_THAT(At({4, 0}), Is(kBlack));
}

TEST_F(RenderTest, MirroringByScaleFlipsAndTurning) {
  // The quadrant picture: red top-left, green top-right, blue bottom-left, white bottom-right.
  struct Case {
    const char* name;
    Vec2 scale;
    bool flipX, flipY;
    Vec3 euler;
    Rgb topLeft, bottomRight;
  } cases[] = {
      {"plain", {1, 1}, false, false, {}, kRed, kWhite},
      {"negative x scale", {-1, 1}, false, false, {}, kGreen, kBlue},
      {"flipX", {1, 1}, true, false, {}, kGreen, kBlue},
      {"negative scale and flipX cancel", {-1, 1}, true, false, {}, kRed, kWhite},
      {"flipY", {1, 1}, false, true, {}, kBlue, kGreen},
      {"negative y scale", {1, -1}, false, false, {}, kBlue, kGreen},
      {"turned half round about y", {1, 1}, false, false, {0, 180, 0}, kGreen, kBlue},
      {"turned half round about z", {1, 1}, false, false, {0, 0, 180}, kWhite, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    auto* r = Add("quadrants", {0, 0});
    r->transform().SetLocalScale({c.scale.x * 4, c.scale.y * 4, 1});
    r->transform().SetLocalEulerAngles(c.euler);
    r->flipX = c.flipX;
    r->flipY = c.flipY;
    Draw();
    EXPECT_THAT(At({-1, 1}), Is(c.topLeft));
    EXPECT_THAT(At({1, -1}), Is(c.bottomRight));
  }
}

TEST_F(RenderTest, LayerThenOrderThenCreationDecideWhatIsOnTop) {
  struct Case {
    const char* name;
    const char *redLayer, *blueLayer;
    int redOrder, blueOrder;
    Rgb top;
  } cases[] = {
      {"higher order in front", "Middle", "Middle", 0, 1, kBlue},
      {"lower order behind", "Middle", "Middle", 1, 0, kRed},
      {"negative orders", "Middle", "Middle", -1, -2, kRed},
      {"same order: the later one", "Middle", "Middle", 5, 5, kBlue},
      {"layer beats order", "Front", "Back", -100, 100, kRed},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    Add("red", {0, 0}, {0.5f, 0.5f}, c.redLayer, c.redOrder);
    Add("blue", {0.5f, 0}, {0.5f, 0.5f}, c.blueLayer, c.blueOrder);
    Draw();
    EXPECT_THAT(At({0.25f, 0}), Is(c.top));
    EXPECT_THAT(At({-0.4f, 0}), Is(kRed));
    EXPECT_THAT(At({0.9f, 0}), Is(kBlue));
  }
}

TEST_F(RenderTest, HiddenThingsAreNotDrawn) {
  Material* fade = Assets::Get().GetMaterial("test/fade");
  struct Case {
    const char* name;
    void (*hide)(SpriteRenderer&, Material&);
  } cases[] = {
      {"shown off", [](SpriteRenderer& r, Material&) { r.SetShown(false); }},
      {"object inactive", [](SpriteRenderer& r, Material&) { r.gameObject()->SetActive(false); }},
      {"colour alpha 0", [](SpriteRenderer& r, Material&) { r.color.a = 0; }},
      {"material alpha 0",
       [](SpriteRenderer& r, Material& m) {
         r.material = &m;
         m.color.a = 0;
       }},
      {"no sprite", [](SpriteRenderer& r, Material&) { r.sprite = nullptr; }},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.name);
    Reset();
    fade->color = Color::White();
    Add("blue", {0, 0}, {0.5f, 0.5f}, "Middle", 0);
    auto* red = Add("red", {0, 0}, {0.5f, 0.5f}, "Middle", 1);
    c.hide(*red, *fade);
    Draw();
    EXPECT_THAT(At({0, 0}), Is(kBlue));
  }
  fade->color = Color::White();
}

TEST_F(RenderTest, ColourIsRendererTimesSharedMaterial) {
  Material* m = Assets::Get().GetMaterial("test/tint");
  m->color = {0.5f, 1, 1, 1};
  auto* a = Add("white", {-2, 0});
  a->color = {1, 0.5f, 1, 1};
  a->material = m;
  auto* b = Add("white", {2, 0});
  b->material = m;
  Draw();
  EXPECT_THAT(At({-2, 0}), Is({128, 128, 255}));
  EXPECT_THAT(At({2, 0}), Is({128, 255, 255}));
  // One change of the shared material reaches every renderer using it.
  m->color = {1, 1, 1, 0.5f};
  Draw();
  EXPECT_THAT(At({-2, 0}), Is({128, 64, 128}));
  EXPECT_THAT(At({2, 0}), Is({128, 128, 128}));
}

TEST_F(RenderTest, TranslucentSpriteBlendsOverWhatIsBehind) {
  Add("blue", {0, 0});
  Add("red", {0, 0}, {0.5f, 0.5f}, "Middle", 1)->color.a = 0.25f;
  Draw();
  EXPECT_THAT(At({0, 0}), Is({64, 0, 191}));
}

TEST(FlatPictureTest, OnlyOneBareRectangleOverTheWholeViewBoxIsFlat) {
  const std::string head = R"(<svg xmlns="http://www.w3.org/2000/svg" viewBox="-50 -50 100 100">)";
  struct Case {
    const char* body;
    bool flat;
    SDL_Color colour;
  } cases[] = {
      {R"(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A" opacity="0.45"/>)", true, {0x3B, 0x2A, 0x4A, 115}},
      {R"(<path d="M -50,-50 L 50,-50 L 50,50 L -50,50 Z" fill="#fff"/>)", true, {255, 255, 255, 255}},
      {R"(<rect x="-50" y="-50" width="100" height="100" fill="#00FF00" fill-opacity="0.5" opacity="0.5"/>)",
       true, {0, 255, 0, 64}},
      {R"(<rect width="100" height="100" fill="#00FF00"/>)", false, {}},  // from 0,0: a quarter shows
      {R"(<path d="M-50 50 40 50 40 -50 -50 -50Z" fill="#3B2A4A"/>)", false, {}},   // short of the edge
      {R"(<path d="M-50 50 50 -50 50 50 -50 -50Z" fill="#3B2A4A"/>)", false, {}},   // crossed
      {R"(<path d="m-50 50 100 0 0 -100 -100 0z" fill="#3B2A4A"/>)", false, {}},    // relative steps
      {R"(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A" stroke="#000"/>)", false, {}},
      {R"x(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A" transform="scale(0.5)"/>)x", false, {}},
      {R"x(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="url(#g)"/>)x", false, {}},
      {R"(<path d="M-50 50 50 50 50 -50 -50 -50Z"/>)", false, {}},  // black by default, but said nowhere
      {R"(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A" opacity="2"/>)", false, {}},
      {R"(<path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A"/><circle r="5" fill="#fff"/>)", false, {}},
      {R"(<!-- a note --><path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A"/>)", false, {}},
      {R"(<g><path d="M-50 50 50 50 50 -50 -50 -50Z" fill="#3B2A4A"/></g>)", false, {}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.body);
    SDL_Color colour{1, 2, 3, 4};
    ASSERT_EQ(SvgTextureCache::FlatPicture(head + c.body + "</svg>", colour), c.flat);
    if (!c.flat) continue;
    EXPECT_EQ(colour.r, c.colour.r);
    EXPECT_EQ(colour.g, c.colour.g);
    EXPECT_EQ(colour.b, c.colour.b);
    EXPECT_EQ(colour.a, c.colour.a);
  }
  SDL_Color colour;
  EXPECT_FALSE(SvgTextureCache::FlatPicture("<svg viewBox=\"0 0 1 1\"><rect width=\"1\" height=\"1\" fill=\"#fff\"/>", colour))
      << "not closed";
  EXPECT_FALSE(SvgTextureCache::FlatPicture("", colour));
}

// A veil of one colour, filled, looks as it would rasterized, and makes no texture.
TEST_F(RenderTest, AFlatPictureIsFilledAsItWouldBeDrawn) {
  Backdrop();
  Add("red", {-3, 0})->transform().SetLocalScale({2, 2, 1});
  Add("red", {3, 0})->transform().SetLocalScale({2, 2, 1});
  auto* filled = Add("veil", {-3.5f, 0}, {0.5f, 0.5f}, "Front");
  auto* drawn = Add("veil_drawn", {2.5f, 0}, {0.5f, 0.5f}, "Front");
  for (auto* v : {filled, drawn}) {
    v->transform().SetLocalScale({2, 2, 1});
    v->color = {0.8f, 1, 1, 0.9f};
  }
  Draw();
  EXPECT_EQ(out.drawer().textures().rasterizations(), 3) << "the backdrop, a red one and the drawn veil";
  const float ys[] = {0.5f, -0.5f};
  for (float y : ys)
    for (float dx : {-0.8f, 0.0f, 0.5f, 0.8f}) {  // over white, and over red
      SCOPED_TRACE(testing::Message() << "at " << dx << "," << y);
      Rgb f = At({-3.5f + dx, y}), d = At({2.5f + dx, y});
      EXPECT_THAT(f, Is(d, 2));
    }
  EXPECT_THAT(At({-3.5f, 0}), Not(Is({255, 255, 255})));  // it veils
  size_t bytes = out.drawer().textures().textureBytes();
  Rgb veiled = At({-3.5f, 0});
  filled->transform().SetLocalScale({40, 40, 1});  // far over the screen: still no pixels made
  Draw();
  EXPECT_EQ(out.drawer().textures().textureBytes(), bytes);
  EXPECT_THAT(At({-3.5f, 0}), Is(veiled, 1)) << "and it veils the whole screen";
  EXPECT_THAT(At({-7.5f, 3.5f}), Not(Is({255, 255, 255})));
}

// A picture opaque but for its top rows (a room's wall, its seam) is drawn as blending would
// draw it: the opaque rows known to the drawing, which copies them, and the others blended.
TEST_F(RenderTest, APictureOpaqueBelowItsTopIsDrawnAsBlendingWouldDrawIt) {
  Backdrop();
  auto* p = Add("opaque_below", {0, 0});
  p->transform().SetLocalScale({8, 8, 1});  // 160 pixels: drawn pixel for pixel
  Draw();
  SDL_Texture* t = out.drawer().textures().Get(p->sprite->file, p->sprite->size, 8 * kPpu);
  ASSERT_NE(t, nullptr);
  int from = 0, to = 0, w = 0, h = 0;
  ASSERT_TRUE(SvgTextureCache::OpaqueRows(t, from, to));
  SDL_QueryTexture(t, nullptr, nullptr, &w, &h);
  EXPECT_NEAR(from, h / 5, 1);
  EXPECT_EQ(to, h);
  EXPECT_THAT(At({0, 3.2f}), Is({255, 128, 128}));  // half red over white
  EXPECT_THAT(At({0, 0}), Is({0, 0, 255}));
  EXPECT_THAT(At({-3.8f, -3.8f}), Is({0, 0, 255}));
  EXPECT_THAT(At({0, 4.5f}), Is({255, 255, 255}));  // above it
  p->color.a = 0.5f;  // see-through: blended whole
  Draw();
  EXPECT_THAT(At({0, 0}), Is({128, 128, 255}));
}

TEST_F(RenderTest, SoftEdgesKeepTheirColour) {
  // A red disc on white: edge pixels fade from red to white. Blending premultiplied colour as if
  // it were straight (or the reverse) would darken them.
  Backdrop();
  Add("disc", {0, 0})->transform().SetLocalScale({6, 6, 1});
  Draw();
  int partial = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      SDL_Color c = out.Pixel(x, y);
      ASSERT_GE(c.r, 250) << "darkened edge at " << x << "," << y;
      EXPECT_NEAR(c.g, c.b, 2);
      if (c.g > 20 && c.g < 235) ++partial;
    }
  EXPECT_GT(partial, 20);  // there are soft edge pixels at all
}

TEST_F(RenderTest, TexturedSurfaceTilesAndScrolls) {
  // The quadrant picture tiled 4×2 over a 4×2 rectangle: one unit per tile, half a unit per
  // quadrant.
  struct Case {
    Vec2 offset;
    Rgb at[2];  // at world (-1.75, 0.75) and (-1.25, 0.25)
  } cases[] = {
      {{0, 0}, {kRed, kWhite}},        {{0.5f, 0}, {kGreen, kBlue}},  // half a repeat to the left
      {{1, 0}, {kRed, kWhite}},         // a whole repeat looks the same
      {{0, 0.5f}, {kBlue, kGreen}},     // half a repeat down
      {{2.5f, -1.5f}, {kWhite, kRed}},  // both, several repeats
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(::testing::Message() << "offset " << c.offset.x << "," << c.offset.y);
    Reset();
    GameObject* go = engine->CreateGameObject("view");
    auto* s = go->AddComponent<TexturedSurface>();
    s->texture = Assets::Get().GetSprite("render/quadrants");
    s->size = {4, 2};
    s->tiling = {4, 2};
    s->offset = c.offset;
    s->sortingLayerName = "Middle";
    Draw();
    EXPECT_THAT(At({-1.75f, 0.75f}), Is(c.at[0]));
    EXPECT_THAT(At({-1.25f, 0.25f}), Is(c.at[1]));
    EXPECT_THAT(At({2.2f, 0}), Is(kBlack));  // nothing beyond the rectangle
    EXPECT_THAT(At({0, 1.2f}), Is(kBlack));
  }
}

TEST_F(RenderTest, AnOvalSurfaceShowsOnlyTheEllipseInsideItsRectangle) {
  // A round window: a 4×2 rectangle of one colour, tiled so a cell edge crosses the ellipse.
  GameObject* go = engine->CreateGameObject("view");
  auto* s = go->AddComponent<TexturedSurface>();
  s->texture = Assets::Get().GetSprite("render/quadrants");
  s->size = {4, 2};
  s->tiling = {2, 1};
  s->offset = {0.25f, 0};
  s->oval = true;
  s->sortingLayerName = "Middle";
  Draw();
  for (Vec2 inside : {Vec2{0, 0}, Vec2{-1.6f, 0}, Vec2{1.6f, 0}, Vec2{0, 0.8f}, Vec2{0, -0.8f}})
    EXPECT_THAT(At(inside), ::testing::Not(Is(kBlack))) << inside.x << ", " << inside.y;
  for (Vec2 corner : {Vec2{-1.9f, 0.9f}, Vec2{1.9f, 0.9f}, Vec2{-1.9f, -0.9f}, Vec2{1.9f, -0.9f}})
    EXPECT_THAT(At(corner), Is(kBlack)) << corner.x << ", " << corner.y;
  // The same picture as the square surface where both show it.
  s->oval = false;
  Rgb square = (Draw(), At({0.3f, 0.2f}));
  s->oval = true;
  Draw();
  EXPECT_THAT(At({0.3f, 0.2f}), Is(square));
}

TEST_F(RenderTest, AGlowingLampShowsInFullDaylightAndOnlyNearIt) {
  Backdrop();
  Add("blue", {-4, 0}, {0.5f, 0.5f}, "Middle");
  AddLight(Light2D::Kind::Global, {}, 1);
  Light2D* lamp = AddLight(Light2D::Kind::Point, {-4, 0}, 1, 2);
  lamp->color = {1, 0.8f, 0.5f, 1};
  Draw();
  EXPECT_THAT(At({-4, 0}), Is(kBlue)) << "no glow: light cannot brighten a room at full light";
  lamp->glow = 0.4f;
  Draw();
  Rgb lit = At({-4, 0});
  EXPECT_NEAR(lit.r, 0.4f * 255, 6) << "the lamp's warm colour laid over";
  EXPECT_NEAR(lit.g, 0.4f * 0.8f * 255, 6);
  EXPECT_EQ(lit.b, 255);
  EXPECT_THAT(At({4, 0}), Is(kWhite)) << "beyond its range nothing changes";
  EXPECT_THAT(At({-4, 2.3f}), Is(kWhite));
  lamp->SetEnabled(false);
  Draw();
  EXPECT_THAT(At({-4, 0}), Is(kBlue)) << "a lamp switched off glows no more";
}

TEST_F(RenderTest, TexturedSurfaceSortsWithSprites) {
  GameObject* go = engine->CreateGameObject("view");
  auto* s = go->AddComponent<TexturedSurface>();
  s->texture = Assets::Get().GetSprite("render/blue");
  s->sortingLayerName = "Front";
  Add("red", {0, 0}, {0.5f, 0.5f}, "Middle", 100);
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kBlue));
  s->sortingLayerName = "Back";
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kRed));
}

TEST_F(RenderTest, RoomLightDarkensLitButNotUnlit) {
  Backdrop();
  Add("white", {3, 0}, {0.5f, 0.5f}, "Interface");            // unlit layer
  Add("white", {-3, 0}, {0.5f, 0.5f}, "Front")->lit = false;  // unlit renderer
  AddLight(Light2D::Kind::Global, {}, 0.5f)->color = {1, 0.5f, 1, 1};
  Draw();
  EXPECT_THAT(At({0, 0}), Is({128, 64, 128}));
  EXPECT_THAT(At({3, 0}), Is(kWhite));
  EXPECT_THAT(At({-3, 0}), Is(kWhite));
}

TEST_F(RenderTest, WithoutLightsTheRoomIsAtFullLight) {
  Backdrop();
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kWhite));
  EXPECT_FALSE(out.drawer().lastFrame().lightMap);
  // A switched-off room light counts as none.
  AddLight(Light2D::Kind::Global, {}, 0.2f)->SetEnabled(false);
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kWhite));
}

TEST_F(RenderTest, PointLightBrightensOnlyWithinItsRange) {
  Backdrop();
  AddLight(Light2D::Kind::Global, {}, 0.2f);
  AddLight(Light2D::Kind::Point, {-4, 0}, 1, 2);
  Draw();
  int dim = static_cast<int>(0.2f * 255 + 0.5f);
  EXPECT_GE(At({-4, 0}).r, 235);
  int half = At({-3, 0}).r;  // halfway to the rim
  EXPECT_GT(half, dim + 40);
  EXPECT_LT(half, 235);
  EXPECT_THAT(At({-4, 2.3f}), Is({dim, dim, dim}));
  EXPECT_THAT(At({-1.5f, 0}), Is({dim, dim, dim}));
  EXPECT_THAT(At({4, 0}), Is({dim, dim, dim}));
}

TEST_F(RenderTest, IntenseColouredLightAddsUpBeyondOnePass) {
  Backdrop();
  AddLight(Light2D::Kind::Global, {}, 0);
  Light2D* l = AddLight(Light2D::Kind::Point, {0, 0}, 3, 4);
  l->color = {1, 0.2f, 0, 1};
  Draw();
  // Three times the colour: red saturates, green reaches 0.6, blue stays dark.
  EXPECT_THAT(At({0, 0}), Is({255, 153, 0}, 6));
}

TEST_F(RenderTest, LitLayerAboveInterfaceIsLitWithoutDarkeningIt) {
  AddLight(Light2D::Kind::Global, {}, 0.5f);
  Backdrop();
  auto* panel = Add("white", {0, 0}, {0.5f, 0.5f}, "Interface");
  panel->transform().SetLocalScale({6, 4, 1});
  // Dragged things draw above the interface and stay in the room's light.
  Add("white", {-1.5f, 0}, {0.5f, 0.5f}, "Moved");
  Add("white", {1.5f, 0}, {0.5f, 0.5f}, "Moved")->color.a = 0.5f;
  Draw();
  EXPECT_THAT(At({0, 1.5f}), Is(kWhite));            // the panel itself
  EXPECT_THAT(At({5, 0}), Is({128, 128, 128}));      // the lit room
  EXPECT_THAT(At({-1.5f, 0}), Is({128, 128, 128}));  // opaque, lit, over the panel
  EXPECT_THAT(At({1.5f, 0}), Is({191, 191, 191}));   // half of lit grey over white
}

TEST_F(RenderTest, WholeSafeAreaIsVisibleOnAnyScreenShape) {
  // Markers just inside the safe area's corners, on a backdrop bigger than any screen.
  struct Size {
    int w, h;
  } sizes[] = {{400, 300}, {630, 270}, {356, 200}, {200, 356}};
  for (Size s : sizes) {
    SCOPED_TRACE(::testing::Message() << s.w << "x" << s.h);
    Reset();
    auto* back = Add("blue", {0, 0}, {0.5f, 0.5f}, "Back");
    back->transform().SetLocalScale({60, 60, 1});
    const float hw = Camera::kSafeHalfWidth - 0.15f, hh = Camera::kSafeHalfHeight - 0.15f;
    for (Vec2 corner : {Vec2{-hw, hh}, Vec2{hw, hh}, Vec2{-hw, -hh}, Vec2{hw, -hh}})
      Add("red", corner)->transform().SetLocalScale({0.2f, 0.2f, 1});
    OffscreenRenderer screen(s.w, s.h);
    screen.Render(*engine);
    // Every marker whole, one per quadrant of the picture; no bars of nothing anywhere.
    int red[2][2] = {}, black = 0;
    for (int y = 0; y < s.h; ++y)
      for (int x = 0; x < s.w; ++x) {
        SDL_Color c = screen.Pixel(x, y);
        if (c.r > 200 && c.b < 50) ++red[y * 2 / s.h][x * 2 / s.w];
        if (c.r < 10 && c.g < 10 && c.b < 10) ++black;
      }
    float ppu = std::min(s.w / 17.78f, s.h / 10.0f);
    int whole = static_cast<int>(0.2f * ppu * 0.2f * ppu);
    for (auto& row : red)
      for (int n : row) EXPECT_GE(n, whole * 8 / 10);
    EXPECT_EQ(black, 0);
  }
}

TEST_F(RenderTest, ArtIsRasterizedAtTheSizeItIsDrawn) {
  auto* r = Add("disc", {0, 0});
  SvgTextureCache& cache = out.drawer().textures();
  cache.exactSizes = false;  // size buckets, as an accelerated renderer keeps them
  struct Step {
    float scale;
    long rasterizations;
  } steps[] = {
      {1, 1},      // 20 px across
      {1, 1},      // again: cached
      {1.1f, 1},   // 22 px: the same bucket
      {4, 2},      // 80 px: a new, sharper texture
      {1.25f, 3},  // 25 px: just past the first texture, which is never stretched up
      {0.8f, 3},   // 16 px: the first texture serves
      {4, 3},
  };
  for (const Step& s : steps) {
    r->transform().SetLocalScale({s.scale, s.scale, 1});
    Draw();
    EXPECT_EQ(cache.rasterizations(), s.rasterizations) << "scale " << s.scale;
  }
  // The big texture has at least as many pixels as it is drawn on.
  SDL_Texture* t = cache.Get(r->sprite->file, r->sprite->size, 80);
  int w = 0, h = 0;
  ASSERT_EQ(SDL_QueryTexture(t, nullptr, nullptr, &w, &h), 0);
  EXPECT_GE(w, 80);
  EXPECT_LT(w, 80 * 1.5f);
  EXPECT_EQ(w, h);
}

TEST_F(RenderTest, TheSoftwareRendererMakesAPictureAtTheSizeItIsFirstDrawn) {
  auto* r = Add("disc", {0, 0});
  SvgTextureCache& cache = out.drawer().textures();
  ASSERT_TRUE(cache.exactSizes);
  struct Step {
    float scale;
    long rasterizations;
    int width;  // of the texture that serves the drawing
  } steps[] = {
      {1, 1, 20},      // 20 px across: made at 20
      {1.1f, 2, 23},   // 22 px, growing past it: a bucket's room
      {1.15f, 2, 23},  // 23 px: that one serves
      {4, 3, 80},      // 80 px, far bigger: made at exactly 80
      {0.8f, 3, 20},   // 16 px: the first serves
      {3.05f, 3, 80},  // 61 px: the 80 serves
  };
  for (const Step& s : steps) {
    r->transform().SetLocalScale({s.scale, s.scale, 1});
    Draw();
    EXPECT_EQ(cache.rasterizations(), s.rasterizations) << "scale " << s.scale;
    int w = 0, h = 0;
    SDL_QueryTexture(cache.Get(r->sprite->file, r->sprite->size, 20 * s.scale), nullptr, nullptr,
                     &w, &h);
    EXPECT_EQ(w, s.width) << "scale " << s.scale;
  }
}

TEST_F(RenderTest, APictureDrawnAtItsOwnSizeIsCopiedPixelForPixel) {
  // 30.6 px across at a fractional place: made 31 px wide and laid on whole pixels, not scaled.
  auto* r = Add("disc", {0.013f, 0.027f});
  r->transform().SetLocalScale({1.53f, 1.53f, 1});
  Draw();
  SDL_RWops* rw = SDL_RWFromFile(r->sprite->file.c_str(), "rb");
  ASSERT_TRUE(rw);
  SDL_Surface* raw = IMG_LoadSizedSVG_RW(rw, 31, 0);
  SDL_RWclose(rw);
  ASSERT_TRUE(raw);
  SDL_Surface* pic = SDL_ConvertSurfaceFormat(raw, SDL_PIXELFORMAT_RGBA32, 0);
  SDL_FreeSurface(raw);
  ASSERT_TRUE(pic);
  ASSERT_EQ(pic->w, 31);
  // The picture over black, wherever within a pixel or two of its place the copy went.
  int best = 1 << 30;
  const int cx = kW / 2 - 15, cy = kH / 2 - 15;
  for (int dy = -2; dy <= 2; ++dy)
    for (int dx = -2; dx <= 2; ++dx) {
      int worst = 0;
      for (int y = 0; y < pic->h; ++y)
        for (int x = 0; x < pic->w; ++x) {
          const Uint8* p = static_cast<const Uint8*>(pic->pixels) + y * pic->pitch + x * 4;
          SDL_Color o = out.Pixel(cx + dx + x, cy + dy + y);
          int expected = p[0] * p[3] / 255;
          worst = std::max({worst, std::abs(o.r - expected), static_cast<int>(o.g), int{o.b}});
        }
      best = std::min(best, worst);
    }
  SDL_FreeSurface(pic);
  EXPECT_LE(best, 2);
}

TEST_F(RenderTest, BandsOnSeveralThreadsMakeTheSamePicture) {
  // Both have gradients and shapes crossing every band boundary. The room is cut in rows; the
  // frieze, a low strip, in columns.
  for (const char* picture : {"room", "frieze"}) {
    SCOPED_TRACE(picture);
    Reset();
    auto* room = Add(picture, {0, 0});
    // Drawn wide enough to be cut: the frieze reaches well past the screen's edges.
    bool frieze = std::string(picture) == "frieze";
    float reach = frieze ? 2.8f : 4.0f;
    room->transform().SetLocalScale(
        {kW / kPpu / room->sprite->size.x * reach, kW / kPpu / room->sprite->size.x * reach, 1});
    std::vector<SDL_Color> frames[2];
    for (int threads : {1, 8}) {
      OffscreenRenderer screen(kW * 4, kH * 4);  // big enough to be cut in bands
      screen.drawer().textures().threads = threads;
      screen.Render(*engine);
      auto& f = frames[threads == 1 ? 0 : 1];
      for (int y = 0; y < kH * 4; ++y)
        for (int x = 0; x < kW * 4; ++x) f.push_back(screen.Pixel(x, y));
    }
    int differing = 0, worst = 0;
    for (size_t i = 0; i < frames[0].size(); ++i) {
      const SDL_Color &a = frames[0][i], &b = frames[1][i];
      int d = std::max({std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
      worst = std::max(worst, d);
      differing += d > 0;
    }
    // Stroke edges across column seams may differ by a few levels, never visibly.
    EXPECT_LE(worst, frieze ? 12 : 2);
    EXPECT_LT(differing, static_cast<int>(frames[0].size() / 1000));
  }
}

TEST_F(RenderTest, ANewFrameOfManyPicturesIsMadeAsOneByOne) {
  if (std::thread::hardware_concurrency() < 2)
    GTEST_SKIP() << "one core: pictures are made one by one";
  // The same picture at sizes that share a texture and at one that does not, pictures drawn once
  // lit and once in the interface's run, and one that cannot be read.
  Backdrop();
  Add("disc", {-3, 0})->transform().SetLocalScale({2, 2, 1});
  Add("disc", {-1, 0})->transform().SetLocalScale({1.7f, 1.7f, 1});
  Add("disc", {2, 1})->transform().SetLocalScale({6, 6, 1});
  Add("quadrants", {0, -2}, {0.5f, 0.5f}, "Interface");
  Add("room", {0, 2})->transform().SetLocalScale({0.2f, 0.2f, 1});
  Add("bar", {3, -2}, {0.5f, 0.5f}, "Front");
  AddLight(Light2D::Kind::Global, {0, 0}, 0.6f);
  Sprite missing;
  missing.file = std::string(MOFFLES_FIXTURES) + "/art/render/no_such_picture.svg";
  Add("blue", {4, 3})->sprite = &missing;
  struct Result {
    std::vector<SDL_Color> pixels;
    long rasterizations;
    size_t textures;
  } results[2];
  for (int i = 0; i < 2; ++i) {
    OffscreenRenderer screen(kW, kH);
    screen.drawer().textures().threads = i == 0 ? 1 : 8;  // one by one, then planned together
    EXPECT_EQ(screen.drawer().textures().parallel(), i == 1);
    screen.Render(*engine);
    screen.Render(*engine);  // a second frame finds everything made
    results[i].rasterizations = screen.drawer().textures().rasterizations();
    results[i].textures = screen.drawer().textures().textureCount();
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) results[i].pixels.push_back(screen.Pixel(x, y));
  }
  EXPECT_EQ(results[1].rasterizations, results[0].rasterizations);
  EXPECT_EQ(results[1].textures, results[0].textures);
  EXPECT_EQ(results[0].textures, 6u);  // the two smaller discs share one
  int differing = 0;
  for (size_t i = 0; i < results[0].pixels.size(); ++i) {
    const SDL_Color &a = results[0].pixels[i], &b = results[1].pixels[i];
    differing += a.r != b.r || a.g != b.g || a.b != b.b || a.a != b.a;
  }
  EXPECT_EQ(differing, 0);
}

TEST_F(RenderTest, ScreenshotHoldsEveryPixelOfTheFrame) {
  // Rows enough to be compressed in several runs, and an odd count of them.
  Backdrop();
  Add("room", {0, 0})->transform().SetLocalScale({0.5f, 0.5f, 1});
  Add("disc", {3, 1})->GetComponent<SpriteRenderer>()->color = {1, 1, 1, 0.5f};
  OffscreenRenderer screen(641, 457);
  screen.Render(*engine);
  auto path = std::filesystem::temp_directory_path() / "moffles_render_every_pixel.png";
  ASSERT_TRUE(screen.SavePng(path.string()));
  SDL_Surface* png = IMG_Load(path.string().c_str());
  ASSERT_NE(png, nullptr) << IMG_GetError();
  SDL_Surface* read = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_ARGB8888, 0);
  SDL_FreeSurface(png);
  ASSERT_NE(read, nullptr);
  ASSERT_EQ(read->w, 641);
  ASSERT_EQ(read->h, 457);
  int differing = 0;
  for (int y = 0; y < read->h; ++y)
    differing +=
        std::memcmp(static_cast<Uint8*>(read->pixels) + y * read->pitch,
                    static_cast<Uint8*>(screen.surface()->pixels) + y * screen.surface()->pitch,
                    static_cast<size_t>(read->w) * 4) != 0;
  EXPECT_EQ(differing, 0) << "rows";
  SDL_FreeSurface(read);
  std::filesystem::remove(path);
}

TEST_F(RenderTest, AWideStripTooLowForBandsIsDrawnWhole) {
  // 25:1, drawn 2700 px across and rasterized so: big enough for bands, too low to cut into any.
  auto* strip = Add("strip", {0, 0});
  strip->transform().SetLocalScale({5.4f, 5.4f, 1});
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kRed));
  EXPECT_THAT(At({0, 0.4f}), Is(kRed));
  EXPECT_EQ(out.drawer().textures().rasterizations(), 1);
  int w = 0, h = 0;
  SDL_QueryTexture(out.drawer().textures().Get(strip->sprite->file, strip->sprite->size, 2700),
                   nullptr, nullptr, &w, &h);
  EXPECT_EQ(w, 2700);
  EXPECT_LT(h, 128);
}

TEST_F(RenderTest, PastItsBudgetTheCacheLetsGoOfThePictureDrawnLongestAgoButNeverOneOnScreen) {
  SvgTextureCache& cache = out.drawer().textures();
  out.drawer().windows = false;  // whole pictures, of known sizes
  auto* red = Add("red", {-8, 0});
  auto* blue = Add("blue", {8, 0});
  // 280 px across: textures of about 310 kB, too big to be kept as small ones are.
  red->transform().SetLocalScale({14, 14, 1});
  blue->transform().SetLocalScale({14, 14, 1});
  cache.budgetBytes = 400 * 1024;  // room for one of them
  struct Step {
    bool red, blue;
    long rasterizations, evictions;
    bool withinBudget;
  } steps[] = {
      {true, false, 1, 0, true},  // red alone
      {false, true, 2, 1, true},  // blue alone: red, not drawn now, makes room
      {false, true, 2, 1, true},  // blue again: kept
      {true, false, 3, 2, true},  // red is back: made again, blue goes
      {true, true, 4, 2, false},  // both at once: both stay, over the budget while they show
      {true, true, 4, 2, false},
      {true, false, 4, 2, false},  // nothing new is made, so nothing has to go yet
  };
  for (const Step& s : steps) {
    red->gameObject()->SetActive(s.red);
    blue->gameObject()->SetActive(s.blue);
    Draw();
    EXPECT_EQ(cache.rasterizations(), s.rasterizations) << "red " << s.red << " blue " << s.blue;
    EXPECT_EQ(cache.evictions(), s.evictions) << "red " << s.red << " blue " << s.blue;
    if (s.red) {
      EXPECT_THAT(At({-2, 0}), Is({255, 0, 0}));
    }
    if (s.blue) {
      EXPECT_THAT(At({2, 0}), Is({0, 0, 255}));
    }
    EXPECT_EQ(cache.textureBytes() <= cache.budgetBytes, s.withinBudget);
  }
}

TEST_F(RenderTest, ASmallPictureDrawnLatelyStaysPastTheBudget) {
  SvgTextureCache& cache = out.drawer().textures();
  out.drawer().windows = false;  // whole pictures, of known sizes
  auto* small = Add("red", {-2, 0});  // 20 px across: 1.6 kB
  auto* big = Add("blue", {8, 0});
  big->transform().SetLocalScale({14, 14, 1});  // about 310 kB
  cache.budgetBytes = 300 * 1024;               // not even the big one alone
  big->gameObject()->SetActive(false);
  Draw();
  small->gameObject()->SetActive(false);
  big->gameObject()->SetActive(true);
  Draw();  // the big one needs room, but the small one was drawn a frame ago
  EXPECT_EQ(cache.evictions(), 0);
  big->gameObject()->SetActive(false);
  for (uint64_t i = 0; i < SvgTextureCache::kSmallKeepFrames; ++i) Draw();
  big->transform().SetLocalScale({15, 15, 1});  // a new, bigger picture of it
  big->gameObject()->SetActive(true);
  Draw();  // the old big one goes, and the small one too, not drawn for ten seconds
  EXPECT_EQ(cache.evictions(), 2);
}

// Foresight: pictures of what is coming made while the frames go on.
class ForesightTest : public RenderTest {
 protected:
  // Frames of the scene as it is until the foresight has made everything (or a second passed).
  void DrawWhileForeseeing() {
    for (int i = 0; i < 60; ++i) {
      Draw();
      if (!out.drawer().textures().foreseeing()) return;
      std::this_thread::sleep_for(std::chrono::milliseconds(5));
    }
  }
  SvgTextureCache& cache() { return out.drawer().textures(); }
  // The fixtures' scene `name`, foreseen from its file while the current frames go on.
  void ForeseeFixtureScene(const char* name) {
    engine->SetContentRoot(MOFFLES_FIXTURES);
    engine->ForeseeScene(name);
    DrawWhileForeseeing();
  }
};

TEST_F(ForesightTest, ThingsAboutToShowAreMadeAheadAndDrawnWithoutARasterization) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  auto* red = Add("red", {4, 0});
  red->transform().SetLocalScale({2, 2, 1});
  red->gameObject()->SetActive(false);
  engine->ForeseeScene("", {red->gameObject()});
  DrawWhileForeseeing();
  EXPECT_EQ(cache().foreseenMade(), 1);
  EXPECT_EQ(cache().rasterizations(), 0);
  red->gameObject()->SetActive(true);
  Draw();
  EXPECT_EQ(cache().rasterizations(), 0);
  EXPECT_THAT(At({4, 0}), Is(kRed));
}

TEST_F(ForesightTest, AComingSceneIsForeseenFromItsFileAsItWillBeDrawn) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  ForeseeFixtureScene("render_coming");
  EXPECT_EQ(cache().foreseenMade(), 1);  // the hidden child is not wanted
  engine->LoadScene("render_coming");
  ASSERT_TRUE(GameObject::Find("Coming"));
  Draw();
  EXPECT_EQ(cache().rasterizations(), 0);  // made at the size it is drawn
  EXPECT_THAT(At({-4.5f, 0.5f}), Not(Is(kBlack)));
}

// Hides an object of its scene as it starts, as a thing with a close-up does.
class RenderHidesOnArrival : public Component {
 public:
  Ref<GameObject> _hidden;
  void Awake() override {
    if (GameObject* h = _hidden.Get()) h->SetActive(false);
  }
  const GameObject* HiddenOnArrival() const override { return _hidden.Get(); }
  static void Describe(TypeInfo<RenderHidesOnArrival>& t) { t.Field("_hidden", &RenderHidesOnArrival::_hidden); }
};
MOFFLES_COMPONENT(RenderHidesOnArrival);

TEST_F(ForesightTest, WhatAComingSceneHidesAsItStartsIsNotForeseen) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  ForeseeFixtureScene("render_coming_close_up");
  EXPECT_EQ(cache().foreseenMade(), 1) << "the close-up and its part are left for when it opens";
  engine->LoadScene("render_coming_close_up");
  GameObject* coming = GameObject::Find("Coming");
  ASSERT_TRUE(coming);
  Transform* closeUpAt = coming->transform().Find("CloseUp");
  ASSERT_TRUE(closeUpAt);
  GameObject* closeUp = closeUpAt->gameObject();
  EXPECT_FALSE(closeUp->activeSelf());
  Draw();
  EXPECT_EQ(cache().rasterizations(), 0);
  closeUp->SetActive(true);
  Draw();
  EXPECT_EQ(cache().rasterizations(), 2) << "made when shown";
}

// Gives a renderer below it another picture as its scene starts, as a frame shows the picture
// the house remembers for its room.
class RenderGivesOnArrival : public Component {
 public:
  Ref<SpriteRenderer> _picture;
  void Awake() override {
    if (SpriteRenderer* r = _picture.Get()) r->sprite = Blue();
  }
  void SpritesGivenOnArrival(GivenSprites& given) const override {
    if (const SpriteRenderer* r = _picture.Get()) given.emplace_back(r, Blue());
  }
  static const Sprite* Blue() { return Assets::Get().GetSprite("render/blue"); }
  static void Describe(TypeInfo<RenderGivesOnArrival>& t) {
    t.Field("_picture", &RenderGivesOnArrival::_picture);
  }
};
MOFFLES_COMPONENT(RenderGivesOnArrival);

// Tiles its child's surface as its scene starts, as a window does with its weather.
class RenderTilesOnArrival : public Component {
 public:
  Vec2 _tiling{1, 1};
  void Awake() override {
    if (auto* s = GetComponentInChildren<TexturedSurface>()) s->tiling = _tiling;
  }
  bool TilingOnArrival(Vec2& tiling) const override {
    tiling = _tiling;
    return true;
  }
  static void Describe(TypeInfo<RenderTilesOnArrival>& t) {
    t.Field("_tiling", &RenderTilesOnArrival::_tiling);
  }
};
MOFFLES_COMPONENT(RenderTilesOnArrival);

TEST_F(ForesightTest, WhatAComingScenesComponentsGiveItsPicturesAsItStartsIsForeseen) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  ForeseeFixtureScene("render_coming_given");
  EXPECT_EQ(cache().foreseenMade(), 2) << "the picture given, not the one in the file";
  engine->LoadScene("render_coming_given");
  ASSERT_TRUE(GameObject::Find("Window"));
  Draw();
  EXPECT_EQ(cache().rasterizations(), 0) << "the given picture, and the surface at its tiling";
  EXPECT_THAT(At({-4, 0}), Is(kBlue));
}

TEST_F(ForesightTest, APictureFarBiggerThanTheScreenIsForeseenOnlyWhereItWillShow) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  auto* room = Add("room", {0, 0});
  float scale = kW / kPpu / room->sprite->size.x * 4;  // four screens wide and tall
  room->transform().SetLocalScale({scale, scale, 1});
  room->gameObject()->SetActive(false);
  engine->ForeseeScene("", {room->gameObject()});
  DrawWhileForeseeing();
  EXPECT_EQ(cache().foreseenMade(), 1);
  // A whole picture four screens each way would be sixteen screens of pixels.
  EXPECT_LT(cache().textureBytes(), size_t{kW} * kH * 4 * 4);
  room->gameObject()->SetActive(true);
  Draw();
  EXPECT_EQ(cache().rasterizations(), 0);
}

TEST_F(ForesightTest, ADrawingThatCannotWaitForTheForesightTakesItsPictureFromIt) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  auto* red = Add("red", {4, 0});
  red->transform().SetLocalScale({4, 4, 1});
  red->gameObject()->SetActive(false);
  engine->ForeseeScene("", {red->gameObject()});
  Draw();  // begins it
  red->gameObject()->SetActive(true);
  Draw();  // at once: waits for the picture being made rather than making it again
  EXPECT_EQ(cache().rasterizations(), 0);
  EXPECT_EQ(cache().foreseenMade(), 1);
  EXPECT_THAT(At({4, 0}), Is(kRed));
}

TEST_F(ForesightTest, WhatItMakesStaysWithinItsAllowanceAndTheBudgetCannotTakeIt) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  out.drawer().windows = false;  // whole pictures, of known sizes
  cache().budgetBytes = 1;  // nothing is kept that need not be
  cache().foresightBytes = 400 * 1024;
  auto* big = Add("blue", {-4, 0});
  big->transform().SetLocalScale({14, 14, 1});  // about 310 kB
  auto* other = Add("red", {4, 0});
  other->transform().SetLocalScale({10, 10, 1});  // about 160 kB: past the allowance with it
  for (auto* r : {big, other}) r->gameObject()->SetActive(false);
  auto* now = Add("quadrants", {0, 0});
  engine->ForeseeScene("", {big->gameObject(), other->gameObject()});
  DrawWhileForeseeing();
  EXPECT_EQ(cache().foreseenMade(), 1);
  // Frames of other pictures go on, each new one past the budget, yet the foreseen one stays.
  for (float scale : {2.0f, 4.0f, 8.0f}) {
    now->transform().SetLocalScale({scale, scale, 1});
    Draw();
  }
  now->gameObject()->SetActive(false);
  long before = cache().rasterizations();
  for (auto* r : {big, other}) r->gameObject()->SetActive(true);
  Draw();
  EXPECT_EQ(cache().rasterizations() - before, 1);  // only the one past the allowance
}

TEST_F(RenderTest, APictureFarBiggerThanTheScreenIsMadeOnlyWhereItShowsAndLooksTheSame) {
  // The room, four screens wide and tall: about a sixteenth of it shows.
  auto* room = Add("room", {0, 0});
  float scale = kW / kPpu / room->sprite->size.x * 4;
  room->transform().SetLocalScale({scale, scale, 1});
  OffscreenRenderer whole(kW, kH);
  whole.drawer().windows = false;
  whole.Render(*engine);
  Draw();
  SvgTextureCache& cache = out.drawer().textures();
  EXPECT_EQ(cache.rasterizations(), 1);
  EXPECT_LT(cache.textureBytes() * 4, whole.drawer().textures().textureBytes());
  int worst = 0;
  for (int y = 0; y < kH; ++y)
    for (int x = 0; x < kW; ++x) {
      SDL_Color a = out.Pixel(x, y), b = whole.Pixel(x, y);
      worst = std::max({worst, std::abs(a.r - b.r), std::abs(a.g - b.g), std::abs(a.b - b.b)});
    }
  EXPECT_LE(worst, 8);  // the same picture, rasterized from another corner
  // A small move stays within the part made; a big one wants another.
  room->transform().SetLocalPosition({0.3f, 0, 0});
  Draw();
  EXPECT_EQ(cache.rasterizations(), 1);
  room->transform().SetLocalPosition({kW / kPpu * 1.5f, 0, 0});
  Draw();
  EXPECT_EQ(cache.rasterizations(), 2);
}

TEST(SvgTextureCacheTest, BucketsGrowByQuarterOctaves) {
  struct Case {
    float pixels;
    int bucket;
  } cases[] = {{1, 4},     {4, 4},       {5, 6},       {16, 16},     {17, 20},
               {100, 108}, {1000, 1024}, {1025, 1218}, {1920, 2048}, {1e6f, 4096}};
  for (const Case& c : cases)
    EXPECT_EQ(SvgTextureCache::BucketPixels(c.pixels), c.bucket) << c.pixels;
}

TEST_F(RenderTest, UnreadablePictureDrawsNothingAndIsTriedOnce) {
  Sprite missing;
  missing.file = std::string(MOFFLES_FIXTURES) + "/art/render/no_such_picture.svg";
  Add("blue", {0, 0})->sprite = &missing;
  Add("red", {2, 0});
  Draw();
  Draw();
  EXPECT_THAT(At({0, 0}), Is(kBlack));
  EXPECT_THAT(At({2, 0}), Is(kRed));
  EXPECT_EQ(out.drawer().textures().rasterizations(), 1) << "the red one: the missing one is not read again";
}

TEST_F(RenderTest, ScreenshotIsWrittenAsPng) {
  Backdrop();
  Add("red", {0, 0})->transform().SetLocalScale({4, 4, 1});
  const int cameraWidth = Camera::Main().screenWidth();
  auto path = std::filesystem::temp_directory_path() / "moffles_render_test.png";
  ASSERT_TRUE(RenderToPng(*engine, 320, 180, path.string()));
  SDL_Surface* png = IMG_Load(path.string().c_str());
  ASSERT_NE(png, nullptr);
  EXPECT_EQ(png->w, 320);
  EXPECT_EQ(png->h, 180);
  SDL_Surface* rgba = SDL_ConvertSurfaceFormat(png, SDL_PIXELFORMAT_RGBA32, 0);
  const Uint8* centre = static_cast<const Uint8*>(rgba->pixels) + 90 * rgba->pitch + 160 * 4;
  EXPECT_EQ(centre[0], 255);
  EXPECT_EQ(centre[1], 0);
  const Uint8* corner = static_cast<const Uint8*>(rgba->pixels);
  EXPECT_EQ(corner[1], 255);
  SDL_FreeSurface(rgba);
  SDL_FreeSurface(png);
  std::filesystem::remove(path);
  // The camera keeps the size it had.
  EXPECT_EQ(Camera::Main().screenWidth(), cameraWidth);
  EXPECT_FALSE(RenderToPng(*engine, 320, 180, "/no/such/folder/x.png"));
}

}  // namespace

namespace {

// Within the allowance the many small pictures of a room go before its one big picture, which is
// made when it is drawn.
TEST_F(ForesightTest, WithinTheAllowanceTheSmallPicturesGoFirst) {
  if (!cache().parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  out.drawer().windows = false;  // whole pictures, of known sizes
  auto* big = Add("blue", {-4, 0});
  big->transform().SetLocalScale({14, 14, 1});
  std::vector<SpriteRenderer*> small;
  for (float s : {1.0f, 2.0f, 3.0f}) {
    small.push_back(Add("red", {4, 3 - 2 * s}));
    small.back()->transform().SetLocalScale({s, s, 1});
    small.back()->gameObject()->SetActive(false);
  }
  // Room for the big one alone, or for all the small ones.
  OffscreenRenderer probe(kW, kH);
  probe.drawer().windows = false;
  probe.Render(*engine);
  cache().foresightBytes = probe.drawer().textures().textureBytes() + 1;
  big->gameObject()->SetActive(false);
  engine->ForeseeScene("", {big->gameObject(), small[0]->gameObject(), small[1]->gameObject(),
                            small[2]->gameObject()});
  DrawWhileForeseeing();
  EXPECT_EQ(cache().foreseenMade(), 3);
  big->gameObject()->SetActive(true);
  for (auto* r : small) r->gameObject()->SetActive(true);
  Draw();
  EXPECT_EQ(cache().rasterizations(), 1);  // the big one, at its first frame
}

}  // namespace
