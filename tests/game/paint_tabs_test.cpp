// The paints' page on every screen shape: the row of paints that a tab opens never covers the
// stairs' arrows of the hall and the landing.
#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "platform/Canvas.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

struct Shape {
  int w, h;
};

// World y grows upwards and screen y downwards, so the top left corner on the screen comes from
// the world's y + height and the bottom right from its y. A missing object gives a default Rect,
// so the caller asserts that the sign exists first.
Rect SignOnScreen(const char* name) {
  GameObject* go = GameObject::Find(name);
  if (!go) return {};
  Rect w = go->GetComponent<SpriteRenderer>()->WorldBounds();
  Vec2 a = Camera::Main().WorldToScreen({w.x, w.y + w.height});
  Vec2 b = Camera::Main().WorldToScreen({w.x + w.width, w.y});
  return {a.x, a.y, b.x - a.x, b.y - a.y};
}

// The comparisons are strict, so rectangles that merely share an edge do not overlap: with a from
// 0 to 10 and b starting at 10, the test 10 < 10 fails.
bool Overlap(Rect a, Rect b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}

TEST(PaintTabsTest, NoRowOfPaintsCoversTheStairsArrowOnAnyScreen) {
  const Shape shapes[] = {{1920, 1080}, {2048, 1536}, {2400, 1080}};
  const char* tabs[] = {"TabTop", "TabMiddle", "TabBottom", "TabFloor"};
  struct Room {
    RoomName room;
    const char* arrow;
  };
  const Room rooms[] = {{RoomName::EntranceHall, "ArrowUp"}, {RoomName::Upstairs, "ArrowDown"}};
  for (Shape s : shapes) {
    for (Room r : rooms) {
      // A new engine and screen for each pair of shape and room, so no open tab or page carries
      // over from the pair before.
      Engine engine;
      Headless headless(engine, s.w, s.h);
      InstallRecipeLoader();
      engine.SetContentRoot(MOFFLES_CONTENT_DIR);
      engine.LoadScene("Init");
      headless.Frames(2);
      headless.Run(ParseScript("{\"wait\": 1}\n{\"tap\": {\"component\": \"IntroTimeline\"}}\n{\"wait\": 1}\n"));
      // The intro ends in the entrance hall, so only the other room needs a change and time to
      // load. The assertion on the scene name confirms both ways.
      if (r.room != RoomName::EntranceHall) {
        GameController::Instance()->ChangeRoom(r.room);
        headless.Wait(1.5f);
      }
      ASSERT_EQ(engine.sceneName(), EnumToString(r.room));
      ASSERT_TRUE(GameObject::Find(r.arrow)) << r.arrow;
      Rect sign = SignOnScreen(r.arrow);
      headless.Run(ParseScript("{\"tap\": {\"component\": \"ChangeButton\"}}\n{\"wait\": 2}\n"));
      for (const char* tab : tabs) {
        std::string path = std::string("GameController/GameGUI/ChangePanel/Colors/") + tab;
        GameObject* tabObject = GameObject::Find(tab);
        ASSERT_TRUE(tabObject) << path;
        GameObject* row = nullptr;
        for (Transform* t : tabObject->transform().children())
          if (t->gameObject()->name() == "Row") row = t->gameObject();
        ASSERT_TRUE(row);
        // The top one opens by itself when the page arrives; a tap would close it again.
        if (!row->activeInHierarchy()) headless.Run(ParseScript("{\"tap\": \"" + path + "\"}\n{\"wait\": 1}\n"));
        ASSERT_TRUE(row->activeInHierarchy()) << tab << " opens its row";
        // Measured after the row has come out, in the same screen coordinates as the sign, with y
        // growing downwards; that makes the two rectangles comparable and the bounds below a check
        // of top and bottom.
        Rect rr = row->GetComponent<RectTransform>()->ScreenRect();
        EXPECT_FALSE(Overlap(rr, sign)) << s.w << "x" << s.h << " " << EnumToString(r.room) << ": the row of " << tab
                                        << " covers the " << r.arrow;
        EXPECT_GE(rr.y, 0) << "on the screen";
        EXPECT_LE(rr.y + rr.height, static_cast<float>(s.h));
      }
    }
  }
}

}  // namespace
