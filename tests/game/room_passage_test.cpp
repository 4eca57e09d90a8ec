// Going from room to room: a tapped door swings all the way open, the doorway's light sweeps
// across the view the way the child goes, the next room loads behind it and the light sweeps on
// off it. One way out at a time, and a Moffle carried along still arrives.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/rooms/Door.h"
#include "game/rooms/RoomTransition.h"
#include "game/ui/MofflePanelController.h"
#include "game_fixture.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {
namespace {

struct Passage : test::HouseInTheHall {
  RoomTransition& sweep() { return *RoomTransition::Instance(); }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  // A frame of the passage as the child sees it.
  struct Frame {
    std::string scene, doorPicture;
    float coverage;
    Vec2 veilAt;
    bool veilShown;
  };
  std::vector<Frame> Watch(const std::string& door, float seconds) {
    std::vector<Frame> frames;
    Ref<SpriteRenderer> doorSprite(GameObject::Find(door)->GetComponent<SpriteRenderer>());
    for (float t = 0; t < seconds; t += Headless::kStep) {
      headless.Frames(1);
      Frame f{engine.sceneName(), "", sweep().Coverage(), sweep().transform().position().xy(), sweep().IsShowing()};
      if (SpriteRenderer* r = doorSprite.Get(); r && r->sprite) f.doorPicture = r->sprite->picture;
      frames.push_back(f);
    }
    return frames;
  }
};

struct Way {
  const char* door;
  const char* room;
  Vec2 veilComesFrom;  // the side of the view the light enters from
  bool swings;         // a side door, drawn swinging; the stairs light up instead
};
const Way kWays[] = {{"DoorLeft", "Kitchen", {-1, 0}, true},
                     {"DoorRight", "LivingRoom", {1, 0}, true},
                     {"Stairs", "Upstairs", {0, 1}, false}};

TEST(RoomPassageTest, ATappedDoorSwingsFullyOpenThenTheViewSweepsThenTheRoomChanges) {
  for (const Way& way : kWays) {
    SCOPED_TRACE(way.door);
    Passage h;
    h.headless.Tap(h.At(way.door));
    std::vector<Passage::Frame> frames = h.Watch(way.door, 2.0f);
    size_t firstCover = frames.size(), arrival = frames.size();
    for (size_t i = 0; i < frames.size(); ++i) {
      if (firstCover == frames.size() && frames[i].coverage > 0) firstCover = i;
      if (arrival == frames.size() && frames[i].scene == way.room) arrival = i;
    }
    ASSERT_LT(firstCover, frames.size()) << "the view never sweeps";
    ASSERT_LT(arrival, frames.size()) << "the room never changes";
    ASSERT_LT(firstCover, arrival);
    if (way.swings) {
      // Shut, a third, two thirds and wide open, in that order, all before the light comes.
      std::vector<std::string> seen;
      for (size_t i = 0; i < firstCover; ++i)
        if (seen.empty() || seen.back() != frames[i].doorPicture) seen.push_back(frames[i].doorPicture);
      std::string side = way.door == std::string("DoorLeft") ? "left" : "right";
      std::vector<std::string> want;
      for (const char* s : {"swing1", "swing2", "open"}) want.push_back("common/door_" + side + "_" + s);
      std::vector<std::string> tail(seen.end() - std::min(seen.size(), want.size()), seen.end());
      EXPECT_EQ(tail, want);
    }
    // The old room is wholly hidden when the new one loads, and never shows through before.
    EXPECT_FLOAT_EQ(frames[arrival - 1].coverage, 1.0f);
    for (size_t i = firstCover + 1; i < arrival; ++i) EXPECT_GE(frames[i].coverage, frames[i - 1].coverage) << i;
    // The light enters from the door's side of the view and travels across to the other.
    const Rect view = Camera::Main().VisibleWorld();
    Vec2 entering = frames[firstCover].veilAt - view.Center();
    EXPECT_GT(entering.x * way.veilComesFrom.x + entering.y * way.veilComesFrom.y, 0.5f);
    // Then it leaves the new room, on the far side, and hides.
    size_t gone = frames.size();
    for (size_t i = arrival; i < frames.size(); ++i)
      if (!frames[i].veilShown) {
        gone = i;
        break;
      }
    ASSERT_LT(gone, frames.size()) << "the light stays over the new room";
    Vec2 leaving = frames[gone - 1].veilAt - view.Center();
    EXPECT_LT(leaving.x * way.veilComesFrom.x + leaving.y * way.veilComesFrom.y, -0.5f);
    EXPECT_EQ(h.gc().LastRoomName(), RoomName::EntranceHall);
    EXPECT_EQ(h.gc().MostRoomChangesInOneFrame(), 1);
    EXPECT_FALSE(h.sweep().IsPlaying());
  }
}

TEST(RoomPassageTest, WhileTheViewSweepsTowardsOneDoorNoOtherDoorOpensOrLeads) {
  Passage h;
  h.headless.Tap(h.At("DoorLeft"));
  for (int i = 0; i < 120 && h.sweep().Coverage() <= 0; ++i) h.headless.Frames(1);
  ASSERT_GT(h.sweep().Coverage(), 0.0f);
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  // Another finger, on the other side door and on the front door.
  h.headless.Tap(h.At("DoorRight"), 1);
  EXPECT_FALSE(GameObject::Find("DoorRight")->GetComponent<Door>()->IsOpen());
  h.headless.Tap(h.At("FrontDoor"), 2);
  h.headless.Wait(2.0f);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().LastRoomName(), RoomName::EntranceHall);
  EXPECT_EQ(h.gc().MostRoomChangesInOneFrame(), 1);
  EXPECT_FALSE(h.gc().IsRoomChangePending());
}

