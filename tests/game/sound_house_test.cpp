// The house stays sound under any hands, on the real content: a thing is one thing across any
// number of visits, nothing of the house is in the intro, one room change at a time whatever the
// fingers, a thing dropped on a door stays a thing, and lamps keep out of the paints and close-ups.
// Each session is checked on the game's own state dump.
#include <algorithm>

#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/rooms/Door.h"
#include "game/rooms/Lamp.h"
#include "game/ui/GUIController.h"
#include "game/ui/MofflePanelController.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct Hall : moffles::test::HouseInTheHall {
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 Body(MoffleName n) {
    return M(n)->gameObject()->transform().Find("Body")->gameObject()->GetComponent<Collider2D>()->WorldAABB().Center();
  }
  Json Flow() { return gc().DumpFlow(); }
  // Zibba carried through the left door into the kitchen, and the child back in the hall alone:
  // where she stands in the kitchen.
  Vec3 LeaveZibbaInTheKitchen() {
    Vec2 door = At("DoorLeft"), from = Body(MoffleName::Zibba);
    headless.Down(from);
    for (int i = 1; i <= 20; ++i) headless.Move(from + (door - from) * (static_cast<float>(i) / 20));
    headless.Wait(0.6f);
    headless.Up(door);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "Kitchen");
    Vec3 stood = M(MoffleName::Zibba)->transform().position();
    Walk("DoorRight", "EntranceHall");
    return stood;
  }
  // Only the current room's holder shows, and none outside the house.
  void ExpectOnlyCurrentHolderShown() {
    bool inHouse = engine.sceneName() != "Intro";
    for (int r = 0; r < kHouseRoomCount; ++r) {
      auto room = static_cast<RoomName>(r);
      EXPECT_EQ(gc().ContentOfRoom(room)->activeSelf(), inHouse && room == gc().CurrentRoomName())
          << EnumToString(room) << " in scene " << engine.sceneName();
    }
  }
};

TEST(SoundHouseTest, ACupHandedToZibbaAndTakenBackStaysOneCupOverThreeVisits) {
  Hall h;
  for (int round = 1; round <= 3; ++round) {
    SCOPED_TRACE("round " + std::to_string(round));
    h.headless.Drag(h.At("Cup"), h.Body(MoffleName::Zibba), 0.4f);
    h.headless.Wait(0.3f);
    ASSERT_NE(h.M(MoffleName::Zibba)->HeldObject(), nullptr) << "Zibba took the cup";
    // Out of her hand onto the floor: from now on it lives in the hall's holder.
    Vec2 inHand = h.M(MoffleName::Zibba)->HeldObject()->GetComponent<BoxCollider2D>()->WorldAABB().Center();
    h.headless.Drag(inHand, {-1.0f + round, -2.4f}, 0.4f);
    h.headless.Wait(1.0f);
    ASSERT_EQ(h.M(MoffleName::Zibba)->HeldObject(), nullptr);
    h.Walk("DoorLeft", "Kitchen");
    h.Walk("DoorRight", "EntranceHall");
    Json dump = h.Dump();
    std::vector<Json> cups = h.Named(dump, "Cup");
    ASSERT_EQ(cups.size(), 1u) << "the hall's scene made its cup again";
    EXPECT_TRUE(cups[0]["active"].get<bool>());
    EXPECT_EQ(cups[0]["path"], "GameController/EntranceHall/Cup") << "it lives in the hall's holder";
    EXPECT_EQ(h.Flow()["thingsThatLeftTheirScene"].size(), 1u);
  }
}

