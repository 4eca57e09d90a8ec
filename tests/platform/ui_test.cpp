// The interface canvas: layout from anchors on any screen shape, the canvas's hit test in front
// of the world, canvas groups, buttons and their pressed look, the digit field, scene fields.
#include <gtest/gtest.h>

#include <cmath>

#include "platform/Button.h"
#include "platform/Canvas.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"
#include "platform/InputField.h"
#include "platform/RectTransform.h"
#include "platform/Text.h"
#include "tests/platform/pointer_fixture.h"

using namespace moffles;
using namespace moffles::pointertest;

namespace {

// Compares two rectangles field by field within a hundredth of a unit, since scaled layouts give
// fractions such as 1207.5 that float arithmetic may miss slightly. The EXPECT form reports all
// the wrong sides at once, and `what` tells which table row failed.
void ExpectRect(Rect actual, Rect expected, const std::string& what) {
  EXPECT_NEAR(actual.x, expected.x, 0.01f) << what;
  EXPECT_NEAR(actual.y, expected.y, 0.01f) << what;
  EXPECT_NEAR(actual.width, expected.width, 0.01f) << what;
  EXPECT_NEAR(actual.height, expected.height, 0.01f) << what;
}

// Builds small interface trees for the tests on top of the pointer fixture. Elements are placed in
// canvas units with y pointing up, while pointer events take screen pixels with y pointing down,
// so the tests convert with At() before they touch anything.
class UiTest : public PointerTest {
 protected:
  // The returned object is the root that elements are parented to. Its sorting order decides which
  // canvas is in front where two overlap, whatever the order they were made in.
  GameObject* MakeCanvas(const std::string& name, int order = 0) {
    GameObject* go = Object(name);
    go->AddComponent<Canvas>()->sortingOrder = order;
    return go;
  }
  // An element covering `r` of its parent (reference units from the parent's bottom left).
  GameObject* Element(const std::string& name, GameObject* parent, Rect r, bool image = true) {
    // Both anchors sit on the parent's bottom left corner, so sizeDelta is the plain size and the
    // position is measured from that corner. The pivot stays at its default, the centre, which is
    // why half the size is added: {760, 340, 400, 400} gets position (960, 540). The image is what
    // makes the element something the hit test can find.
    GameObject* go = Object(name, parent);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = rt->anchorMax = {0, 0};
    rt->anchoredPosition = {r.x + r.width / 2, r.y + r.height / 2};
    rt->sizeDelta = {r.width, r.height};
    if (image) go->AddComponent<Image>();
    return go;
  }
  // Screen point of a canvas point at 1920×1080.
  static Vec2 At(float x, float y) { return {x, 1080 - y}; }
  // A frame runs after the press as well as after the release, so that the press is handled as a
  // state of its own before the pointer lifts. `screen` is in pixels, y down.
  void Tap(Vec2 screen, int id = 0) {
    input().PointerDown(id, screen);
    Frame();
    input().PointerUp(id, screen);
    Frame();
  }
};

TEST_F(UiTest, RectanglesFollowAnchorsPivotAndSizeOnEveryScreenShape) {
  // The five inputs of a layout. Where the two anchors coincide on an axis, size is the length
  // there; where they differ, size is added to the stretch between them.
  struct Layout {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
  };
  const Layout centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
  const Layout bottomLeft{{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}};
  const Layout topRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 150}};
  // Stretched over the whole parent, a size of -40 takes 20 from each side when the pivot is
  // centred: 1920 becomes 1880, starting at 20.
  const Layout inset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
  const Layout bottomStrip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}};
  // `screen` is the expected result in pixels from the top left. The top right row: the corner
  // (1920, 1080) less 10 gives (1910, 1070), the rectangle reaches 300 left and 150 down from
  // there, and flipping y puts its top at 1080 - 1070 = 10.
  struct Case {
    const char* name;
    int w, h;
    Layout layout;
    Rect screen;
  } cases[] = {
      {"centred", 1920, 1080, centred, {910, 490, 100, 100}},
      {"bottom left", 1920, 1080, bottomLeft, {20, 950, 200, 100}},
      {"top right", 1920, 1080, topRight, {1610, 10, 300, 150}},
      {"inset stretch", 1920, 1080, inset, {20, 20, 1880, 1040}},
      {"bottom strip", 1920, 1080, bottomStrip, {0, 960, 1920, 120}},
      {"half size screen", 960, 540, topRight, {805, 5, 150, 75}},
      {"wide screen keeps the height", 2400, 1080, topRight, {2090, 10, 300, 150}},
      {"wide screen strip", 2400, 1080, bottomStrip, {0, 960, 2400, 120}},
      {"4:3 screen keeps the width", 1440, 1080, topRight, {1207.5f, 7.5f, 225, 112.5f}},
      {"4:3 screen centred", 1440, 1080, centred, {682.5f, 502.5f, 75, 75}},
  };
  GameObject* canvas = MakeCanvas("UI");
  for (const Case& c : cases) {
    // The scale is the smaller of width/1920 and height/1080, and the canvas grows along the other
    // axis. At 1440×1080 it is 0.75, so the canvas is 1920×1440 units and the 300 wide element
    // covers 225 pixels. At 2400×1080 it stays 1 and the canvas is 2400 units wide.
    Camera::Main().SetScreenSize(c.w, c.h);
    GameObject* go = Object("E", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.layout.anchorMin;
    rt->anchorMax = c.layout.anchorMax;
    rt->pivot = c.layout.pivot;
    rt->anchoredPosition = c.layout.pos;
    rt->sizeDelta = c.layout.size;
    // Read straight after the fields are set, with no frame in between, so the rectangle has to
    // follow the current values and screen size.
    ExpectRect(rt->ScreenRect(), c.screen, c.name);
    engine.DestroyImmediate(go);
  }
}

