// The first playable house end to end, on the real content: scripted sessions of a child's
// fingers through the intro, the hall and the kitchen, checked on the game's state.
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/RendererSorter.h"
#include "game/rooms/Door.h"
#include "game/ui/DragMoffleIcon.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct House : GameWorld {
  House() : GameWorld(Prepare()) {}
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  void Play(const std::string& script) { headless.Run(ParseScript(script)); }
  void EnterHall() {
    headless.Wait(0.5f);
    gc().ChangeRoom(RoomName::EntranceHall);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), "EntranceHall");
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 Spot(MoffleName n) { return headless.Resolve(Json("Spot" + EnumToString(n))); }
  int Dragged() { return gc().DumpFlow()["_numberOfMoffleDragged"].get<int>() + gc().DumpFlow()["_numberOfObjectDragged"].get<int>(); }
  // Every Moffle is where the house remembers it, and shown exactly when that is this room.
  void ExpectConsistent() {
    for (int i = 0; i < kMoffleCount; ++i) {
      auto n = static_cast<MoffleName>(i);
      bool here = gc().GetPlacementOfMoffle(n) == gc().CurrentRoomName();
      EXPECT_EQ(M(n)->IsShown(), here) << EnumToString(n);
    }
    EXPECT_EQ(Dragged(), 0);
    EXPECT_EQ(engine.input().pointersDown(), 0);
  }
  // A point that catches the Moffle: just under the top of its highest collider that is on.
  Vec2 Grab(Moffle* m) {
    Vec2 at = m->transform().position().xy() + Vec2{0, 0.5f};
    for (BoxCollider2D* c : m->gameObject()->GetComponentsInChildren<BoxCollider2D>())
      if (c->enabled() && !c->isTrigger) at.y = std::max(at.y, c->WorldAABB().y + c->WorldAABB().height - 0.2f);
    return at;
  }
  std::string Layer(Moffle* m) {
    return m->transform().Find("Body/Rig/Pose/Torso")->gameObject()->GetComponent<SpriteRenderer>()->sortingLayerName();
  }
  void FloorZones(bool on) { engine.FindRoot("EntranceHall")->transform().Find("FloorZones")->gameObject()->SetActive(on); }
  // A landing zone for Moffles (a bed makes them bounce), in the air on the left of the hall,
  // clear of the front door and the stairs.
  void SpawnBed(const char* type = "Bed") {
    Spawn(std::string(R"({"name": "TestBed", "position": [-5, 2.5], "components": [
        {"type": "BoxCollider2D", "isTrigger": true, "size": [3, 1]},
        {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedBackgroundMoffle",
         "_useMoffleCollision": true, "_thisTypeOfMoffleCollision": ")") + type + "\"}]}");
  }
  // How often the Moffle starts a bounce in the next seconds.
  int BouncesDuring(Moffle* m, float seconds) {
    Animator* rig = m->transform().Find("Body/Rig")->gameObject()->GetComponent<Animator>();
    int bounces = 0;
    std::string was = rig->currentStateName();
    for (int i = 0; i < static_cast<int>(seconds / Headless::kStep); ++i) {
      headless.Frames(1);
      if (rig->currentStateName() == "Jump" && was != "Jump") ++bounces;
      was = rig->currentStateName();
    }
    return bounces;
  }
  // Hands the hall's cup to the Moffle standing on the floor.
  void HandCup(Moffle* m) {
    headless.Drag(headless.Resolve(Json("Cup")), m->transform().position().xy() + Vec2{0, 0.8f}, 0.4f);
    headless.Frames(2);
    ASSERT_NE(m->HeldObject(), nullptr);
  }
};