TEST(SoundHouseTest, NothingOfTheHouseShowsOrCanBeTouchedInTheIntro) {
  Hall h;
  // The cup taken out of Zibba's hand lives in the hall's holder.
  h.headless.Drag(h.At("Cup"), h.Body(MoffleName::Zibba), 0.4f);
  h.headless.Wait(0.3f);
  Vec2 inHand = h.M(MoffleName::Zibba)->HeldObject()->GetComponent<BoxCollider2D>()->WorldAABB().Center();
  h.headless.Drag(inHand, {0.5f, 1.0f}, 0.3f);  // let go high, over the front door
  h.headless.Wait(1.5f);
  h.ExpectOnlyCurrentHolderShown();
  GameObject* cup = GameObject::Find("Cup");
  ASSERT_NE(cup, nullptr);
  Vec3 before = cup->transform().position();
  h.headless.Tap(h.At("FrontDoor"));
  h.headless.Wait(1.0f);  // a moment on the garden, and the fade out into it
  ASSERT_EQ(h.engine.sceneName(), "Intro");
  h.ExpectOnlyCurrentHolderShown();
  EXPECT_EQ(GameObject::Find("Cup"), nullptr) << "no house thing is active in the intro";
  // A drag where the cup stood moves nothing of the house.
  h.headless.Drag(before.xy(), {before.x, -4.9f}, 0.3f);
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.Flow()["_numberOfObjectDragged"], 0);
  EXPECT_EQ(cup->transform().position(), before);
  // Back in the hall the cup stands where it was left, once.
  h.gc().ChangeRoom(RoomName::EntranceHall);
  h.headless.Wait(0.5f);
  h.ExpectOnlyCurrentHolderShown();
  EXPECT_EQ(h.Named(h.Dump(), "Cup").size(), 1u);
  EXPECT_EQ(GameObject::Find("Cup"), cup);
}

TEST(SoundHouseTest, DraggedThingsAndMofflesStayWithinReach) {
  // Fingers slid to the corners of the picture and beyond: whatever is let go there can be
  // touched again (inside the walls, above the floor's lowest line, not under the panel).
  struct Case {
    Vec2 to;
  };
  const Case cases[] = {{{-12, -8}}, {{12, -8}}, {{0, -8}}, {{0, 9}}, {{-12, 9}}, {{3, -4.8f}}};
  for (const Case& c : cases) {
    Hall h;
    SCOPED_TRACE(testing::Message() << "to (" << c.to.x << ", " << c.to.y << ")");
    h.headless.Drag(h.At("Ball"), c.to, 0.3f);
    h.headless.Drag(h.Body(MoffleName::Tivra), c.to, 0.3f);
    h.headless.Wait(3.0f);
    Vec3 ball = GameObject::Find("Ball")->transform().position();
    Vec3 tivra = h.M(MoffleName::Tivra)->transform().position();
    EXPECT_LE(std::abs(ball.x), 7.5f);
    EXPECT_LE(std::abs(tivra.x), 7.5f);
    EXPECT_GE(tivra.y, -3.4f) << "a Moffle stands no lower than where a fall stops";
    EXPECT_LE(tivra.y, 3.5f);
    Rect panel;
    ASSERT_TRUE(h.gc().PanelBandInWorld(panel));
    bool overPanel = ball.x > panel.x && ball.x < panel.x + panel.width;
    if (overPanel) {
      EXPECT_GT(ball.y, panel.y + panel.height) << "the ball lies under the panel";
    }
    EXPECT_GE(ball.y, -4.7f);
  }
}

// ---- Doors -----------------------------------------------------------------------------------

