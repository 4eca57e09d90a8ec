// A turn of the device moves the panel over the floor: a thing that rested there comes up above
// the panel, where a finger reaches it again, and a thing resting clear of it stays where it is.
#include "game_fixture.h"

#include "game/interaction/MovableObject.h"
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