TEST(HouseScenarioTest, TheIntroLeadsIntoTheHallWithTheTwoMofflesThatLiveThere) {
  House h;
  EXPECT_EQ(h.engine.sceneName(), "Intro");
  h.headless.Wait(1);
  h.Play("{\"tap\": {\"component\": \"IntroTimeline\"}}\n{\"wait\": 0.5}\n");
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_TRUE(h.M(MoffleName::Tivra)->IsShown());
  EXPECT_TRUE(h.M(MoffleName::Zibba)->IsShown());
  EXPECT_FALSE(h.M(MoffleName::Dombi)->IsShown());
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, AMoffleCarriedThroughTheLeftDoorStandsAtTheArrivalPointInTheKitchen) {
  House h;
  h.EnterHall();
  Vec2 door = h.headless.Resolve(Json("DoorLeft"));
  Vec2 spot = h.Spot(MoffleName::Dombi);
  h.headless.Down(spot);
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsShown()) << "a press brings the Moffle to the finger";
  // Over the door: it opens by itself; the room does not change yet.
  int steps = 20;
  for (int i = 1; i <= steps; ++i) h.headless.Move(spot + (door - spot) * (static_cast<float>(i) / steps));
  h.headless.Wait(0.6f);
  Door* d = GameObject::Find("DoorLeft")->GetComponent<Door>();
  EXPECT_TRUE(d->IsOpen());
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  h.headless.Up(door);
  h.headless.Frames(2);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::Kitchen);
  Moffle* dombi = h.M(MoffleName::Dombi);
  EXPECT_TRUE(dombi->IsShown());
  h.headless.Wait(2);
  h.ExpectConsistent();
  // It stands on the kitchen floor on the side it came in by.
  EXPECT_GT(dombi->transform().position().x, 0) << "came through the kitchen's right side";
  EXPECT_GT(dombi->transform().position().y, -3.4f);
}