TEST(SoundHouseTest, ThreeFingersOnWallAndBothDoorsChangeTheRoomAtMostOnce) {
  // Fingers down together and lifted together, with and without a frame between (a quick tap
  // can arrive whole within one frame, before any guard has looked).
  for (bool sameFrame : {false, true}) {
    Hall h;
    SCOPED_TRACE(sameFrame ? "down and up in one frame" : "down, a frame, up");
    PointerSystem& in = h.engine.input();
    Vec2 wall{0.5f, 3.5f}, left = h.At("DoorLeft"), right = h.At("DoorRight");
    const Vec2 at[] = {wall, left, right};
    for (int f = 0; f < 3; ++f) in.PointerDown(f, h.headless.ToScreen(at[f]));
    if (!sameFrame) h.headless.Frames(1);
    for (int f = 0; f < 3; ++f) in.PointerUp(f, h.headless.ToScreen(at[f]));
    h.headless.Frames(1);
    if (sameFrame) {
      // No guard could look between: both doors took their taps and swing open together.
      EXPECT_TRUE(GameObject::Find("DoorLeft")->GetComponent<Door>()->IsOpen());
      EXPECT_TRUE(GameObject::Find("DoorRight")->GetComponent<Door>()->IsOpen());
    }
    h.headless.Wait(2.0f);
    EXPECT_LE(h.gc().MostRoomChangesInOneFrame(), 1);
    std::string scene = h.engine.sceneName();
    EXPECT_EQ(scene, EnumToString(h.gc().CurrentRoomName())) << "the loaded room is the remembered one";
    if (scene != "EntranceHall") {
      EXPECT_EQ(h.gc().LastRoomName(), RoomName::EntranceHall);
    }
    h.ExpectOnlyCurrentHolderShown();
  }
}

TEST(SoundHouseTest, AFingerHeldOnOneDoorKeepsEveryOtherDoorShutUntilHalfASecondAfterItLeaves) {
  struct Case {
    const char* held;
    const char* tapped;
    const char* room;  // where the tapped door leads
  };
  const Case cases[] = {
      {"DoorRight", "DoorLeft", "Kitchen"},
      {"DoorLeft", "DoorRight", "LivingRoom"},
      {"Stairs", "DoorLeft", "Kitchen"},
      {"DoorLeft", "Stairs", "Upstairs"},
      {"FrontDoor", "DoorRight", "LivingRoom"},
  };
  for (const Case& c : cases) {
    Hall h;
    SCOPED_TRACE(std::string(c.held) + " held, " + c.tapped + " tapped");
    Vec2 held = h.At(c.held), tapped = h.At(c.tapped);
    // Not finger 1: a second finger of id 1 switches the side doors off by another rule of the
    // Moffles', which would hide whether the doors' own guard holds.
    constexpr int kOther = 3;
    h.headless.Down(held, 0);
    h.headless.Wait(1.0f);  // far longer than the guard's half second: it must be renewed
    h.headless.Tap(tapped, kOther);
    h.headless.Wait(0.2f);
    EXPECT_EQ(h.engine.sceneName(), "EntranceHall") << "the other door opened under a held finger";
    // The finger slides off its door onto bare wall (no tap of its own) and rests there.
    Vec2 wall{0.5f, 3.6f};
    for (int i = 1; i <= 5; ++i) h.headless.Move(held + (wall - held) * (i / 5.0f), 0);
    h.headless.Wait(0.2f);
    h.headless.Tap(tapped, kOther);  // within half a second of the finger leaving
    h.headless.Up(wall, 0);
    h.headless.Wait(1.5f);
    EXPECT_EQ(h.engine.sceneName(), "EntranceHall") << "the other door opened too soon after the finger left";
    h.headless.Tap(tapped, kOther);
    h.headless.Wait(1.5f);
    EXPECT_EQ(h.engine.sceneName(), c.room) << "the door comes back once the finger has gone";
  }
}

TEST(SoundHouseTest, TwoFingersOnThingsRefuseDoorTapsForHalfASecond) {
  Hall h;
  // Two fingers resting on two things (the ball and the duck), then a third taps a door.
  h.headless.Down(h.At("Ball"), 0);
  h.headless.Down(h.At("ToyDuck"), 2);
  h.headless.Frames(2);
  EXPECT_FALSE(h.gc().canClickOnDoors);
  h.headless.Tap(h.At("DoorLeft"), 1);
  h.headless.Up(h.At("Ball"), 0);
  h.headless.Up(h.At("ToyDuck"), 2);
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_TRUE(h.gc().canClickOnDoors) << "taps come back half a second after";
}