TEST_F(UiTest, TheInterfaceKeepsClearOfTheInsetsAndGrowsToAFingerOnSmallScreens) {
  struct Layout {
    Vec2 anchorMin, anchorMax, pivot, pos, size;
  };
  // The layouts differ in which axes stretch, and that decides how insets act on them: an anchor
  // pair that coincides on an axis is placed within the clear area, while one that spans the
  // parent is measured from the edges of the glass.
  const Layout centred{{0.5f, 0.5f}, {0.5f, 0.5f}, {0.5f, 0.5f}, {0, 0}, {100, 100}};
  const Layout bottomLeft{{0, 0}, {0, 0}, {0, 0}, {20, 30}, {200, 100}};
  const Layout topRight{{1, 1}, {1, 1}, {1, 1}, {-10, -10}, {300, 150}};
  const Layout backdrop{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {0, 0}};
  const Layout inset{{0, 0}, {1, 1}, {0.5f, 0.5f}, {0, 0}, {-40, -40}};
  const Layout bottomStrip{{0, 0}, {1, 0}, {0.5f, 0}, {0, 0}, {0, 120}};
  // Insets are listed left, top, right, bottom, in pixels. A minimumScale of 0 leaves the fitted
  // scale alone. With 40 off each side of 2000 pixels, the clear area is 1920×1080 at scale 1, so
  // the top right element ends at 1960 - 10 = 1950 and starts at 1650.
  struct Case {
    const char* name;
    int w, h;
    ScreenInsets insets;
    float minimumScale;
    Layout layout;
    Rect screen;
  } cases[] = {
      // A phone's notch on either side: the corners move in, a backdrop still covers the glass.
      {"notch: top right", 2000, 1080, {40, 0, 40, 0}, 0, topRight, {1650, 10, 300, 150}},
      {"notch: bottom left", 2000, 1080, {40, 0, 40, 0}, 0, bottomLeft, {60, 950, 200, 100}},
      {"notch: backdrop", 2000, 1080, {40, 0, 40, 0}, 0, backdrop, {0, 0, 2000, 1080}},
      {"notch: stretched less a margin", 2000, 1080, {40, 0, 40, 0}, 0, inset, {20, 20, 1960, 1040}},
      {"home bar: top right", 1920, 1280, {0, 100, 0, 100}, 0, topRight, {1610, 110, 300, 150}},
      {"home bar: bottom strip", 1920, 1280, {0, 100, 0, 100}, 0, bottomStrip, {0, 1060, 1920, 120}},
      {"uneven insets", 2000, 1180, {80, 100, 0, 0}, 0, bottomLeft, {100, 1050, 200, 100}},
      // A small landscape band on a phone held upright: raised to the minimum...
      {"small band: raised", 390, 292, {}, 0.28f, centred, {181, 132, 28, 28}},
      {"small band: corner", 390, 292, {}, 0.28f, topRight, {390 - 2.8f - 84, 2.8f, 84, 42}},
      // ...but no further than the interface's least canvas allows...
      {"flat band: as far as it fits", 390, 219, {}, 0.28f, centred, {184.05f, 98.55f, 21.9f, 21.9f}},
      // ...and a screen that is big enough keeps its fitted size.
      {"big screen: fitted", 1920, 1080, {}, 0.28f, centred, {910, 490, 100, 100}},
  };
  GameObject* canvas = MakeCanvas("UI");
  for (const Case& c : cases) {
    // Screen size, insets and minimum scale are global rather than part of the canvas, so each row
    // sets all three; otherwise it would inherit those of the row before. For the 390×292 band the
    // fitted scale is 390/1920, about 0.203, and the minimum lifts it to 0.28. At 390×219 it stops
    // at 0.219, which leaves the canvas 1000 units high.
    Camera::Main().SetScreenSize(c.w, c.h);
    Camera::Main().SetInsets(c.insets);
    Canvas::SetMinimumScale(c.minimumScale);
    GameObject* go = Object("E", canvas);
    auto* rt = go->AddComponent<RectTransform>();
    rt->anchorMin = c.layout.anchorMin;
    rt->anchorMax = c.layout.anchorMax;
    rt->pivot = c.layout.pivot;
    rt->anchoredPosition = c.layout.pos;
    rt->sizeDelta = c.layout.size;
    // Raycast needs a graphic to hit; the RectTransform alone would give a layout but no target.
    go->AddComponent<Image>();
    ExpectRect(rt->ScreenRect(), c.screen, c.name);
    // The hit test agrees with the layout.
    EXPECT_EQ(Canvas::Raycast(c.screen.Center()), go) << c.name;
    // Removed at once so that the next row's raycast can't meet a leftover element. The canvas
    // itself is kept, which also shows that one canvas adapts to changing screens.
    engine.DestroyImmediate(go);
  }
}