TEST(HouseScenarioTest, ATappedDoorChangesTheRoomOnlyWhenItHasOpened) {
  House h;
  h.EnterHall();
  h.Play("{\"tap\": \"DoorLeft\"}\n");
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall") << "the opening animation has not said so yet";
  EXPECT_TRUE(GameObject::Find("DoorLeft")->GetComponent<Door>()->IsOpen());
  h.headless.Wait(2);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_EQ(h.gc().LastRoomName(), RoomName::EntranceHall);
  // And back through the kitchen's door.
  h.Play("{\"tap\": \"DoorRight\"}\n{\"wait\": 2}\n");
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, AnObjectLetGoInTheAirFallsAndLandsOnceWithOneSound) {
  House h;
  h.EnterHall();
  GameObject* ball = GameObject::Find("Ball");
  ASSERT_TRUE(ball);
  Vec2 from = h.headless.Resolve(Json("Ball"));
  int before = h.gc().GetObjectSortingIndex(false);
  h.Sounds();
  h.headless.Drag(from, {-3, 3}, 0.3f);
  float y0 = ball->transform().position().y;
  h.headless.Wait(0.2f);
  float fell = y0 - ball->transform().position().y;
  EXPECT_NEAR(fell, 1.0f, 0.12f) << "5 units a second";
  h.headless.Wait(3);
  EXPECT_FALSE(ball->GetComponent<MovableObject>()->IsFalling());
  EXPECT_GT(ball->transform().position().y, -5.3f) << "the floor caught it";
  std::vector<std::string> sounds = h.Sounds();
  int landings = 0;
  for (auto& s : sounds) landings += s.rfind("drop", 0) == 0 || s.rfind("place", 0) == 0 || s.find("land") != std::string::npos;
  EXPECT_EQ(landings, 1) << "one put-down sound";
  RendererSorter* s = ball->GetComponentInChildren<RendererSorter>();
  EXPECT_GT(s->SortingOrder(), before) << "a fresh order above everything placed before";
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, AnObjectHandedToAMoffleTravelsWithItThroughTheDoor) {
  House h;
  h.EnterHall();
  Moffle* tivra = h.M(MoffleName::Tivra);
  h.headless.Wait(2);  // standing on the floor
  Vec2 cupAt = h.headless.Resolve(Json("Cup"));
  Vec2 tivraAt = tivra->transform().position().xy() + Vec2{0, 0.8f};
  h.headless.Drag(cupAt, tivraAt, 0.4f);
  h.headless.Frames(2);
  MovableObject* cup = GameObject::Find("Cup")->GetComponent<MovableObject>();
  ASSERT_EQ(cup->ThisObjectIsHoldByMoffle(), tivra);
  EXPECT_TRUE(cup->transform().IsChildOf(&tivra->transform()));
  // Carry Tivra (and the cup) through the left door, picked up by the head, away from the cup.
  Vec2 door = h.headless.Resolve(Json("DoorLeft"));
  Vec2 head = tivra->transform().position().xy();
  for (BoxCollider2D* c : tivra->gameObject()->GetComponentsInChildren<BoxCollider2D>())
    if (c->enabled() && !c->isTrigger) head.y = std::max(head.y, c->WorldAABB().y + c->WorldAABB().height - 0.2f);
  tivraAt = head;
  h.headless.Down(head);
  for (int i = 1; i <= 20; ++i) h.headless.Move(tivraAt + (door - tivraAt) * (i / 20.0f));
  h.headless.Wait(0.6f);
  h.headless.Up(door);
  h.headless.Frames(2);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_TRUE(GameObject::Find("Cup")) << "it came along";
  EXPECT_EQ(cup->ThisObjectIsHoldByMoffle(), tivra);
  h.headless.Wait(1);
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, AMoffleDroppedBackOnThePanelIsHiddenAndRememberedThere) {
  House h;
  h.EnterHall();
  Moffle* zibba = h.M(MoffleName::Zibba);
  h.headless.Wait(2);
  Vec2 at = zibba->transform().position().xy() + Vec2{0, 0.8f};
  h.Sounds();
  h.headless.Drag(at, h.Spot(MoffleName::Zibba), 0.5f);
  h.headless.Frames(2);
  EXPECT_FALSE(zibba->IsShown());
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Zibba), RoomName::None);
  EXPECT_FALSE(h.Sounds().empty()) << "the put-back sound";
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, TwoFingersDragTwoMofflesAtOnce) {
  House h;
  h.EnterHall();
  h.headless.Wait(2);
  Moffle* tivra = h.M(MoffleName::Tivra);
  Moffle* zibba = h.M(MoffleName::Zibba);
  Vec2 a = tivra->transform().position().xy() + Vec2{0, 0.8f};
  Vec2 b = zibba->transform().position().xy() + Vec2{0, 0.8f};
  PointerSystem& in = h.engine.input();
  in.PointerDown(0, h.headless.ToScreen(a));
  in.PointerDown(1, h.headless.ToScreen(b));
  h.headless.Frames(1);
  // Out to the two edges of the screen, beyond the ends of the row a Moffle may reach.
  const Vec2 left{-8.6f, a.y + 2}, right{8.6f, b.y + 2};
  for (int i = 1; i <= 20; ++i) {
    float t = i / 20.0f;
    in.PointerMove(0, h.headless.ToScreen(a + (left - a) * t));
    in.PointerMove(1, h.headless.ToScreen(b + (right - b) * t));
    h.headless.Frames(1);
  }
  EXPECT_TRUE(tivra->IsBeingDragged());
  EXPECT_TRUE(zibba->IsBeingDragged());
  EXPECT_EQ(h.gc().DumpFlow()["_numberOfMoffleDragged"], 2);
  EXPECT_FLOAT_EQ(tivra->transform().position().x, -7.5f) << "each stops at its end while its finger goes on";
  EXPECT_FLOAT_EQ(zibba->transform().position().x, 7.5f);
  for (Moffle* m : {tivra, zibba}) {
    EXPECT_GE(m->transform().position().y, -5.0f);
    EXPECT_LE(m->transform().position().y, 5.0f);
  }
  in.PointerUp(0, h.headless.ToScreen(left));
  in.PointerUp(1, h.headless.ToScreen(right));
  h.headless.Wait(2);
  EXPECT_FALSE(tivra->IsFalling());
  h.ExpectConsistent();
}

