// The interface canvas drawn over the world: placement from the 1920×1080 reference, no
// lighting, colours and group alpha, drawing order, and text.
#include <gtest/gtest.h>

#include <chrono>
#include <thread>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/Text.h"
#include "platform/TypeRegistry.h"
#include "platform/sdl/OffscreenRenderer.h"

using namespace moffles;

namespace {

// 384×216 pixels: exactly a fifth of the reference canvas.
constexpr int kW = 384, kH = 216;

class CanvasRenderTest : public ::testing::Test {
 protected:
  void SetUp() override {
    Assets::Get().SetContentRoot(MOFFLES_FIXTURES);
    canvas = engine.CreateGameObject("UI");
    canvas->AddComponent<Canvas>();
  }

  // An element covering `r` (reference units, from the parent's bottom left).
  GameObject* Element(GameObject* parent, Rect r, const char* picture = "red") {
    GameObject* go = engine.CreateGameObject("element", &parent->transform());
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {r.x + r.width / 2, r.y + r.height / 2};
    rt->sizeDelta = {r.width, r.height};
    auto* image = go->AddComponent<Image>();
    if (picture) image->sprite = Assets::Get().GetSprite(std::string("render/") + picture);
    return go;
  }
  Text* Label(GameObject* parent, Rect r, const std::string& s, TextAnchor anchor) {
    GameObject* go = Element(parent, r);
    go->GetComponent<Image>()->SetEnabled(false);
    auto* t = go->AddComponent<Text>();
    t->text = s;
    t->fontSize = 150;
    t->color = Color::White();
    t->alignment = anchor;
    return t;
  }
  SDL_Color At(float refX, float refY) {  // a reference point, y up
    return out.Pixel(static_cast<int>(refX / 5), static_cast<int>((1080 - refY) / 5));
  }
  void Draw() { out.Render(engine); }