// A card on a backdrop that covers the glass (a parents' gate) is centred on the glass, and kept
// clear of uneven insets when it fits between them: its close button is not under a notch.
TEST_F(UiTest, ACardOnABackdropOverTheGlassKeepsClearOfUnevenInsets) {
  // The screen is 1920×1180 in every row. A 1000 high card is centred at y = 90. With 100 off the
  // top it moves down to 100; with 100 off the bottom the clear area ends at 1080, so it moves up
  // to 80. The 1100 high card doesn't fit in the 1080 that are clear and keeps its centred y of
  // 40.
  struct Case {
    const char* name;
    ScreenInsets insets;
    Vec2 size, pos;
    Rect screen;
  } cases[] = {
      {"even insets: centred", {0, 50, 0, 50}, {1000, 1000}, {0, 0}, {460, 90, 1000, 1000}},
      {"a notch on top: moved clear", {0, 100, 0, 0}, {1000, 1000}, {0, 0}, {460, 100, 1000, 1000}},
      {"a home bar below: moved clear",
       {0, 0, 0, 100},
       {1000, 1000},
       {0, 0},
       {460, 80, 1000, 1000}},
      {"too tall to fit: centred", {0, 100, 0, 0}, {1100, 1100}, {0, 0}, {410, 40, 1100, 1100}},
      {"put away below: stays", {0, 100, 0, 0}, {1000, 1000}, {0, -1200}, {460, 1290, 1000, 1000}},
  };
  GameObject* canvas = MakeCanvas("UI");
  for (const Case& c : cases) {
    Camera::Main().SetScreenSize(1920, 1180);
    Camera::Main().SetInsets(c.insets);
    GameObject* backdrop = Object("Gate", canvas);
    auto* b = backdrop->AddComponent<RectTransform>();
    // The backdrop spans its parent on both axes with nothing added, so it covers the glass with
    // the insets included, and the card's centre is the centre of the glass rather than of the
    // clear area.
    b->anchorMin = {0, 0};
    b->anchorMax = {1, 1};
    b->sizeDelta = {0, 0};
    GameObject* card = Object("Card", backdrop);
    auto* rt = card->AddComponent<RectTransform>();
    // Anchors and pivot are left at their centred defaults. A position of (0, -1200) therefore
    // moves the card down from the middle: its centre lands at 590 + 1200 = 1790 and its top at
    // 1290, below the screen, and it must not be pulled back into view.
    rt->sizeDelta = c.size;
    rt->anchoredPosition = c.pos;
    card->AddComponent<Image>();
    ExpectRect(rt->ScreenRect(), c.screen, c.name);
    // A card parked below the 1180 pixel high screen has its centre off the glass, so there is no
    // point on the screen to probe.
    if (c.screen.y < 1180) {
      EXPECT_EQ(Canvas::Raycast(c.screen.Center()), card) << c.name;
    }
    // Destroying the backdrop takes the card with it, as its child.
    engine.DestroyImmediate(backdrop);
  }
}

TEST_F(UiTest, TheCameraFitsTheSafeAreaIntoTheScreenClearOfItsInsets) {
  Camera& cam = Camera::Main();
  // Half the size of the world area that has to stay visible and clear of the insets, in world
  // units around the origin.
  const float hw = Camera::kSafeHalfWidth, hh = Camera::kSafeHalfHeight;
  struct Case {
    const char* name;
    int w, h;
    ScreenInsets insets;
    Rect clear;  // where the safe area's box lands, at least along one axis edge to edge
  } cases[] = {
      {"no insets", 1920, 1080, {}, {0, 0, 1920, 1080}},
      {"notch both sides", 2000, 1080, {40, 0, 40, 0}, {40, 0, 1920, 1080}},
      {"notch one side", 1960, 1080, {40, 0, 0, 0}, {40, 0, 1920, 1080}},
      {"top and bottom", 1920, 1280, {0, 150, 0, 50}, {0, 150, 1920, 1080}},
  };
  for (const Case& c : cases) {
    cam.SetScreenSize(c.w, c.h);
    cam.SetInsets(c.insets);
    // World y points up and screen y points down, so the top left corner of the box is (-hw, +hh).
    // Mapping two opposite corners is enough to check both the scale and the offset.
    Vec2 topLeft = cam.WorldToScreen({-hw, hh}), bottomRight = cam.WorldToScreen({hw, -hh});
    EXPECT_NEAR(topLeft.x, c.clear.x, 0.5f) << c.name;
    EXPECT_NEAR(topLeft.y, c.clear.y, 0.5f) << c.name;
    EXPECT_NEAR(bottomRight.x, c.clear.x + c.clear.width, 0.5f) << c.name;
    EXPECT_NEAR(bottomRight.y, c.clear.y + c.clear.height, 0.5f) << c.name;
    // The two conversions must undo each other with the insets applied. A point off both axes is
    // used so that a swapped axis or a lost sign would show.
    Vec2 back = cam.ScreenToWorld(cam.WorldToScreen({3, -2}));
    EXPECT_NEAR(back.x, 3, 1e-4f) << c.name;
    EXPECT_NEAR(back.y, -2, 1e-4f) << c.name;
    // The whole screen, insets too, shows the world.
    Rect v = cam.VisibleWorld();
    // VisibleWorld starts at its lowest y, so its top edge is v.y + v.height, and that maps to
    // screen row 0. The bottom right corner must likewise land on (w, h), not on the edge of the
    // clear area.
    EXPECT_NEAR(cam.WorldToScreen({v.x, v.y + v.height}).x, 0, 0.01f) << c.name;
    EXPECT_NEAR(cam.WorldToScreen({v.x, v.y + v.height}).y, 0, 0.01f) << c.name;
    EXPECT_NEAR(cam.WorldToScreen({v.x + v.width, v.y}).x, c.w, 0.05f) << c.name;
    EXPECT_NEAR(cam.WorldToScreen({v.x + v.width, v.y}).y, c.h, 0.05f) << c.name;
  }
  // The insets outlive a change of size; too large ones still leave a pixel of screen.
  cam.SetInsets({40, 0, 40, 0});
  // Insets aren't set again here, yet the box must still start at 40. The clear area is 920×540,
  // narrower than 16:9, so the width decides the scale and the box touches the left inset.
  cam.SetScreenSize(1000, 540);
  EXPECT_NEAR(cam.WorldToScreen({-hw, 0}).x, 40, 0.5f);
  // These add up to 1800 of 1000 pixels across and 800 of 540 down. Without a lower bound the
  // clear size would be negative, and the scale and the division in ScreenToWorld would go wrong
  // with it.
  cam.SetInsets({900, 400, 900, 400});
  EXPECT_GT(cam.ClearScreen().width, 0.99f);
  EXPECT_GT(cam.ClearScreen().height, 0.99f);
  EXPECT_GT(cam.pixelsPerUnit(), 0);
  EXPECT_TRUE(std::isfinite(cam.ScreenToWorld({500, 270}).x));
}