TEST(HouseScenarioTest, TenFingersOffScreenReleasesAndTapsDuringARoomChangeLeaveTheHouseWhole) {
  House h;
  h.EnterHall();
  PointerSystem& in = h.engine.input();
  // Ten fingers at once on whatever is there, dragged off the screen and lifted outside.
  for (int f = 0; f < 10; ++f) in.PointerDown(f, h.headless.ToScreen({-7.0f + 1.5f * static_cast<float>(f), -1.0f + 0.3f * static_cast<float>(f % 3)}));
  h.headless.Frames(1);
  for (int s = 1; s <= 10; ++s) {
    for (int f = 0; f < 10; ++f) in.PointerMove(f, h.headless.ToScreen({-7.0f + 1.5f * f + 0.5f * s, -1.0f + 0.6f * s}));
    h.headless.Frames(1);
  }
  for (int f = 0; f < 10; ++f) in.PointerUp(f, {-50.0f, -50.0f});
  h.headless.Wait(2);
  h.ExpectConsistent();
  // Taps on both doors and the panel while the room is changing.
  h.Play("{\"tap\": \"DoorLeft\"}\n{\"wait\": 0.3}\n");
  h.headless.Tap({-7, 0});
  h.headless.Tap(h.Spot(MoffleName::Bimmel));
  h.headless.Tap({0, -2});
  h.headless.Wait(2);
  h.ExpectConsistent();
  EXPECT_TRUE(h.gc().canClickOnDoors);
}

// ---- A Moffle let go ----------------------------------------------------------------------