TEST(SoundHouseTest, ABallDroppedOnAnOpeningDoorSendsNoMoffleThrough) {
  // Dombi (dragged last by default, though he sits in the panel) and Zibba (dragged last, in the
  // room) stay where they are.
  for (bool zibbaDraggedFirst : {false, true}) {
    Hall h;
    SCOPED_TRACE(zibbaDraggedFirst ? "Zibba dragged last" : "nobody dragged yet");
    if (zibbaDraggedFirst) {
      h.headless.Drag(h.Body(MoffleName::Zibba), {4.5f, -2.0f}, 0.3f);
      h.headless.Wait(1.0f);
    }
    Vec2 door = h.At("DoorLeft");
    h.headless.Tap(door);
    h.headless.Drag(h.At("Ball"), door, 0.1f);
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::None);
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::EntranceHall);
    h.headless.Wait(1.5f);
    // The tap still takes the child through; nobody else came along.
    EXPECT_EQ(h.engine.sceneName(), "Kitchen");
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::None);
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::EntranceHall);
    EXPECT_FALSE(h.M(MoffleName::Dombi)->IsShown());
    EXPECT_FALSE(h.M(MoffleName::Zibba)->IsShown());
  }
}

TEST(SoundHouseTest, ACarriedMoffleStillGoesThroughTheDoor) {
  Hall h;
  Vec2 door = h.At("DoorLeft"), from = h.Body(MoffleName::Zibba);
  h.headless.Down(from);
  for (int i = 1; i <= 20; ++i) h.headless.Move(from + (door - from) * (static_cast<float>(i) / 20));
  h.headless.Wait(0.6f);
  h.headless.Up(door);
  h.headless.Frames(2);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::Kitchen);
  EXPECT_TRUE(h.M(MoffleName::Zibba)->IsShown());
}

TEST(SoundHouseTest, EachDoorSoundPlaysAtItsOwnPitchBetweenPointEightAndOnePointTwo) {
  Hall h;
  std::vector<float> pitches;
  for (int i = 0; i < 6; ++i) {
    h.gc().ChangeRoom(RoomName::EntranceHall);
    h.headless.Wait(0.5f);
    h.headless.Tap(h.At("DoorLeft"));
    h.headless.Wait(0.15f);  // the open sound's frame has passed
    AudioSource* a = GameObject::Find("DoorLeft")->GetComponent<AudioSource>();
    ASSERT_NE(a, nullptr);
    EXPECT_TRUE(a->isPlaying());
    pitches.push_back(a->pitch());
    h.headless.Wait(1.5f);
  }
  for (float p : pitches) {
    EXPECT_GE(p, 0.8f);
    EXPECT_LE(p, 1.2f);
  }
  EXPECT_GT(*std::max_element(pitches.begin(), pitches.end()) - *std::min_element(pitches.begin(), pitches.end()), 0.01f)
      << "the pitch changes from one opening to the next";
}

// ---- Lamps -----------------------------------------------------------------------------------