TEST_F(UiTest, ChildrenLayOutInTheirParentAndFollowItsTransform) {
  GameObject* canvas = MakeCanvas("UI");
  GameObject* panel = Object("Panel", canvas);
  auto* prt = panel->AddComponent<RectTransform>();
  prt->anchorMin = {0, 0};
  prt->anchorMax = {1, 1};
  prt->sizeDelta = {-200, -200};  // (100, 100) to (1820, 980)
  GameObject* child = Object("Child", panel);
  auto* crt = child->AddComponent<RectTransform>();
  // Anchored by its top left corner to the panel's top left, (100, 980) on the canvas. Moved by
  // (10, -10), the child's top is at 970, and its 50 high rectangle starts at y = 920.
  crt->anchorMin = crt->anchorMax = {0, 1};
  crt->pivot = {0, 1};
  crt->anchoredPosition = {10, -10};
  crt->sizeDelta = {100, 50};
  ExpectRect(crt->CanvasRect(), {110, 920, 100, 50}, "in the parent");

  // Scaling pulls each point halfway to the pivot: x goes from 110 to 960 - 850 / 2 = 535, y from
  // 920 to 540 + 380 / 2 = 730.
  panel->transform().SetLocalScale({0.5f, 0.5f, 1});  // about the panel's pivot, (960, 540)
  ExpectRect(crt->CanvasRect(), {535, 730, 50, 25}, "parent scaled");
  // The local position shifts the panel on top of its anchored layout, and the scale set before
  // still applies. The pivot moves along to (1060, 540), which the drawn rectangle below depends
  // on.
  panel->transform().SetLocalPosition({100, 0, 0});
  ExpectRect(crt->CanvasRect(), {635, 730, 50, 25}, "parent moved by its transform");

  // Unlike the transform's scale, displayScale affects DrawRect and leaves ScreenRect alone. It is
  // set on the panel but shows in the child too, about the panel's pivot: the child's left edge is
  // drawn at 1060 - 425 / 2 = 847.5.
  prt->displayScale = 0.5f;  // drawn smaller, hit where it was
  ExpectRect(crt->ScreenRect(), {635, 1080 - 755, 50, 25}, "hit rectangle");
  ExpectRect(crt->DrawRect(),
             {1060 + 0.5f * (635 - 1060), 1080 - (540 + 0.5f * (755 - 540)), 25, 12.5f},
             "drawn rectangle");
}

TEST_F(UiTest, PreserveAspectFitsThePictureInsideItsRectangle) {
  // Just the proportions of `size` matter here. A 2:1 picture in a 100 square is limited by its
  // width and becomes 100×50 with 25 above and below; a 1:4 picture is limited by its height and
  // becomes 25×100 with 37.5 on each side.
  Sprite wide, tall;
  wide.size = {2, 1};
  tall.size = {1, 4};
  struct Case {
    const Sprite* sprite;
    bool preserve;
    Rect expected;
  } cases[] = {
      {&wide, true, {0, 25, 100, 50}},
      {&tall, true, {37.5f, 0, 25, 100}},
      {&wide, false, {0, 0, 100, 100}},
      {nullptr, true, {0, 0, 100, 100}},
  };
  // One image serves all rows, since Fit works from the rectangle passed in and the two fields set
  // before it. Without a sprite there is no aspect to keep, so the whole rectangle comes back.
  Image* image = Object("I")->AddComponent<Image>();
  for (const Case& c : cases) {
    image->sprite = c.sprite;
    image->preserveAspect = c.preserve;
    ExpectRect(image->Fit({0, 0, 100, 100}), c.expected, "fit");
  }
}