TEST(MoffleTest, LetGoItFallsUntilAZoneCatchesItOrItPassesTheLowestStop) {
  struct Case {
    const char* what;
    bool zones;
    Vec2 to;
    float minY, maxY;  // where it comes to rest
    const char* layer;
  } cases[] = {
      // Nothing below: 5 units a second, and it stops on the first step below -3.3, on the
      // dragged layer still.
      {"no zone below", false, {-5.5f, 2}, -3.3f - 5 * Headless::kStep - 1e-3f, -3.3f, "MovedMoffle"},
      // Let go with its feet already in the floor zone: the floor's layer at once and no fall
      // but the one step of the frame that gives its colliders back.
      {"let go inside the floor zone", true, {-5.5f, -3.0f}, -3.0f - 5 * Headless::kStep - 1e-3f, -3.0f, "PlacedForegroundMoffle"},
      // From the air onto the floor zone, whose top is at -2.62.
      {"let go above the floor", true, {-5.5f, 1}, -2.62f - 5 * Headless::kStep - 1e-3f, -2.62f, "PlacedForegroundMoffle"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    House h;
    h.EnterHall();
    h.headless.Wait(2);
    h.FloorZones(c.zones);
    Moffle* tivra = h.M(MoffleName::Tivra);
    h.headless.Drag(h.Grab(tivra), c.to, 0.3f);
    const float y0 = tivra->transform().position().y;
    EXPECT_NEAR(y0, c.to.y, 5 * Headless::kStep + 1e-3f);
    h.headless.Frames(2);
    if (c.maxY < c.to.y - 1) {
      h.headless.Wait(0.4f);
      EXPECT_NEAR(y0 - tivra->transform().position().y, 2.0f + 2 * 5 * Headless::kStep, 0.1f) << "5 units a second";
    }
    h.headless.Wait(2.5f);
    const float y = tivra->transform().position().y;
    EXPECT_FALSE(tivra->IsFalling());
    EXPECT_GE(y, c.minY);
    EXPECT_LT(y, c.maxY + 1e-4f);
    EXPECT_NEAR(tivra->transform().position().x, c.to.x, 1e-4f) << "straight down";
    EXPECT_EQ(h.Layer(tivra), c.layer);
    h.headless.Wait(1);
    EXPECT_EQ(tivra->transform().position().y, y) << "and stays";
  }
}

// Where the finger goes, x is kept to the row a Moffle can reach; y is the finger's, within the
// screen.
TEST(MoffleTest, AFingerPastAnEndOfTheRowLeavesTheMoffleAtThatEnd) {
  struct Case {
    Vec2 finger;
    float x;
  } cases[] = {{{-8.6f, 0}, -7.5f}, {{8.6f, 1}, 7.5f}, {{7.3f, 2}, 7.3f}, {{-7.6f, -1}, -7.5f}, {{0.5f, 3}, 0.5f}};
  House h;
  h.EnterHall();
  h.headless.Wait(2);
  Moffle* zibba = h.M(MoffleName::Zibba);
  Vec2 from = h.Grab(zibba);
  h.headless.Down(from);
  for (const Case& c : cases) {
    for (int i = 1; i <= 10; ++i) h.headless.Move(from + (c.finger - from) * (i / 10.0f));
    from = c.finger;
    Vec3 p = zibba->transform().position();
    EXPECT_NEAR(p.x, c.x, 1e-4f) << c.finger.x;
    EXPECT_GE(p.y, -5.0f);
    EXPECT_LE(p.y, 5.0f);
    EXPECT_EQ(p.z, -1);
  }
  h.headless.Up(from);
}

TEST(MoffleTest, ABedBouncesAMoffleOncePerDragAndNotWhileItHoldsSomething) {
  struct Case {
    const char* what;
    const char* zone;
    bool holding;
    Vec2 to;
    int bounces;
  } cases[] = {
      {"let go above the bed", "Bed", false, {-5, 4}, 1},
      {"let go above the bed with a cup in its hands", "Bed", true, {-5, 4}, 0},
      {"let go above a Moffle zone that is no bed", "None", false, {-5, 4}, 0},
      {"let go above the floor", "Bed", false, {-6, -0.5f}, 0},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    House h;
    h.EnterHall();
    h.headless.Wait(2);
    h.SpawnBed(c.zone);
    Moffle* tivra = h.M(MoffleName::Tivra);
    if (c.holding) h.HandCup(tivra);
    h.headless.Drag(h.Grab(tivra), c.to, 0.3f);
    EXPECT_EQ(h.BouncesDuring(tivra, 2.5f), c.bounces);
    EXPECT_FALSE(tivra->IsFalling());
    // A bounce ends on its own (its jump played out): the Moffle stands on the bed again, free to
    // take things and seats.
    EXPECT_FALSE(tivra->IsCurrentlyPlacedOnObject()) << "the bounce never ended";
    EXPECT_EQ(tivra->HeldObject() != nullptr, c.holding);
    // Resting in the bed, its colliders going off and on (a close-up opened and shut) bring
    // it in again: still the same drag, no second bounce.
    h.gc().EnableAllColliders(false);
    h.headless.Frames(2);
    h.gc().EnableAllColliders(true);
    EXPECT_EQ(h.BouncesDuring(tivra, 1.5f), 0);
    if (c.bounces == 0) continue;
    // A new drag onto the bed, a new bounce.
    h.headless.Drag(h.Grab(tivra), {-5.5f, 4.2f}, 0.3f);
    EXPECT_EQ(h.BouncesDuring(tivra, 2.5f), 1);
  }
}

// The pause stops a falling Moffle where it is (the panel shows every Moffle anew when the app
// goes to the background). Unlike the plain rule "after a pause, a Moffle that has not touched
// ground since its drag began falls again", Moffle::OnApplicationPause leaves alone a Moffle
// still in a finger's hand and one that rests on furniture: a Moffle laid in a bed or on a chair
// got there by the drop and never touched a landing zone, so the plain rule would tip it out of
// bed at every return to the app. Nor does one already below the lowest stop (it would sink a
// step further at every return), nor a hidden one (in the panel).
TEST(MoffleTest, AfterAPauseOnlyAMoffleLeftInMidAirFallsOn) {
  enum class Where { Falling, Bouncing, OnAChair, InAHand, BelowTheLowestStop };
  struct Case {
    const char* what;
    Where where;
    bool fallsOn;
  } cases[] = {
      {"falling in mid-air", Where::Falling, true},
      {"bouncing on a bed", Where::Bouncing, false},
      {"put on a chair by the drop", Where::OnAChair, false},
      {"held by a finger", Where::InAHand, false},
      {"stopped below the lowest stop", Where::BelowTheLowestStop, false},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    House h;
    h.EnterHall();
    h.headless.Wait(2);
    h.FloorZones(false);
    Moffle* tivra = h.M(MoffleName::Tivra);
    Vec2 from = h.Grab(tivra);
    switch (c.where) {
      case Where::Falling:
        h.headless.Drag(from, {-6, 4}, 0.3f);
        h.headless.Wait(0.2f);
        ASSERT_TRUE(tivra->IsFalling());
        break;
      case Where::Bouncing:
        h.SpawnBed();
        h.headless.Drag(from, {-5, 4}, 0.3f);
        h.headless.Wait(2);
        break;
      case Where::OnAChair:
        h.headless.Down(from);
        for (int i = 1; i <= 10; ++i) h.headless.Move(from + (Vec2{-6, 3} - from) * (i / 10.0f));
        tivra->PlaceMoffleOnChair(MoffleDirection::Front, nullptr);  // what a chair does on the drop
        h.headless.Up({-6, 3});
        h.headless.Frames(2);
        break;
      case Where::InAHand:
        h.headless.Down(from);
        for (int i = 1; i <= 10; ++i) h.headless.Move(from + (Vec2{-6, 3} - from) * (i / 10.0f));
        break;
      case Where::BelowTheLowestStop:
        h.headless.Drag(from, {-6, -1}, 0.3f);
        h.headless.Wait(2);
        break;
    }
    const float before = tivra->transform().position().y;
    h.engine.SetPaused(true);
    h.headless.Frames(5);
    EXPECT_FALSE(tivra->IsFalling()) << "the pause stops it";
    h.engine.SetPaused(false);
    h.headless.Wait(2);
    const float after = tivra->transform().position().y;
    if (c.fallsOn) {
      EXPECT_LT(after, -3.3f) << "it went on down";
      EXPECT_FALSE(tivra->IsFalling());
    } else {
      EXPECT_NEAR(after, before, 1e-3f) << "it stays";
    }
    if (c.where == Where::InAHand) h.headless.Up({-6, 3});
  }
}

// ---- The Moffle panel's spots --------------------------------------------------------------

// A tap on a spot shows its Moffle at the finger with the pick-up sound for as long as the finger
// is down, then puts it away. Changed from the plain rule for a Moffle that stood in this room
// (its spot empty): the tap puts it into the panel for good, remembered in no room, as a drop on
// the panel does. Kept in the room's memory, as the plain rule had it, the next load or pause
// would stand it back in the room at the tap position while its spot showed it as well.
TEST(MofflePanelTest, ATapOnASpotShowsItsMoffleAtTheFingerAndPutsItAway) {
  struct Case {
    const char* what;
    MoffleName name;
    RoomName before, after;
  } cases[] = {
      {"a Moffle standing in the hall (its spot empty)", MoffleName::Tivra, RoomName::EntranceHall, RoomName::None},
      {"a Moffle in the panel", MoffleName::Dombi, RoomName::None, RoomName::None},
      {"a Moffle left in the kitchen", MoffleName::Bimmel, RoomName::Kitchen, RoomName::Kitchen},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    House h;
    h.gc().SetPlacementOfMoffleToRoom(MoffleName::Bimmel, RoomName::Kitchen);
    h.EnterHall();
    h.headless.Wait(1);
    ASSERT_EQ(h.gc().GetPlacementOfMoffle(c.name), c.before);
    Moffle* m = h.M(c.name);
    DragMoffleIcon* spot = MofflePanelController::Instance()->GetIcon(c.name);
    EXPECT_EQ(spot->isEmpty, c.before == RoomName::EntranceHall);
    h.Sounds();
    Vec2 at = h.Spot(c.name);
    h.headless.Down(at);
    h.headless.Frames(1);
    EXPECT_TRUE(m->IsShown()) << "at the finger";
    EXPECT_NEAR(m->transform().position().x, at.x, 0.01f);
    EXPECT_FALSE(spot->isEmpty);
    std::vector<std::string> heard = h.Sounds();
    EXPECT_NE(std::find(heard.begin(), heard.end(), "moffle-pick-1"), heard.end());
    h.headless.Up(at);
    h.headless.Frames(1);
    EXPECT_FALSE(m->IsShown());
    EXPECT_FALSE(spot->isEmpty) << "the spot shows it";
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(c.name), c.after);
    // The panel lays everything out anew on a pause and on the way back from the kitchen.
    h.engine.SetPaused(true);
    h.engine.SetPaused(false);
    h.headless.Frames(1);
    EXPECT_FALSE(m->IsShown());
    h.gc().ChangeRoom(RoomName::Kitchen);
    h.headless.Wait(0.5f);
    h.gc().ChangeRoom(RoomName::EntranceHall);
    h.headless.Wait(0.5f);
    EXPECT_FALSE(m->IsShown());
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(c.name), c.after);
    h.ExpectConsistent();
  }
}

