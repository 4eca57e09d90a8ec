// Every room laid out for every screen shape (a 16:9 screen, a 4:3 tablet and a long phone): a
// rug or mat on the floor shows whole, never half hidden by the Moffle panel or cut by the
// screen's edge, a hanging lamp hangs from the ceiling, and the side walls a long phone shows far
// out beside the room carry things to touch.
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <string>

#include "game/core/GameController.h"
#include "game/rooms/CeilingCord.h"
#include "game/rooms/ChangeColorObject.h"
#include "game/rooms/Door.h"
#include "game/rooms/Lamp.h"
#include "game/rooms/SideScenery.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "game_fixture.h"

namespace moffles {
namespace {

struct ScreenShape {
  const char* name;
  int width, height;
};
constexpr ScreenShape kShapes[] = {{"16:9", 1920, 1080}, {"4:3", 2048, 1536}, {"long phone", 2400, 1080}};
constexpr RoomName kRooms[] = {RoomName::EntranceHall, RoomName::Kitchen, RoomName::LivingRoom,
                               RoomName::Bathroom,     RoomName::Upstairs, RoomName::Bedroom};

// The foot of the back wall: what lies wholly below it lies on the floor.
constexpr float kWallFoot = -2.4f;

bool Overlap(const Rect& a, const Rect& b) {
  return a.x < b.x + b.width && b.x < a.x + a.width && a.y < b.y + b.height && b.y < a.y + a.height;
}
bool Inside(const Rect& inner, const Rect& outer) {
  return inner.x >= outer.x && inner.y >= outer.y && inner.x + inner.width <= outer.x + outer.width &&
         inner.y + inner.height <= outer.y + outer.height;
}

class RoomLayout : public ::testing::TestWithParam<ScreenShape> {
 protected:
  void SetUp() override { Camera::Main().SetScreenSize(GetParam().width, GetParam().height); }
  void TearDown() override { Camera::Main().SetScreenSize(1920, 1080); }
  void Enter(RoomName room) {
    if (h.engine.sceneName() == ToText(room)) return;
    h.gc().ChangeRoom(room);
    h.headless.Wait(0.3f);
    ASSERT_EQ(h.engine.sceneName(), ToText(room));
  }
  test::HouseInTheHall h;
};

TEST_P(RoomLayout, RugsOnTheFloorShowWholeBesideThePanel) {
  for (RoomName room : kRooms) {
    Enter(room);
    Rect panel;
    ASSERT_TRUE(h.gc().PanelBandInWorld(panel));
    const Rect view = Camera::Main().VisibleWorld();
    int rugs = 0;
    for (GameObject* go : h.engine.AllObjects()) {
      if (!go || !go->activeInHierarchy() || go->scene() == GameObject::kPersistentScene) continue;
      SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
      // The floor's own picture is the ground everything stands on, not a thing lying on it.
      // The stairs down are the way out of the landing, sunk into its floor; their steps go where the
      // stairwell goes.
      if (go->GetComponentInParent<Door>()) continue;
      if (!r || !r->shown() || r->sortingLayerName() != "Background" || go->GetComponent<ChangeColorObject>()) continue;
      Rect b = r->WorldBounds();
      if (b.y + b.height > kWallFoot) continue;
      ++rugs;
      EXPECT_FALSE(Overlap(b, panel)) << ToText(room) << "/" << go->name() << " lies under the panel on "
                                      << GetParam().name;
      EXPECT_TRUE(Inside(b, view)) << ToText(room) << "/" << go->name() << " is cut by the screen's edge on "
                                   << GetParam().name;
    }
    EXPECT_GE(rugs, 1) << ToText(room) << " has no rug or mat any more";
  }
}

// A lamp hanging from above the 16:9 view hangs by a cord that reaches the top of every view,
// where the ceiling is: a tall screen shows wall above the lamp, and the cord must not end there.
TEST_P(RoomLayout, HangingLampsHangFromTheTopOfTheView) {
  int hanging = 0;
  for (RoomName room : kRooms) {
    Enter(room);
    h.headless.Frames(1);
    const Rect view = Camera::Main().VisibleWorld();
    const float top = view.y + view.height;
    for (GameObject* go : h.engine.AllObjects()) {
      Lamp* lamp = go && go->activeInHierarchy() ? go->GetComponent<Lamp>() : nullptr;
      SpriteRenderer* r = lamp ? go->GetComponent<SpriteRenderer>() : nullptr;
      if (!r || r->WorldBounds().y + r->WorldBounds().height < Camera::kSafeHalfHeight) continue;
      ++hanging;
      const std::string what = ToText(room) + "/" + go->name() + " on " + GetParam().name;
      CeilingCord* cord = go->GetComponentInChildren<CeilingCord>();
      ASSERT_NE(cord, nullptr) << what << " hangs by nothing";
      // Up to where the lamp's own picture takes over, whole and unbroken.
      float reachesUpTo = r->WorldBounds().y + r->WorldBounds().height;
      if (cord->IsShowing()) {
        Rect c = cord->GetComponent<SpriteRenderer>()->WorldBounds();
        EXPECT_LE(c.y, go->transform().position().y + 1e-3f) << what;
        reachesUpTo = std::max(reachesUpTo, c.y + c.height);
      }
      EXPECT_GE(reachesUpTo, top - 1e-3f) << what << " ends below the ceiling";
    }
  }
  EXPECT_GE(hanging, 4);
}

// A long phone shows the side walls far out beyond the doors: there they carry things to touch,
// each answering a tap with a sound and a swing. A narrower view shows none of them, and a finger
// cannot reach them there.
TEST_P(RoomLayout, SideWallsCarryThingsToTouchWhereTheViewIsWide) {
  const bool wide = GetParam().width * 9 > GetParam().height * 16 * 1.1;
  for (RoomName room : kRooms) {
    Enter(room);
    h.headless.Frames(1);
    const Rect view = Camera::Main().VisibleWorld();
    int left = 0, right = 0;
    for (GameObject* go : h.engine.AllObjects()) {
      SideScenery* s = go && go->activeInHierarchy() ? go->GetComponent<SideScenery>() : nullptr;
      if (!s) continue;
      const std::string what = ToText(room) + "/" + go->name() + " on " + GetParam().name;
      SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
      BoxCollider2D* c = go->GetComponent<BoxCollider2D>();
      ASSERT_TRUE(r && c) << what;
      EXPECT_EQ(r->shown(), s->IsShown()) << what;
      EXPECT_EQ(c->enabled(), s->IsShown()) << what;
      // The long phone is the screen they are laid out for: all of them show there.
      if (wide) {
        EXPECT_TRUE(s->IsShown()) << what << " does not fit the view";
      }
      if (!s->IsShown()) continue;
      EXPECT_TRUE(Inside(r->WorldBounds(), view)) << what << " is cut by the screen's edge";
      (go->transform().position().x < 0 ? left : right)++;
      // A tap: a sound, and it swings.
      h.Sounds();
      const float angle = go->transform().eulerAngles().z;
      h.headless.Tap(c->WorldAABB().Center());
      h.headless.Wait(0.15f);
      EXPECT_FALSE(h.Sounds().empty()) << what << " is silent";
      EXPECT_GT(std::fabs(go->transform().eulerAngles().z - angle), 1.0f) << what << " does not move";
      h.headless.Wait(1.2f);
      EXPECT_NEAR(go->transform().eulerAngles().z, angle, 1e-3f) << what << " does not come to rest";
    }
    if (wide) {
      EXPECT_GE(left, 1) << ToText(room) << "'s left wall is bare on " << GetParam().name;
      EXPECT_GE(right, 1) << ToText(room) << "'s right wall is bare on " << GetParam().name;
    } else {
      EXPECT_EQ(left + right, 0) << ToText(room) << " shows side-wall things on " << GetParam().name;
    }
  }
}

INSTANTIATE_TEST_SUITE_P(Shapes, RoomLayout, ::testing::ValuesIn(kShapes),
                         [](const auto& info) {
                           std::string n = info.param.name;
                           for (char& c : n)
                             if (c == ' ' || c == ':') c = '_';
                           return n;
                         });

}  // namespace
}  // namespace moffles