TEST(RoomPassageTest, AMoffleCarriedOverAnotherDoorDuringTheSweepNeitherOpensItNorTurnsTheHouseTowardsIt) {
  // The stairs take longest to open: the finger that tapped them no longer keeps the side doors
  // shut when the light starts to sweep.
  Passage h;
  Moffle* tivra = h.M(MoffleName::Tivra);
  Vec2 at = tivra->transform().position().xy() + Vec2{0, 0.6f}, other = h.At("DoorLeft");
  h.headless.Tap(h.At("Stairs"));
  EXPECT_EQ(h.gc().ForeseenRoomName(), RoomName::Upstairs) << "the landing is got ready as the stairs light up";
  for (int i = 0; i < 90 && !h.sweep().IsPlaying(); ++i) h.headless.Frames(1);
  ASSERT_TRUE(h.sweep().IsPlaying());
  h.headless.Down(at, 1);
  for (int i = 1; i <= 6; ++i) h.headless.Move(at + (other - at) * (static_cast<float>(i) / 6), 1);
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  ASSERT_TRUE(tivra->IsBeingDragged());
  EXPECT_FALSE(GameObject::Find("DoorLeft")->GetComponent<Door>()->IsOpen());
  EXPECT_EQ(h.gc().ForeseenRoomName(), RoomName::Upstairs);
  for (int i = 0; i < 120 && h.engine.sceneName() == "EntranceHall"; ++i) h.headless.Frames(1);
  EXPECT_EQ(h.engine.sceneName(), "Upstairs");
  h.headless.Up(at, 1);
  h.headless.Wait(1.0f);
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Tivra), RoomName::Upstairs);
}

TEST(RoomPassageTest, AMoffleHeldThroughTheSweepArrivesWithTheChild) {
  Passage h;
  Moffle* zibba = h.M(MoffleName::Zibba);
  Vec2 at = zibba->transform().position().xy() + Vec2{0, 0.6f};
  h.headless.Tap(h.At("DoorLeft"));
  // A second finger takes a Moffle up as the door opens and holds it through the sweep.
  h.headless.Wait(0.2f);
  h.headless.Down(at, 1);
  h.headless.Move(at + Vec2{0.5f, 0.3f}, 1);
  h.headless.Move(at + Vec2{1.0f, 0.6f}, 1);
  ASSERT_TRUE(zibba->IsBeingDragged());
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  for (int i = 0; i < 120 && h.engine.sceneName() == "EntranceHall"; ++i) h.headless.Frames(1);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  h.headless.Wait(0.5f);
  h.headless.Up(at + Vec2{1.0f, 0.6f}, 1);
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::Kitchen);
  EXPECT_TRUE(zibba->IsShown());
  EXPECT_FALSE(h.sweep().IsPlaying());
}

TEST(RoomPassageTest, AMoffleLetGoOnAnOpenDoorGoesThroughAtOnceAndTheLightSweepsOffTheNextRoom) {
  Passage h;
  Moffle* zibba = h.M(MoffleName::Zibba);
  Vec2 from = zibba->transform().position().xy() + Vec2{0, 0.6f}, door = h.At("DoorRight");
  h.headless.Down(from);
  for (int i = 1; i <= 20; ++i) h.headless.Move(from + (door - from) * (static_cast<float>(i) / 20));
  h.headless.Wait(0.6f);
  EXPECT_EQ(h.sweep().Coverage(), 0.0f) << "a Moffle hovering over a door only opens it";
  h.headless.Up(door);
  h.headless.Frames(2);
  ASSERT_EQ(h.engine.sceneName(), "LivingRoom");
  EXPECT_TRUE(zibba->IsShown());
  EXPECT_GT(h.sweep().Coverage(), 0.5f);
  h.headless.Wait(0.6f);
  EXPECT_EQ(h.sweep().Coverage(), 0.0f);
  EXPECT_FALSE(h.sweep().IsShowing());
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::LivingRoom);
}

}  // namespace
}  // namespace moffles