// While the panel's spots are off (the paints or a close-up are open) they are grey and a finger
// on them takes no Moffle out, neither by a press nor by a drag.
TEST(MofflePanelTest, SpotsSwitchedOffRefuseAPressAndADrag) {
  House h;
  h.EnterHall();
  h.headless.Wait(2);
  MofflePanelController* panel = MofflePanelController::Instance();
  panel->EnableMoffleIcons(false);
  h.Sounds();
  for (int i = 0; i < kMoffleCount; ++i) {
    auto n = static_cast<MoffleName>(i);
    SCOPED_TRACE(EnumToString(n));
    Moffle* m = h.M(n);
    const bool shown = m->IsShown();
    const Vec3 where = m->transform().position();
    const RoomName room = h.gc().GetPlacementOfMoffle(n);
    EXPECT_EQ(panel->GetIcon(n)->GetComponent<Image>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
    Vec2 at = h.Spot(n);
    h.headless.Down(at);
    h.headless.Frames(1);
    EXPECT_EQ(m->IsShown(), shown) << "the press took nothing out";
    for (int k = 1; k <= 10; ++k) h.headless.Move(at + (Vec2{-5, 3} - at) * (k / 10.0f));
    EXPECT_FALSE(m->IsBeingDragged());
    h.headless.Up({-5, 3});
    h.headless.Wait(1);
    EXPECT_EQ(m->IsShown(), shown);
    EXPECT_EQ(m->transform().position(), where);
    EXPECT_EQ(h.gc().GetPlacementOfMoffle(n), room);
  }
  std::vector<std::string> heard = h.Sounds();
  EXPECT_EQ(std::find(heard.begin(), heard.end(), "moffle-pick-1"), heard.end()) << "no pick-up sound";
  // Switched on again, the same press takes Dombi out.
  panel->EnableMoffleIcons(true);
  EXPECT_EQ(panel->GetIcon(MoffleName::Dombi)->GetComponent<Image>()->color, Color::White());
  h.headless.Down(h.Spot(MoffleName::Dombi));
  h.headless.Frames(1);
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsShown());
  h.headless.Up(h.Spot(MoffleName::Dombi));
}

