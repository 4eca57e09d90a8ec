// Windows, curtains and weather in the real house: scripted fingers on the curtains, panes and
// blinds of the rooms, checked on the game's state as a child would see it (the room's light, the
// curtains' scale, the view's row, the ambience that sounds).
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/rooms/CircleWindow.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "game/rooms/Room.h"
#include "game/rooms/SquareWindow.h"
#include "game/ui/MofflePanelController.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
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
  void Visit(RoomName room) {
    gc().ChangeRoom(room);
    headless.Wait(0.3f);
    ASSERT_EQ(engine.sceneName(), EnumToString(room));
  }
  void EnterHall() {
    headless.Wait(0.5f);
    Visit(RoomName::EntranceHall);
  }
  float Light() { return gc().CurrentRoomObject()->CurrentLightIntensity(); }
  DragToChangeCurtain* Curtain(const char* side) {
    return GameObject::Find(side)->GetComponent<DragToChangeCurtain>();
  }
  // A point of the room by its object's path from the room's root ("Window/RightCurtain/Cloth").
  Vec2 At(const std::string& path) { return headless.Resolve(Json(engine.sceneName() + "/" + path)); }
  // The window's own centre, where both curtains meet when drawn.
  Vec2 WindowMiddle() { return GameObject::Find("Window")->transform().position().xy(); }
  // The weather the room's window shows, and the ambience its source plays.
  int ShownWeather() {
    if (auto* s = Get<SquareWindow>("Window")) return s->CurrentWeatherIndex();
    if (auto* c = Get<CircleWindow>("CircleWindow")) return c->CurrentWeatherIndex();
    return -1;
  }
  AudioSource* Ambience() {
    GameObject* w = GameObject::Find("Window");
    if (!w) w = GameObject::Find("CircleWindow");
    return w ? w->GetComponent<AudioSource>() : nullptr;
  }
  Vec2 Pane() {
    return GameObject::Find("LeftPane") ? At("Window/LeftPane") : At("CircleWindow");
  }
};

const char* kWeatherClips[] = {"weather/day", "weather/night", "weather/cloudy", "weather/sunny"};

}  // namespace

TEST(WindowScenarioTest, OneDrawnCurtainAndTheNightSetTheKitchensLight) {
  House h;
  h.EnterHall();
  h.Visit(RoomName::Kitchen);
  EXPECT_NEAR(h.Light(), 1.0f, 1e-5) << "a day with both curtains open";
  // The right curtain is drawn all the way across by a finger.
  h.headless.Drag(h.At("Window/RightCurtain/Cloth"), h.WindowMiddle() - Vec2{0.3f, 0}, 0.4f);
  EXPECT_EQ(h.Curtain("RightCurtain")->Procentage(), 1.0f);
  EXPECT_NEAR(h.Light(), 0.6f, 1e-5);
  EXPECT_NEAR(h.gc().GetLightValue(), 0.6f, 1e-5) << "remembered for the kitchen";
  EXPECT_EQ(h.gc().GetCurtainValue(DraggingPivotPoint::RightSide), 1.0f);
  // The pane behind it takes no tap; the uncovered one turns the house to night.
  h.headless.Tap(h.At("Window/RightPane"));
  EXPECT_EQ(h.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Day) << "refused under a drawn curtain";
  h.headless.Tap(h.At("Window/LeftPane"));
  EXPECT_EQ(h.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Night);
  EXPECT_NEAR(h.Light(), 0.3f, 1e-5) << "night's top 0.4, half its share behind the curtain";
  // Back in the kitchen after a visit to the hall, it is as it was left.
  h.Visit(RoomName::EntranceHall);
  h.Visit(RoomName::Kitchen);
  EXPECT_EQ(h.Curtain("RightCurtain")->Procentage(), 1.0f);
  EXPECT_NEAR(h.Light(), 0.3f, 1e-5);
  EXPECT_EQ(h.ShownWeather(), static_cast<int>(WeatherTypes::Night));
}

TEST(WindowScenarioTest, ALeftCurtainIsTheMirrorOfTheRightAndCoversItsPanePastATenth) {
  House h;
  h.EnterHall();
  h.Visit(RoomName::LivingRoom);
  DragToChangeCurtain* left = h.Curtain("LeftCurtain");
  DragToChangeCurtain* right = h.Curtain("RightCurtain");
  EXPECT_NEAR(left->transform().localScale().x, -right->transform().localScale().x, 1e-6);
  EXPECT_LT(left->transform().localScale().x, 0) << "drawn mirrored";
  // A little pull, then half way.
  float pivot = left->transform().position().x;
  h.headless.Drag(h.At("Window/LeftCurtain/Cloth"), {pivot + 0.55f * 1.8f, h.WindowMiddle().y}, 0.3f);
  EXPECT_NEAR(left->Procentage(), 0.55f, 0.02f);
  EXPECT_NEAR(left->transform().localScale().x, -(0.28f + left->Procentage() * 0.72f), 1e-5);
  auto* window = h.Get<SquareWindow>("Window");
  EXPECT_FALSE(window->PaneCanBeTapped(DraggingPivotPoint::LeftSide));
  int before = h.ShownWeather();
  h.headless.Tap(h.At("Window/LeftPane"));
  EXPECT_EQ(h.ShownWeather(), before) << "the curtain covers the pane";
  // Pushed back to a crack (at most 0.1): the pane is free again.
  h.headless.Drag(h.At("Window/LeftCurtain/Cloth"), {pivot + 0.1f, h.WindowMiddle().y}, 0.3f);
  EXPECT_LE(left->Procentage(), 0.1f);
  EXPECT_TRUE(window->PaneCanBeTapped(DraggingPivotPoint::LeftSide));
  h.headless.Tap(h.At("Window/LeftPane"));
  EXPECT_EQ(h.ShownWeather(), (before + 1) % 4);
}

