// A turn of the device moves the panel over the floor: a thing that rested there comes up above
// the panel, where a finger reaches it again, and a thing resting clear of it stays where it is.
#include "game_fixture.h"

#include "game/interaction/MovableObject.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;

TEST(ScreenTurnTest, AThingLeftLowOnATallScreenComesUpAboveThePanelOnAWideOne) {
  test::HouseInTheHall h;
  GameObject* cup = GameObject::Find("Cup");
  GameObject* ball = GameObject::Find("Ball");
  ASSERT_NE(cup, nullptr);
  ASSERT_NE(ball, nullptr);
  // A 4:3 tablet shows more floor; the cup let go near its bottom edge lands low, beside the
  // panel's middle.
  Camera::Main().SetScreenSize(2048, 1536);
  h.headless.Wait(1.0f);
  Rect tall;
  ASSERT_TRUE(h.gc().PanelBandInWorld(tall));
  const float x = tall.x + tall.width / 2;
  h.headless.Drag(cup->transform().position().xy(), {x, tall.y + tall.height + 0.35f});
  h.headless.Wait(2.0f);
  const Vec3 low = cup->transform().position();
  const Vec3 ballBefore = ball->transform().position();
  // Turned to a wide screen, the panel stands higher in the room, over where the cup lies.
  Camera::Main().SetScreenSize(2400, 1080);
  h.headless.Wait(1.0f);
  Rect wide;
  ASSERT_TRUE(h.gc().PanelBandInWorld(wide));
  ASSERT_GT(wide.y + wide.height, low.y) << "the wide screen's panel reaches over the cup";
  const Vec3 now = cup->transform().position();
  EXPECT_FALSE(wide.Contains(now.xy())) << "the cup at (" << now.x << ", " << now.y << ") lies under the panel";
  EXPECT_GE(now.y, wide.y + wide.height);
  EXPECT_FLOAT_EQ(now.x, low.x) << "it only comes up";
  EXPECT_FALSE(cup->GetComponent<MovableObject>()->IsFalling());
  const Vec3 ballNow = ball->transform().position();
  ASSERT_FALSE(wide.Contains(ballBefore.xy()));
  EXPECT_EQ(ballNow.y, ballBefore.y) << "a thing clear of the panel stays";
  Camera::Main().SetScreenSize(1920, 1080);
}

// The house keeps a thing taken out of the basket with its room. Left low on a tall screen, its
// room left, the screen turned meanwhile: the room's scene lands at the end of a frame with the
// panel now over that spot, and the thing must be clear of it from then on, not from its next
// Update; the room still shows it once, where the house keeps it.
TEST(ScreenTurnTest, AThingKeptWithItsRoomIsClearOfATurnedPanelAsTheRoomLands) {
  test::HouseInTheHall h;
  h.Walk("DoorLeft", "Kitchen");
  auto grip = [](GameObject* go) { return go->GetComponent<BoxCollider2D>()->WorldAABB().Center(); };
  GameObject* glass = GameObject::Find("Glass");
  GameObject* basket = GameObject::Find("Basket");
  ASSERT_NE(glass, nullptr);
  ASSERT_NE(basket, nullptr);
  Camera::Main().SetScreenSize(2048, 1536);
  h.headless.Wait(1.0f);
  Rect tall;
  ASSERT_TRUE(h.gc().PanelBandInWorld(tall));
  h.headless.Drag(grip(glass), grip(basket), 0.4f);
  h.headless.Wait(1.0f);
  ASSERT_TRUE(glass->GetComponent<MovableObject>()->isPlacedInsideObject) << "the glass lies in the basket";
  // Out again, let go as low as a finger takes it, beside the tall screen's panel's middle.
  h.headless.Drag(grip(glass), {tall.x + tall.width / 2, tall.y + tall.height + 0.35f}, 0.4f);
  h.headless.Wait(1.5f);
  ASSERT_EQ(glass->transform().parent()->gameObject(), h.gc().ContentOfRoom(RoomName::Kitchen));
  const Vec3 low = glass->transform().position();
  ASSERT_FALSE(tall.Contains(low.xy()));

  h.gc().ChangeRoom(RoomName::EntranceHall);
  h.headless.Wait(1.0f);
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  Camera::Main().SetScreenSize(2400, 1080);
  h.headless.Wait(1.0f);
  Rect wide;
  ASSERT_TRUE(h.gc().PanelBandInWorld(wide));
  ASSERT_TRUE(wide.Contains(low.xy())) << "the wide screen's panel lies where the glass rests";
  h.gc().ChangeRoom(RoomName::Kitchen);
  for (int i = 0; i < 300 && h.engine.sceneName() != "Kitchen"; ++i) h.headless.Frames(1);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  // The frame the room landed in is over; nothing of the room has had an Update yet.
  ASSERT_TRUE(glass->activeInHierarchy());
  Rect panel;
  ASSERT_TRUE(h.gc().PanelBandInWorld(panel));
  const Vec3 shown = glass->transform().position();
  EXPECT_FALSE(panel.Contains(shown.xy())) << "the glass at (" << shown.x << ", " << shown.y << ") lies under the panel";
  EXPECT_GE(shown.y, panel.y + panel.height);
  EXPECT_FLOAT_EQ(shown.x, low.x) << "it only comes up";
  h.headless.Wait(0.5f);
  EXPECT_EQ(glass->transform().position(), shown) << "it stays where it came up to";
  std::vector<Json> glasses = h.Named(h.Dump(), "Glass");
  ASSERT_EQ(glasses.size(), 1u) << "the kitchen's scene made its glass again";
  EXPECT_EQ(glasses[0]["path"], "GameController/Kitchen/Glass");
  Camera::Main().SetScreenSize(1920, 1080);
}