// World Tile behind everything; on the canvas a Panel (no handler of its own) holding Ok.
TEST_F(UiTest, TheCanvasIsHitBeforeTheWorldUnlessHiddenFromHits) {
  // `setup` changes the tree after it is built and before the taps. The three lists are the events
  // expected at the three taps. An empty list means the canvas swallowed the tap: something was
  // hit there that has no click handler, and the tap did not go on to Tile.
  struct Case {
    const char* name;
    std::function<void(GameObject* canvas, GameObject* panel, GameObject* ok)> setup;
    Strings onOk, onPanel, beside;
  } cases[] = {
      {"as built", nullptr, {"Ok.Click"}, {}, {"Tile.Click"}},
      {"group that does not block raycasts",
       [](GameObject*, GameObject* panel, GameObject*) {
         // The group sits on the panel but covers Ok as well, so both let the tap through to the
         // world.
         panel->AddComponent<CanvasGroup>()->blocksRaycasts = false;
       },
       {"Tile.Click"},
       {"Tile.Click"},
       {"Tile.Click"}},
      {"disabled group has no say",
       [](GameObject*, GameObject* panel, GameObject*) {
         // Disabling the group takes away its effect, not the panel's: the result is the same as
         // without a group.
         auto* g = panel->AddComponent<CanvasGroup>();
         g->blocksRaycasts = false;
         g->SetEnabled(false);
       },
       {"Ok.Click"},
       {},
       {"Tile.Click"}},
      {"inactive panel",
       [](GameObject*, GameObject* panel, GameObject*) { panel->SetActive(false); },
       {"Tile.Click"},
       {"Tile.Click"},
       {"Tile.Click"}},
      {"panel image not a raycast target",
       [](GameObject*, GameObject* panel, GameObject*) {
         // This concerns the panel's own image and not its children, so Ok still gets its click
         // while the bare panel lets taps through.
         panel->GetComponent<Image>()->raycastTarget = false;
       },
       {"Ok.Click"},
       {"Tile.Click"},
       {"Tile.Click"}},
      {"disabled image does not hit",
       [](GameObject*, GameObject*, GameObject* ok) {
         // With its image disabled Ok can't be hit, but the panel behind it can, and it has no
         // handler. The tap therefore reaches neither Ok nor Tile.
         ok->GetComponent<Image>()->SetEnabled(false);
       },
       {},
       {},
       {"Tile.Click"}},
      {"a text that is a raycast target hits",
       [](GameObject*, GameObject*, GameObject* ok) {
         ok->GetComponent<Image>()->SetEnabled(false);
         ok->AddComponent<Text>()->raycastTarget = true;
       },
       {"Ok.Click"},
       {},
       {"Tile.Click"}},
      {"a text that is not does not",
       [](GameObject*, GameObject*, GameObject* ok) {
         ok->GetComponent<Image>()->SetEnabled(false);
         ok->AddComponent<Text>()->raycastTarget = false;
       },
       {},
       {},
       {"Tile.Click"}},
      {"disabled canvas",
       [](GameObject* canvas, GameObject*, GameObject*) {
         canvas->GetComponent<Canvas>()->SetEnabled(false);
       },
       {"Tile.Click"},
       {"Tile.Click"},
       {"Tile.Click"}},
  };
  // Made once, outside the loop, and large enough to lie under all three taps, so a tap that gets
  // past the canvas always leaves a trace in the log.
  Handles(Box("Tile", {0, 0}, {16, 8}), "click");
  for (const Case& c : cases) {
    GameObject* canvas = MakeCanvas("UI");
    GameObject* panel = Element("Panel", canvas, {760, 340, 400, 400});
    GameObject* ok = Element("Ok", panel, {100, 100, 200, 100});  // (860, 440) on the canvas
    Handles(ok, "click");
    // The row without changes holds an empty std::function, and calling that would throw.
    if (c.setup) c.setup(canvas, panel, ok);
    struct {
      Vec2 at;
      // Refers to the row's list instead of copying it, which is fine because `taps` ends before
      // the loop moves on to the next row.
      const Strings& expected;
      const char* where;
    } taps[] = {{At(960, 490), c.onOk, "on Ok"},
                {At(800, 540), c.onPanel, "on the panel"},
                {At(300, 540), c.beside, "beside"}};
    for (auto& t : taps) {
      Log().clear();
      Tap(t.at);
      EXPECT_EQ(Log(), t.expected) << c.name << ", " << t.where;
    }
    // A canvas left standing would still catch the next row's taps and hide what that row changes.
    engine.DestroyImmediate(canvas);
  }
}

TEST_F(UiTest, FrontmostElementIsDrawnLastByCanvasOrderThenHierarchy) {
  // Being made first would put it behind Low if creation order decided; the sorting order of 5 has
  // to outweigh that.
  GameObject* high = MakeCanvas("High", 5);  // switched on first, sorted above anyway
  Handles(Element("HighImage", high, {0, 0, 300, 300}), "click");
  GameObject* low = MakeCanvas("Low", 0);
  Handles(Element("Back", low, {0, 0, 600, 600}), "click");
  GameObject* front = Element("Front", low, {200, 200, 600, 600});
  Handles(front, "click");
  Handles(Element("Kid", front, {50, 50, 100, 100}), "click");  // (250, 250) on the canvas
  // The points are in canvas units and each lies where several elements overlap or just one
  // remains. (280, 280) is inside all four and goes to the higher canvas. (320, 320) is past
  // HighImage but inside Back, Front and Kid, and the child wins over its parent. (500, 500)
  // leaves Front over Back.
  struct Case {
    Vec2 at;
    const char* winner;
  } cases[] = {
      {{100, 100}, "HighImage"}, {{280, 280}, "HighImage"}, {{320, 320}, "Kid"},
      {{500, 500}, "Front"},     {{100, 500}, "Back"},
  };
  for (const Case& c : cases) {
    Log().clear();
    Tap(At(c.at.x, c.at.y));
    EXPECT_EQ(Log(), (Strings{std::string(c.winner) + ".Click"})) << c.at.x << "," << c.at.y;
  }
  // Changed while the canvas is in use: the next tap must already go by the new order, so Back now
  // wins over HighImage at the same spot.
  high->GetComponent<Canvas>()->sortingOrder = -1;
  Log().clear();
  Tap(At(100, 100));
  EXPECT_EQ(Log(), (Strings{"Back.Click"}));
}