TEST(WindowScenarioTest, TheHallsBlindDownDarkensItAndIsRememberedAfterAVisit) {
  House h;
  h.EnterHall();
  auto* window = h.Get<CircleWindow>("CircleWindow");
  EXPECT_TRUE(window->IsRollerBlindOpen());
  h.Sounds();
  h.headless.Tap(h.At("RollerBlindUp"));
  EXPECT_FALSE(window->IsRollerBlindOpen());
  EXPECT_NEAR(h.Light(), 0.2f, 1e-5) << "the room's minimum";
  std::vector<std::string> sounds = h.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "window/blind-roll"), 1);
  // A tap on the middle of the window meets the pulled-down blind, not the pane: the blind rolls
  // up and the weather stays.
  EXPECT_FALSE(window->PaneCanBeTapped());
  h.headless.Tap(h.At("CircleWindow"));
  EXPECT_TRUE(window->IsRollerBlindOpen());
  EXPECT_EQ(h.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Day);
  h.headless.Tap(h.At("RollerBlindUp"));
  h.headless.Wait(0.5f);
  h.Sounds();
  h.Visit(RoomName::Kitchen);
  h.Visit(RoomName::EntranceHall);
  window = h.Get<CircleWindow>("CircleWindow");
  EXPECT_FALSE(window->IsRollerBlindOpen());
  EXPECT_NEAR(h.Light(), 0.2f, 1e-5);
  EXPECT_TRUE(GameObject::Find("RollerBlindDown")->GetComponent<SpriteRenderer>()->shown());
  EXPECT_FALSE(GameObject::Find("RollerBlindUp")->GetComponent<SpriteRenderer>()->shown());
  sounds = h.Sounds();
  EXPECT_EQ(std::count(sounds.begin(), sounds.end(), "window/blind-roll"), 0)
      << "a blind as it was left makes no sound on arrival";
  h.headless.Tap(h.At("RollerBlindDown"));
  EXPECT_NEAR(h.Light(), 1.0f, 1e-5);
}

TEST(WindowScenarioTest, CurtainsStayPutWhileAMoffleIsCarriedByAnotherFinger) {
  House h;
  h.EnterHall();
  h.Visit(RoomName::Bedroom);
  DragToChangeCurtain* right = h.Curtain("RightCurtain");
  Vec2 spot = h.headless.Resolve(Json("SpotDombi"));
  PointerSystem& in = h.engine.input();
  in.PointerDown(0, h.headless.ToScreen(spot));
  h.headless.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.PointerMove(0, h.headless.ToScreen(spot + Vec2{0, 0.3f * i}));
    h.headless.Frames(1);
  }
  ASSERT_TRUE(h.gc().IsOneOrMoreMoffleBeingDragged());
  h.Sounds();
  Vec2 from = h.At("Window/RightCurtain/Cloth"), to = h.WindowMiddle();
  in.PointerDown(1, h.headless.ToScreen(from));
  h.headless.Frames(1);
  for (int i = 1; i <= 10; ++i) {
    in.PointerMove(1, h.headless.ToScreen(from + (to - from) * (i / 10.0f)));
    h.headless.Frames(1);
  }
  in.PointerUp(1, h.headless.ToScreen(to));
  h.headless.Frames(1);
  EXPECT_EQ(right->Procentage(), 0.0f);
  EXPECT_NEAR(h.Light(), 1.0f, 1e-5);
  std::vector<std::string> sounds = h.Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "window/curtain-swish"), sounds.end())
      << "the curtain still answers the finger with its sound";
  in.PointerUp(0, h.headless.ToScreen(spot + Vec2{0, 3}));
  h.headless.Wait(2);
  EXPECT_FALSE(h.gc().IsOneOrMoreMoffleBeingDragged());
  h.headless.Drag(h.At("Window/RightCurtain/Cloth"), h.WindowMiddle(), 0.3f);
  EXPECT_EQ(right->Procentage(), 1.0f) << "free again once the Moffle is down";
}

TEST(WindowScenarioTest, TheWeatherIsOneForTheWholeHouseWithItsAmbienceInEveryRoom) {
  House h;
  h.EnterHall();
  for (int w = 0; w < 4; ++w) {
    // Set in the hall, seen and heard in every room; each room's ambience stops when it is left.
    ASSERT_EQ(h.ShownWeather(), w);
    for (RoomName room : {RoomName::Kitchen, RoomName::LivingRoom, RoomName::Bathroom, RoomName::Upstairs,
                          RoomName::Bedroom, RoomName::EntranceHall}) {
      h.Visit(room);
      h.headless.Wait(2);  // what the doors and the arrival said has died away
      EXPECT_EQ(h.ShownWeather(), w) << EnumToString(room);
      AudioSource* a = h.Ambience();
      ASSERT_TRUE(a) << EnumToString(room);
      EXPECT_TRUE(a->isPlaying()) << EnumToString(room);
      EXPECT_EQ(a->clip()->name, kWeatherClips[w]) << EnumToString(room);
      EXPECT_EQ(h.engine.audio().voicesInUse(), 1) << "only this room's ambience, in " << EnumToString(room);
    }
    h.headless.Tap(h.Pane());
    EXPECT_EQ(static_cast<int>(h.gc().GetWeatherTypeOfCurrentRoom()), (w + 1) % 4);
  }
}