  Engine engine;
  GameObject* canvas = nullptr;
  OffscreenRenderer out{kW, kH};
};

#define EXPECT_RGB(c, R, G, B) \
  do {                         \
    SDL_Color c_ = (c);        \
    EXPECT_NEAR(c_.r, R, 3);   \
    EXPECT_NEAR(c_.g, G, 3);   \
    EXPECT_NEAR(c_.b, B, 3);   \
  } while (0)

TEST_F(CanvasRenderTest, ImagesSitInTheirRectanglesAboveTheWorldAndUnlit) {
  GameObject* world = engine.CreateGameObject("backdrop");
  world->transform().SetLocalScale({60, 60, 1});
  world->AddComponent<SpriteRenderer>()->sprite = Assets::Get().GetSprite("render/blue");
  auto* room = engine.CreateGameObject("room light")->AddComponent<Light2D>();
  room->kind = Light2D::Kind::Global;
  room->intensity = 0.2f;
  Element(canvas, {100, 100, 400, 200});
  GameObject* pressed = Element(canvas, {1000, 500, 400, 400});
  pressed->GetComponent<RectTransform>()->displayScale = 0.5f;  // drawn shrunk about its centre
  Element(canvas, {1500, 100, 200, 200}, nullptr)->GetComponent<Image>()->color = {0, 1, 0, 0.5f};
  Draw();
  EXPECT_RGB(At(300, 200), 255, 0, 0);  // not darkened by the room
  EXPECT_RGB(At(110, 110), 255, 0, 0);
  EXPECT_RGB(At(490, 290), 255, 0, 0);
  EXPECT_RGB(At(90, 200), 0, 0, 51);  // the dim room beside it
  EXPECT_RGB(At(510, 200), 0, 0, 51);
  EXPECT_RGB(At(300, 310), 0, 0, 51);
  EXPECT_RGB(At(1200, 700), 255, 0, 0);
  EXPECT_RGB(At(1040, 700), 0, 0, 51);    // inside its rectangle, outside the shrunk look
  EXPECT_RGB(At(1600, 200), 0, 128, 26);  // a plain panel: half green over the room
}

TEST_F(CanvasRenderTest, ColourAndGroupAlphaMultiply) {
  struct Case {
    float outer, inner;
    Color color;
    int r, g, b;
  } cases[] = {
      {1, 1, {1, 1, 1, 1}, 255, 255, 255},    {0.5f, 1, {1, 1, 1, 1}, 128, 128, 128},
      {0.5f, 0.5f, {1, 1, 1, 1}, 64, 64, 64}, {1, 1, {1, 0.5f, 0, 0.5f}, 128, 64, 0},
      {0, 1, {1, 1, 1, 1}, 0, 0, 0},
  };
  GameObject* outer = Element(canvas, {0, 0, 1920, 1080}, nullptr);
  outer->GetComponent<Image>()->SetEnabled(false);
  GameObject* inner = Element(outer, {0, 0, 1920, 1080}, nullptr);
  inner->GetComponent<Image>()->SetEnabled(false);
  auto* outerGroup = outer->AddComponent<CanvasGroup>();
  auto* innerGroup = inner->AddComponent<CanvasGroup>();
  Image* image = Element(inner, {800, 400, 200, 200}, "white")->GetComponent<Image>();
  for (const Case& c : cases) {
    outerGroup->alpha = c.outer;
    innerGroup->alpha = c.inner;
    image->color = c.color;
    Draw();
    SCOPED_TRACE(::testing::Message() << c.outer << " " << c.inner);
    EXPECT_RGB(At(900, 500), c.r, c.g, c.b);
  }
}

TEST_F(CanvasRenderTest, ChildrenAndLaterSiblingsOnTopCanvasesBySortingOrder) {
  GameObject* parent = Element(canvas, {0, 0, 600, 600}, "red");
  Element(parent, {100, 100, 200, 200}, "blue");            // child over its parent
  Element(canvas, {200, 200, 200, 200}, "white");           // later sibling over both
  GameObject* front = engine.CreateGameObject("front UI");  // created later, but behind
  front->AddComponent<Canvas>()->sortingOrder = -1;
  Element(front, {0, 0, 1920, 1080}, "quadrants");
  Draw();
  EXPECT_RGB(At(50, 50), 255, 0, 0);
  EXPECT_RGB(At(150, 150), 0, 0, 255);
  EXPECT_RGB(At(250, 250), 255, 255, 255);
  EXPECT_RGB(At(1800, 1000), 0, 255, 0);  // the back canvas shows where nothing covers it
  canvas->GetComponent<Canvas>()->sortingOrder = -2;
  Draw();
  EXPECT_RGB(At(250, 250), 0, 0, 255);  // now the quadrants cover the first canvas
}

TEST_F(CanvasRenderTest, TextIsDrawnInItsBoxWithItsColourAndAlignment) {
  struct Case {
    TextAnchor anchor;
    Color color;
    int side;  // -1 left, 0 centre, 1 right of the box's middle
    bool low;  // in the lower part of the box
  } cases[] = {
      {TextAnchor::MiddleLeft, Color::White(), -1, false},
      {TextAnchor::MiddleCenter, {1, 0, 0, 1}, 0, false},
      {TextAnchor::LowerRight, Color::White(), 1, true},
  };
  const Rect box{200, 200, 1500, 600};
  for (const Case& c : cases) {
    SCOPED_TRACE(static_cast<int>(c.anchor));
    Engine::Current().DestroyImmediate(canvas);
    canvas = engine.CreateGameObject("UI");
    canvas->AddComponent<Canvas>();
    Label(canvas, box, "88", c.anchor)->color = c.color;
    Draw();
    long count = 0, sumX = 0, sumY = 0;
    for (int y = 0; y < kH; ++y)
      for (int x = 0; x < kW; ++x) {
        SDL_Color p = out.Pixel(x, y);
        if (p.r < 128) continue;
        ++count;
        sumX += x;
        sumY += y;
        EXPECT_EQ(p.g, c.color.g > 0 ? p.r : 0);  // tinted, no other colour
        EXPECT_GE(x, box.x / 5 - 1);
        EXPECT_LE(x, (box.x + box.width) / 5 + 1);
      }
    ASSERT_GT(count, 50);
    float meanX = static_cast<float>(sumX) / count, middle = (box.x + box.width / 2) / 5;
    float meanY = static_cast<float>(sumY) / count;
    float middleY = (1080 - box.y - box.height / 2) / 5;
    if (c.low) {
      EXPECT_GT(meanY, middleY + 20);
    } else {
      EXPECT_NEAR(meanY, middleY, 8);
    }
    if (c.side < 0) {
      EXPECT_LT(meanX, middle - 50);
    } else if (c.side == 0) {
      EXPECT_NEAR(meanX, middle, 5);
    } else {
      EXPECT_GT(meanX, middle + 50);
    }
  }
}

TEST(TextCacheTest, FontIsFoundAndStringsAreCachedPerSize) {
  SDL_Surface* s = SDL_CreateRGBSurfaceWithFormat(0, 64, 64, 32, SDL_PIXELFORMAT_ARGB8888);
  SDL_Renderer* r = SDL_CreateSoftwareRenderer(s);
  {
    TextCache text(r);
    TextCache::Line a = text.Get("2019", 20), b = text.Get("2019", 20), c = text.Get("2019", 40);
    ASSERT_NE(a.texture, nullptr) << TextCache::FontPath();
    EXPECT_EQ(a.texture, b.texture);
    EXPECT_NE(a.texture, c.texture);
    EXPECT_GT(c.width, a.width);
    EXPECT_EQ(text.size(), 2u);
    EXPECT_EQ(text.Get("", 20).texture, nullptr);
  }
  SDL_DestroyRenderer(r);
  SDL_FreeSurface(s);
}

}  // namespace