// A spot on an interface strip hands its drag to a world object; the strip sees it leave and come
// back, then takes the drop.
TEST_F(UiTest, ADragHandedFromTheCanvasToTheWorldIsDroppedBackOnTheCanvas) {
  GameObject* canvas = MakeCanvas("UI");
  GameObject* panel = Element("Panel", canvas, {0, 0, 1920, 200});
  Handles(panel, "drop hover");
  GameObject* icon = Element("Icon", panel, {100, 50, 100, 100});
  Handles(icon, "press begin end");
  GameObject* moffle = Box("Moffle", {0, 2});
  Handles(moffle, "dragging");
  // Runs from inside the icon's BeginDrag, so the hand-over happens in the middle of the dispatch.
  // The icon is told its drag is over before the moffle's begins, and the moffle gets the Drag of
  // that same move.
  Hook() = [&](const std::string& e, PointerEventData& d) {
    if (e == "Icon.BeginDrag") input().HandOverDrag(d, moffle);
  };
  // The press is on the icon. The first move, 50 units up, starts the drag while still over the
  // strip; the second leaves the strip, which ends at y = 200; the third returns to it away from
  // the icon.
  for (Vec2 p : {At(150, 100), At(150, 150), At(150, 600), At(900, 100)}) {
    if (p == At(150, 100))
      input().PointerDown(0, p);
    else
      input().PointerMove(0, p);
    Frame();
  }
  input().PointerUp(0, At(900, 100));
  Frame();
  // The order matters to receivers. The icon still gets the Up because it was the one pressed, the
  // strip gets the Drop before the moffle's EndDrag, and the strip's Enter and Exit during the
  // drag name the moffle. Three moves give three Moffle.Drag events.
  EXPECT_EQ(Log(), (Strings{"Panel.Enter", "Icon.Down", "Icon.BeginDrag", "Icon.EndDrag",
                            "Moffle.BeginDrag", "Moffle.Drag", "Moffle.Drag", "Panel.Exit<Moffle>",
                            "Moffle.Drag", "Panel.Enter<Moffle>", "Icon.Up", "Panel.Drop<Moffle>",
                            "Moffle.EndDrag", "Panel.Exit"}));
}

// Puts a button on a panel that logs clicks. The button counts its own clicks, so `clicks` shows
// what the button accepted and the log shows what slipped past it.
class ButtonTest : public UiTest {
 protected:
  // The base fixture has to be set up first, since the canvas and its elements are created through
  // it.
  void SetUp() override {
    UiTest::SetUp();
    canvas = MakeCanvas("UI");
    panel = Element("Panel", canvas, {760, 340, 400, 400});
    Handles(panel, "click");  // a click must never fall through to it
    ok = Element("Ok", panel, {100, 100, 200, 100});
    button = ok->AddComponent<Button>();
    button->onClick.Add(nullptr, [this] { ++clicks; });
  }
  GameObject *canvas, *panel, *ok;
  Button* button;
  int clicks = 0;
};

// Being out of use stops the button from firing, but it still takes the hit: in all rows the log
// must stay empty, or a greyed button would click the panel behind it.
TEST_F(ButtonTest, ClicksOnlyWhileItAndEveryGroupAboveAreInteractable) {
  struct Case {
    const char* name;
    bool interactable;
    int group;  // 0 none, 1 group interactable=false, 2 the same group disabled
    int clicks;
  } cases[] = {
      {"interactable", true, 0, 1},
      {"not interactable", false, 0, 0},
      {"group above not interactable", true, 1, 0},
      {"disabled group has no say", true, 2, 1},
  };
  for (const Case& c : cases) {
    clicks = 0;
    Log().clear();
    button->interactable = c.interactable;
    CanvasGroup* g = nullptr;
    if (c.group) {
      g = panel->AddComponent<CanvasGroup>();
      g->interactable = false;
      // A disabled group is ignored although its interactable flag is still false.
      if (c.group == 2) g->SetEnabled(false);
    }
    Tap(At(960, 490));
    EXPECT_EQ(clicks, c.clicks) << c.name;
    EXPECT_EQ(Log(), Strings{}) << c.name;
    // The next row expects a click through a disabled group, so this one must no longer count by
    // then.
    if (g) engine.Destroy(g);
  }
}

// Drawing and hitting use different rectangles. The look shrinks about the button's centre, (960,
// 590) on the screen: 200×100 at 0.92 gives 184×92 from (868, 544). If the hit rectangle shrank
// too, a finger near the edge would lose the button by pressing it.
TEST_F(ButtonTest, LooksPressedWhileHeldButIsHitAtFullSize) {
  auto* rt = ok->GetComponent<RectTransform>();
  Rect full = rt->ScreenRect();  // (860, 540, 200, 100)
  input().PointerDown(0, At(960, 490));
  Frame();
  EXPECT_TRUE(button->isPressed());
  EXPECT_FLOAT_EQ(rt->displayScale, button->pressedScale);
  ExpectRect(rt->ScreenRect(), full, "hit rectangle while pressed");
  ExpectRect(rt->DrawRect(), {868, 544, 184, 92}, "drawn rectangle while pressed");
  // Released near the edge: outside the drawn look, inside the button.
  input().PointerMove(0, At(862, 445));
  input().PointerUp(0, At(862, 445));
  Frame();
  EXPECT_EQ(clicks, 1);
  EXPECT_FALSE(button->isPressed());
  EXPECT_FLOAT_EQ(rt->displayScale, 1);
}