// ---- A door while something is dragged ----------------------------------------------------

TEST(HouseScenarioTest, ATapOnADoorWhileAThingIsDraggedDoesNothing) {
  House h;
  h.EnterHall();
  h.headless.Wait(1);
  Door* door = GameObject::Find("DoorLeft")->GetComponent<Door>();
  SpriteRenderer* sprite = GameObject::Find("DoorLeft")->GetComponent<SpriteRenderer>();
  Vec2 ball = h.headless.Resolve(Json("Ball"));
  Vec2 doorAt = h.headless.Resolve(Json("DoorLeft"));
  // The mouse carries the ball up into the air and holds it there while a finger taps the door:
  // a single touch, so no guard against two fingers has a say, only the drag.
  const int mouse = PointerSystem::kMousePointer;
  h.headless.Down(ball, mouse);
  for (int i = 1; i <= 10; ++i) h.headless.Move(ball + (Vec2{-5, 3} - ball) * (i / 10.0f), mouse);
  ASSERT_EQ(h.gc().DumpFlow()["_numberOfObjectDragged"], 1);
  h.gc().GetObjectSortingIndex(true);  // the counter moves on: a door opening would re-sort
  const int order = sprite->sortingOrder;
  h.headless.Tap(doorAt, 0);
  EXPECT_TRUE(h.gc().canClickOnDoors) << "only the drag keeps the door shut";
  h.headless.Wait(1.5f);
  EXPECT_FALSE(door->IsOpen());
  EXPECT_EQ(sprite->sortingOrder, order) << "not even re-sorted";
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  h.headless.Up(Vec2{-5, 3}, mouse);
  h.headless.Wait(2);
  // With nothing carried the same tap opens it.
  h.headless.Tap(doorAt, 0);
  EXPECT_TRUE(door->IsOpen());
  h.headless.Wait(2);
  EXPECT_EQ(h.engine.sceneName(), "Kitchen");
}

}  // namespace
