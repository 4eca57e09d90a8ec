// The first playable house end to end, on the real content: scripted sessions of a child's
// fingers through the intro, the hall and the kitchen, checked on the game's state.
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/RendererSorter.h"
#include "game/rooms/Door.h"
#include "game/ui/MofflePanelController.h"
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
  for (int i = 1; i <= 20; ++i) {
    float t = i / 20.0f;
    in.PointerMove(0, h.headless.ToScreen(a + Vec2{-2, 2} * t));
    in.PointerMove(1, h.headless.ToScreen(b + Vec2{2, 2} * t));
    h.headless.Frames(1);
  }
  EXPECT_TRUE(tivra->IsBeingDragged());
  EXPECT_TRUE(zibba->IsBeingDragged());
  EXPECT_EQ(h.gc().DumpFlow()["_numberOfMoffleDragged"], 2);
  EXPECT_NEAR(tivra->transform().position().x, std::clamp(a.x - 2, -7.5f, 7.5f), 0.05f);
  EXPECT_NEAR(zibba->transform().position().x, std::clamp(b.x + 2, -7.5f, 7.5f), 0.05f);
  in.PointerUp(0, h.headless.ToScreen(a + Vec2{-2, 2}));
  in.PointerUp(1, h.headless.ToScreen(b + Vec2{2, 2}));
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

}  // namespace