// Each row ends the press in a way that isn't a click, and the button must return to full size
// every time. Staying pressed would leave it drawn small with nobody touching it.
TEST_F(ButtonTest, PressedLookEndsWhenTheGestureEndsAnyWay) {
  auto* rt = ok->GetComponent<RectTransform>();
  struct Case {
    const char* name;
    std::function<void()> end;
  } cases[] = {
      {"cancelled", [&] { input().PointerCancel(0); }},
      {"dragged away and released",
       [&] {
         input().PointerMove(0, At(100, 100));
         input().PointerUp(0, At(100, 100));
       }},
      {"switched off", [&] { ok->SetActive(false); }},
  };
  for (const Case& c : cases) {
    // Undoes the row that switches the button off, and changes nothing in the others.
    ok->SetActive(true);
    input().PointerDown(0, At(960, 490));
    Frame();
    // Asserted rather than expected: if the press never showed, the check that it ends would prove
    // nothing.
    ASSERT_TRUE(button->isPressed()) << c.name;
    c.end();
    Frame();
    EXPECT_FALSE(button->isPressed()) << c.name;
    EXPECT_FLOAT_EQ(rt->displayScale, 1) << c.name;
    // Lifts the pointer in the row where it is still down, so that pointer 0 can press afresh.
    // Where the gesture is already over, this late release must not count as a click, which the
    // check after the loop confirms.
    input().PointerUp(0, At(960, 490));
    Frame();
  }
  EXPECT_EQ(clicks, 0);
  ok->SetActive(true);
  button->interactable = false;
  input().PointerDown(0, At(960, 490));
  Frame();
  EXPECT_FALSE(button->isPressed()) << "a button that can't be used doesn't look pressed";
}

// Sets up a four digit field whose text is mirrored in a label on the same object. The two lists
// record what listeners were told, so a test can check the notifications apart from the final
// text.
class InputFieldTest : public UiTest {
 protected:
  void SetUp() override {
    UiTest::SetUp();
    GameObject* canvas = MakeCanvas("UI");
    GameObject* go = Element("Year", canvas, {760, 490, 400, 100});
    label = go->AddComponent<Text>();
    field = go->AddComponent<InputField>();
    field->characterLimit = 4;
    field->textComponent = label;
    field->onValueChanged.Add(nullptr, [this](const std::string& v) { changes.push_back(v); });
    field->onEndEdit.Add(nullptr, [this](const std::string& v) { ended.push_back(v); });
  }
  InputField* field;
  Text* label;
  Strings changes, ended;
};

TEST_F(InputFieldTest, TakesDigitsOnlyUpToTheLimit) {
  // Characters that aren't digits are skipped without using up the limit, so 1, 2, 3 and 4 fill
  // the field, and 5 and 6 are dropped. The four entries in `changes` show that a refused
  // character reports nothing.
  for (char c : std::string("1a2 3-456")) field->Append(c);
  EXPECT_EQ(field->text, "1234");
  EXPECT_EQ(label->text, "1234");
  EXPECT_EQ(changes, (Strings{"1", "12", "123", "1234"}));
  field->Backspace();
  EXPECT_EQ(field->text, "123");
  field->Clear();
  field->Backspace();  // nothing left: no change reported
  field->Clear();
  EXPECT_EQ(changes, (Strings{"1", "12", "123", "1234", "123", ""}));
  EXPECT_EQ(label->text, "");
  // Text set from code passes the same filter: 2, 0, 1 and 9 are kept, and the limit cuts off the
  // two sevens.
  field->SetText("20x19 77");
  EXPECT_EQ(field->text, "2019");
  // Switching interactable off blocks editing in both directions but keeps the text already there.
  field->interactable = false;
  field->Append('5');
  field->Backspace();
  EXPECT_EQ(field->text, "2019");
  // None of the edits above finishes the entry; that is a separate event from a change.
  EXPECT_TRUE(ended.empty());
}

TEST_F(InputFieldTest, KeyboardTypesIntoTheFieldOnlyWhileItHasTheFocus) {
  // Typed before the field has been tapped, so the key must be dropped and not kept for when the
  // focus arrives.
  input().KeyDown(KeyCode::Digit7);
  Frame();
  EXPECT_EQ(field->text, "");
  Tap(At(960, 540));
  EXPECT_TRUE(field->isFocused());
  // Both keys go down within one frame and have to arrive in the order they were pressed.
  input().KeyDown(KeyCode::Digit1);
  input().KeyDown(KeyCode::Digit9);
  Frame();
  EXPECT_EQ(field->text, "19");
  input().KeyDown(KeyCode::Backspace);
  Frame();
  EXPECT_EQ(field->text, "1");
  // Return reports the finished text and gives up the focus, which is why the 3 typed afterwards
  // leaves the field at "1".
  input().KeyDown(KeyCode::Return);
  Frame();
  EXPECT_EQ(ended, (Strings{"1"}));
  EXPECT_FALSE(field->isFocused());
  input().KeyDown(KeyCode::Digit3);
  Frame();
  EXPECT_EQ(field->text, "1");
}