TEST(SoundHouseTest, LampsIgnoreTapsInThePaintsAndBehindACloseUp) {
  Hall h;
  Lamp* lamp = GameObject::Find("StandLamp")->GetComponent<Lamp>();
  Vec2 at = h.At("StandLamp");
  h.headless.Tap(at);
  ASSERT_TRUE(lamp->IsTurnedOn()) << "a tap switches it in the plain room";
  // The paints: the lamps are faded out with the rest of the room's things.
  h.headless.Tap(h.At("GameController/GameGUI/ChangeButton"));
  h.headless.Wait(1.2f);
  ASSERT_TRUE(GUIController::Instance()->InChangeBackgroundMode());
  h.headless.Tap(at);
  EXPECT_TRUE(lamp->IsTurnedOn());
  EXPECT_TRUE(h.gc().GetLampTurnedOn(LampName::StandLamp));
  h.headless.Tap(h.At("GameController/GameGUI/ChangeButton"));
  h.headless.Wait(1.2f);
  // A close-up (the picture frame's): the lamp is out of play until it closes.
  ObjectWithActivity* frame = GameObject::Find("PictureFrame")->GetComponent<ObjectWithActivity>();
  h.headless.Tap(h.At("PictureFrame"));
  h.headless.Wait(0.4f);
  h.headless.Tap(h.At("EntranceHall/PictureFrame/PopUp"));
  h.headless.Wait(0.6f);
  ASSERT_TRUE(frame->ActivityCloseUp()->activeSelf());
  EXPECT_FALSE(GameObject::Find("StandLamp")->GetComponent<BoxCollider2D>()->enabled());
  h.gc().HideActivity();
  h.headless.Wait(0.6f);
  h.headless.Tap(at);
  EXPECT_FALSE(lamp->IsTurnedOn()) << "back in play once the close-up is closed";
}

}  // namespace

namespace {

TEST(SoundHouseTest, AThingFallingWhenThePaintsComeOutWaitsForTheFloorAndLandsOnIt) {
  Hall h;
  h.headless.Drag(h.At("Ball"), {0.0f, 1.0f}, 0.3f);
  h.headless.Tap(h.At("GameController/GameGUI/ChangeButton"));
  h.headless.Wait(1.5f);
  ASSERT_TRUE(GUIController::Instance()->InChangeBackgroundMode());
  float hanging = GameObject::Find("Ball")->transform().position().y;
  EXPECT_GT(hanging, -2.0f) << "it fell on through the switched-off floor";
  h.headless.Tap(h.At("GameController/GameGUI/ChangeButton"));
  h.headless.Wait(2.5f);
  Vec3 ball = GameObject::Find("Ball")->transform().position();
  Rect panel;
  ASSERT_TRUE(h.gc().PanelBandInWorld(panel));
  EXPECT_GT(ball.y, panel.y + panel.height) << "it came to rest under the panel";
  EXPECT_FALSE(GameObject::Find("Ball")->GetComponent<MovableObject>()->IsFalling());
}

TEST(SoundHouseTest, ATapOnTheSpotOfAMoffleLeftInAnotherRoomLeavesItWhereItStoodThere) {
  Hall h;
  Vec3 stood = h.LeaveZibbaInTheKitchen();
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  // Her spot shows her; a tap (no drag) lets her peek out and go back.
  h.headless.Tap(h.At("SpotZibba"));
  h.headless.Wait(0.3f);
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::Kitchen);
  EXPECT_FALSE(h.M(MoffleName::Zibba)->IsShown());
  h.Walk("DoorLeft", "Kitchen");
  EXPECT_TRUE(h.M(MoffleName::Zibba)->IsShown());
  EXPECT_EQ(h.M(MoffleName::Zibba)->transform().position(), stood) << "she stands at the spot's tap, under the panel";
}

// The same press held while the front door takes the child out to the intro: the spot never hears
// its finger lifted, and Zibba must still stand where she stood in the kitchen.
TEST(SoundHouseTest, APressOnTheSpotOfAMoffleInAnotherRoomHeldThroughTheFrontDoorLeavesItWhereItStood) {
  Hall h;
  Vec3 stood = h.LeaveZibbaInTheKitchen();
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  h.headless.Tap(h.At("FrontDoor"));
  Vec2 spot = h.At("SpotZibba");
  h.headless.Down(spot, 1);
  h.headless.Wait(2.0f);
  ASSERT_EQ(h.engine.sceneName(), "Intro");
  h.headless.Up(spot, 1);
  h.headless.Wait(0.3f);
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::Kitchen);
  EXPECT_EQ(h.M(MoffleName::Zibba)->transform().position(), stood);
}

}  // namespace