namespace {

// An interface switched off, foreseen (it comes on with the next room): its pictures are made
// ahead at the size they will be drawn, and its first frame rasterizes nothing.
TEST_F(CanvasRenderTest, AnInterfaceSwitchedOffIsForeseenAsItWillBeDrawn) {
  SvgTextureCache& cache = out.drawer().textures();
  if (!cache.parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  GameObject* panel = Element(canvas, {100, 100, 400, 300});
  Element(panel, {50, 50, 100, 100}, "blue");
  canvas->SetActive(false);
  engine.ForeseeScene("", {canvas});
  for (int i = 0; i < 200 && (i == 0 || cache.foreseeing()); ++i) {
    Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  EXPECT_EQ(cache.foreseenMade(), 2);
  canvas->SetActive(true);
  Draw();
  EXPECT_EQ(cache.rasterizations(), 0);
  EXPECT_RGB(At(300, 250), 255, 0, 0);
  EXPECT_RGB(At(200, 200), 0, 0, 255);
}

// A spot of a panel that shows another picture once the coming room is there (empty while its
// Moffle is out in it).
class CanvasSpotOnArrival : public Component {
 public:
  const Sprite* SpriteOnArrival() const override { return Assets::Get().GetSprite("render/blue"); }
  static void Describe(TypeInfo<CanvasSpotOnArrival>&) {}
};
MOFFLES_COMPONENT(CanvasSpotOnArrival);

// The same interface, foreseen as the room will show it: a spot's picture of the coming room, a
// thing of the world kept under the interface (a basket), and a button grown by the first moment
// of its pulse. Nothing is rasterized as it comes on.
TEST_F(CanvasRenderTest, AnInterfaceIsForeseenAsTheComingRoomWillShowIt) {
  SvgTextureCache& cache = out.drawer().textures();
  if (!cache.parallel()) GTEST_SKIP() << "one core: nothing is foreseen";
  GameObject* spot = Element(canvas, {100, 100, 300, 300});
  spot->AddComponent<CanvasSpotOnArrival>();
  GameObject* basket = engine.CreateGameObject("basket", &canvas->transform());
  basket->transform().SetLocalPosition({4, -2, 0});
  basket->transform().SetLocalScale({3, 3, 1});
  basket->AddComponent<SpriteRenderer>()->sprite = Assets::Get().GetSprite("render/white");
  GameObject* button = Element(canvas, {1400, 600, 300, 300}, "quadrants");
  button->AddComponent<Animator>()->SetController(AnimatorController::Load("Pulse"));
  canvas->SetActive(false);
  engine.ForeseeScene("", {canvas});
  for (int i = 0; i < 200 && (i == 0 || cache.foreseeing()); ++i) {
    Draw();
    std::this_thread::sleep_for(std::chrono::milliseconds(5));
  }
  // As the room starts: the spot takes its picture, the button has begun to grow.
  spot->GetComponent<Image>()->sprite = Assets::Get().GetSprite("render/blue");
  button->transform().SetLocalScale({1.04f, 1.04f, 1});
  canvas->SetActive(true);
  Draw();
  EXPECT_EQ(cache.rasterizations(), 0);
  EXPECT_EQ(cache.foreseenMade(), 3) << "the spot's coming picture, not the one it shows now";
  EXPECT_RGB(At(250, 250), 0, 0, 255);
}

}  // namespace