TEST(UiFieldsTest, SceneFieldsAreReadByTheirNames) {
  // `check` receives the base class pointer and casts it to the type named in `type`. The cast is
  // unchecked, so the two must be kept in step when rows are added.
  struct Case {
    const char* type;
    const char* json;
    std::function<void(Component*)> check;
  } cases[] = {
      {"Canvas", R"({"sortingOrder": 3})",
       [](Component* c) { EXPECT_EQ(static_cast<Canvas*>(c)->sortingOrder, 3); }},
      {"RectTransform",
       R"({"anchorMin": [0, 1], "anchorMax": [1, 1], "pivot": [0.5, 1],
           "anchoredPosition": [0, -20], "sizeDelta": [0, 100]})",
       [](Component* c) {
         auto* rt = static_cast<RectTransform*>(c);
         EXPECT_EQ(rt->anchorMin, (Vec2{0, 1}));
         EXPECT_EQ(rt->anchorMax, (Vec2{1, 1}));
         EXPECT_EQ(rt->pivot, (Vec2{0.5f, 1}));
         EXPECT_EQ(rt->anchoredPosition, (Vec2{0, -20}));
         EXPECT_EQ(rt->sizeDelta, (Vec2{0, 100}));
       }},
      {"Image", R"({"color": [1, 0, 0, 0.5], "raycastTarget": false, "preserveAspect": true})",
       [](Component* c) {
         auto* i = static_cast<Image*>(c);
         EXPECT_EQ(i->color, (Color{1, 0, 0, 0.5f}));
         EXPECT_FALSE(i->raycastTarget);
         EXPECT_TRUE(i->preserveAspect);
       }},
      {"Button", R"({"interactable": false, "pressedScale": 0.9})",
       [](Component* c) {
         EXPECT_FALSE(static_cast<Button*>(c)->interactable);
         EXPECT_FLOAT_EQ(static_cast<Button*>(c)->pressedScale, 0.9f);
       }},
      {"CanvasGroup", R"({"alpha": 0.5, "interactable": false, "blocksRaycasts": false})",
       [](Component* c) {
         auto* g = static_cast<CanvasGroup*>(c);
         EXPECT_FLOAT_EQ(g->alpha, 0.5f);
         EXPECT_FALSE(g->interactable);
         EXPECT_FALSE(g->blocksRaycasts);
       }},
      {"Text",
       R"({"text": "2019", "fontSize": 60, "alignment": "UpperRight", "raycastTarget": false})",
       [](Component* c) {
         auto* t = static_cast<Text*>(c);
         EXPECT_EQ(t->text, "2019");
         EXPECT_FLOAT_EQ(t->fontSize, 60);
         EXPECT_EQ(t->alignment, TextAnchor::UpperRight);
         EXPECT_FALSE(t->raycastTarget);
       }},
      {"InputField", R"({"text": "12", "characterLimit": 4, "interactable": false})",
       [](Component* c) {
         auto* f = static_cast<InputField*>(c);
         EXPECT_EQ(f->text, "12");
         EXPECT_EQ(f->characterLimit, 4);
         EXPECT_FALSE(f->interactable);
       }},
  };
  for (const Case& c : cases) {
    const TypeDesc* desc = Registry::Find(c.type);
    // Has to stop the test, because the descriptor is used on the next line.
    ASSERT_NE(desc, nullptr) << c.type;
    // Created through the registry without a GameObject, and owned here, so reading the fields may
    // not depend on the component being attached to anything.
    std::unique_ptr<Component> comp = desc->create();
    LoadContext ctx;
    ctx.file = "ui.json";
    // fromComponent turns the Component pointer into the address that the descriptor's fields are
    // read into; the raw component pointer isn't passed directly.
    ReadFields(*desc, desc->fromComponent(comp.get()), Json::parse(c.json), ctx);
    c.check(comp.get());
  }

  // Three kinds of bad content: an enum name that doesn't exist, a string where a number belongs,
  // and a field name missing its last letter. The last one matters most to content writers, as
  // ignoring it would silently leave the default in place.
  struct Bad {
    const char* type;
    const char* json;
    const char* field;
  } bad[] = {
      {"Text", R"({"alignment": "Sideways"})", "alignment"},
      {"Canvas", R"({"sortingOrder": "front"})", "sortingOrder"},
      {"CanvasGroup", R"({"blocksRaycast": false})", "blocksRaycast"},
  };
  for (const Bad& b : bad) {
    const TypeDesc* desc = Registry::Find(b.type);
    std::unique_ptr<Component> comp = desc->create();
    LoadContext ctx;
    ctx.file = "ui.json";
    try {
      ReadFields(*desc, desc->fromComponent(comp.get()), Json::parse(b.json), ctx);
      // Reached when nothing was thrown, which would otherwise let the row pass without a check.
      ADD_FAILURE() << "accepted " << b.json;
    } catch (const ContentError& e) {
      // The error must name the field and the file, the latter taken from the context, so that the
      // mistake can be found in the content.
      EXPECT_EQ(e.field, b.field);
      EXPECT_EQ(e.file, "ui.json");
    }
  }
}

TEST_F(UiTest, GroupAlphaMultipliesDownTheHierarchy) {
  GameObject* canvas = MakeCanvas("UI");
  GameObject* outer = Element("Outer", canvas, {0, 0, 10, 10});
  GameObject* inner = Element("Inner", outer, {0, 0, 10, 10});
  GameObject* leaf = Element("Leaf", inner, {0, 0, 10, 10});
  outer->AddComponent<CanvasGroup>()->alpha = 0.5f;
  auto* g = inner->AddComponent<CanvasGroup>();
  g->alpha = 0.5f;
  // The leaf has no group of its own and takes the product of those above it: 0.5 × 0.5 = 0.25.
  // With the inner one disabled, that factor drops out and 0.5 remains.
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(leaf), 0.25f);
  g->SetEnabled(false);
  EXPECT_FLOAT_EQ(CanvasGroup::AlphaFor(leaf), 0.5f);
}

}  // namespace
