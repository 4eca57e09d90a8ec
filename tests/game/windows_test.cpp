// Windows, curtains and weather on small fixture rooms: how far a curtain is drawn and where that
// is remembered for every kind of curtain, the room's light and the panes it covers, the frozen
// curtains while a Moffle is dragged, the weather views and the roller blind.
#include <fstream>
#include <sstream>

#include "game/rooms/CircleWindow.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "game/rooms/Room.h"
#include "game/rooms/SquareWindow.h"
#include "game_fixture.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rendering.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// Keeps what lies between the first '[' and the last ']', so arrays nested inside the objects stay
// whole. If the file cannot be opened the text is empty and both searches give npos; a + 1 then
// wraps to 0 and the result is an empty string, not an exception.
std::string Fixture(const char* name) {
  std::ifstream in(std::string(MOFFLES_FIXTURES) + "/game/windows/" + name);
  std::stringstream s;
  s << in.rdbuf();
  std::string text = s.str();
  // The file is a list of objects; Spawn takes them without the brackets.
  size_t a = text.find('['), b = text.rfind(']');
  return text.substr(a + 1, b - a - 1);
}

// The path starts below the Room object, so a window's curtain needs its parent in it, as
// "Window/LeftCurtain", while "Quilt" hangs directly under the room. The pointer belongs to the
// spawned room: fetch it again once that room has been destroyed.
DragToChangeCurtain* Curtain(GameWorld&, const char* path) {
  return GameObject::Find("Room")->transform().Find(path)->gameObject()->GetComponent<DragToChangeCurtain>();
}

float Light(GameWorld& w) { return w.Get<Room>("Room")->CurrentLightIntensity(); }

// A finger takes a curtain at `from` and lets go at `to`.
void Pull(GameWorld& w, Vec2 from, Vec2 to) { w.headless.Drag(from, to, 0.3f); }

}  // namespace

// Follows one curtain through half, full and nearly open, and after the first pull checks three
// places that must agree: the room's light, the pane under the cloth and the house's memory.
TEST(CurtainTest, AWindowCurtainDimsItsHalfOfTheLightAndCoversItsPane) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  auto* window = w.Get<SquareWindow>("Window");
  EXPECT_NEAR(Light(w), 1.0f, 1e-5) << "both open: the day's top";
  EXPECT_TRUE(window->PaneCanBeTapped(DraggingPivotPoint::LeftSide));
  EXPECT_TRUE(window->PaneCanBeTapped(DraggingPivotPoint::RightSide));

  // The left curtain hangs from x = -2 (world y 2) with a range of 2: a finger at x = -1 draws it half.
  Pull(w, {-1.8f, 2}, {-1, 2});
  DragToChangeCurtain* left = Curtain(w, "Window/LeftCurtain");
  EXPECT_NEAR(left->Procentage(), 0.5f, 0.01f);
  // The day's top of 1.0 is a floor of 0.2 plus 0.4 for each half of the window. Half drawn, the
  // left side gives 0.5 × 0.4 = 0.2, which makes 0.8.
  EXPECT_NEAR(Light(w), 0.2f + 0.4f + 0.2f, 0.01f) << "the left share is halved";
  EXPECT_FALSE(window->PaneCanBeTapped(DraggingPivotPoint::LeftSide)) << "0.5 > 0.1";
  EXPECT_TRUE(window->PaneCanBeTapped(DraggingPivotPoint::RightSide));
  EXPECT_NEAR(w.gc().GetCurtainValue(DraggingPivotPoint::LeftSide), 0.5f, 0.01f);
  EXPECT_NEAR(w.gc().GetLightValue(), Light(w), 1e-5);

  // Drawn all the way and back to a crack: the pane is free again at 0.1 and below.
  Pull(w, {-1.2f, 2}, {0.3f, 2});
  // The finger let go 2.3 units from the hinge with a range of 2, which would be 1.15; the value
  // stops at 1. The left share is then gone and 0.2 + 0.4 remains.
  EXPECT_NEAR(left->Procentage(), 1.0f, 1e-5);
  EXPECT_NEAR(Light(w), 0.6f, 1e-5);
  // Let go 0.15 from the hinge: 0.15 / 2 = 0.075, under the limit of 0.1 at which the pane takes
  // taps again.
  Pull(w, {-0.5f, 2}, {-1.85f, 2});
  EXPECT_LE(left->Procentage(), 0.1f);
  EXPECT_TRUE(window->PaneCanBeTapped(DraggingPivotPoint::LeftSide));
}

TEST(CurtainTest, TheLeftCurtainIsMirroredAndAQuiltIsNot) {
  GameWorld w;
  // The memory has to be filled before Spawn, because the curtains take their starting position
  // from it and no drag follows in this test.
  w.gc().SetCurtainValue(DraggingPivotPoint::LeftSide, 0.5f);
  w.gc().SetQuiltValue(TypeOfCurtain::LeftBedQuilt, 0.5f);
  w.Spawn(Fixture("house_windows.json"));
  auto scaleOf = [](const char* name) { return GameObject::Find(name)->transform().localScale().x; };
  EXPECT_NEAR(scaleOf("LeftCurtain"), -0.6f, 1e-5);  // 0.2 + 0.5 × 0.8, mirrored
  EXPECT_NEAR(scaleOf("Quilt"), 0.6f, 1e-5);
  EXPECT_NEAR(scaleOf("RightCurtain"), 0.2f, 1e-5);  // open
}

TEST(CurtainTest, EveryKindOfCurtainIsRememberedInItsOwnPlaceAtTheEndOfADrag) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  // The bunk curtain hangs from x = 6 with a range of 4: 2 units left of its pivot is half,
  // right of the pivot is nothing.
  Pull(w, {5.8f, -1}, {4, -1});
  EXPECT_NEAR(w.gc().GetBedCurtainValue(TypeOfCurtain::BottomBed, DraggingPivotPoint::RightSide), 0.5f, 0.01f);
  // The two bunks share a side but not a value: the bed is part of what the memory is looked up
  // by, so drawing the lower curtain must leave the upper one at 0.
  EXPECT_EQ(w.gc().GetBedCurtainValue(TypeOfCurtain::TopBed, DraggingPivotPoint::RightSide), 0.0f);
  Pull(w, {4.6f, -1}, {7, -1});
  EXPECT_EQ(Curtain(w, "BunkCurtain")->Procentage(), 0.0f);
  EXPECT_EQ(w.gc().GetBedCurtainValue(TypeOfCurtain::BottomBed, DraggingPivotPoint::RightSide), 0.0f);

  Pull(w, {-5.8f, -3}, {-4.5f, -3});
  // The quilt hangs from x = -6 with a range of 2, so a finger at -4.5 has pulled it 1.5 / 2 =
  // 0.75.
  EXPECT_NEAR(w.gc().GetQuiltValue(TypeOfCurtain::LeftBedQuilt), 0.75f, 0.01f);
  EXPECT_EQ(w.gc().GetQuiltValue(TypeOfCurtain::RightBedQuilt), 0.0f);

  // The shower curtain starts drawn (the house remembers 1) and is pulled back open.
  DragToChangeCurtain* shower = Curtain(w, "ShowerCurtain");
  EXPECT_EQ(shower->Procentage(), 1.0f);
  Pull(w, {-0.5f, -3}, {-2.5f, -3});
  EXPECT_EQ(w.gc().showerCurtainValue, 0.0f);
  EXPECT_EQ(w.gc().GetCurtainValue(DraggingPivotPoint::LeftSide), 0.0f) << "window curtains untouched";

  // What moved stays moved: a room built again from the memory shows the same.
  float quilt = Curtain(w, "Quilt")->Procentage();
  GameObject::Find("Room")->SetActive(false);
  // The old room is switched off, destroyed and given a frame before the next Spawn, so that
  // lookups by name, such as the one in Curtain, meet the new room. Its quilt value was copied out
  // beforehand, since the component goes with the room.
  w.engine.Destroy(GameObject::Find("Room"));
  w.headless.Frames(1);
  w.Spawn(Fixture("house_windows.json"));
  EXPECT_NEAR(Curtain(w, "Quilt")->Procentage(), quilt, 1e-6);
  EXPECT_EQ(Curtain(w, "ShowerCurtain")->Procentage(), 0.0f);
}

TEST(CurtainTest, AQuiltReportsBeingPulledUpPastNinetyFivePercent) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  std::vector<bool> full;
  // The flag tells which side of the 95 percent mark the quilt is on. The test looks at the last
  // report and not at their number, so it does not depend on how often a move reports.
  Curtain(w, "Quilt")->draggedToFullEvent.Add(nullptr, [&](bool f) { full.push_back(f); });
  w.headless.Down({-5.8f, -3});
  w.headless.Move({-5, -3});
  w.headless.Move({-4.08f, -3});  // 0.96
  // An assertion rather than an expectation, because back() on an empty vector is undefined.
  ASSERT_FALSE(full.empty());
  EXPECT_TRUE(full.back());
  w.headless.Move({-4.2f, -3});  // 0.9
  EXPECT_FALSE(full.back());
  w.headless.Up({-4.2f, -3});
}

TEST(CurtainTest, CurtainsAndQuiltsStayPutWhileAMoffleIsDragged) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  // Called to empty the list of sounds played so far, so that the comparison below sees what the
  // drag itself caused.
  w.Sounds();
  w.gc().SetMoffleToBeingDragged(true);
  Pull(w, {1.8f, 2}, {1, 2});
  EXPECT_EQ(Curtain(w, "Window/RightCurtain")->Procentage(), 0.0f) << "a window curtain ignores the drag";
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"tab_in"})) << "its sound still plays";
  EXPECT_NEAR(Light(w), 1.0f, 1e-5);
  Pull(w, {-5.8f, -3}, {-4.5f, -3});
  EXPECT_EQ(Curtain(w, "Quilt")->Procentage(), 0.0f) << "a quilt cannot be touched at all";
  w.gc().SetMoffleToBeingDragged(false);
  // The same gesture as the ignored one, now with no Moffle held: 1 unit from the hinge at x = 2
  // over a range of 2 gives 0.5, so the drag itself was good and the flag alone stopped it.
  Pull(w, {1.8f, 2}, {1, 2});
  EXPECT_NEAR(Curtain(w, "Window/RightCurtain")->Procentage(), 0.5f, 0.01f);
}

TEST(CurtainTest, ACurtainLetGoAfterAMoffleWasTakenUpIsRememberedWhereItShows) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  w.headless.Down({1.8f, 2});
  for (float x : {1.6f, 1.3f, 1.0f}) w.headless.Move({x, 2});
  w.gc().SetMoffleToBeingDragged(true);  // another finger picks up a Moffle
  // At 0.5 the finger is 1.5 units from the hinge, which would mean 0.75. The curtain has to stay
  // at the 0.5 it had when the Moffle was taken up, and letting go must store that value and not
  // the finger's.
  w.headless.Move({0.5f, 2});
  w.headless.Up({0.5f, 2});
  w.gc().SetMoffleToBeingDragged(false);
  DragToChangeCurtain* right = Curtain(w, "Window/RightCurtain");
  EXPECT_NEAR(right->Procentage(), 0.5f, 0.01f);
  EXPECT_EQ(w.gc().GetCurtainValue(DraggingPivotPoint::RightSide), right->Procentage());
}

TEST(WeatherTest, APaneTapTurnsTheHouseToTheNextWeatherWithItsLightAndSound) {
  GameWorld w;
  // Weather and curtain are set before Spawn so the window starts with them; the closed right
  // curtain makes the left pane the one that can be tapped.
  w.gc().SetWeatherTypeOfCurrentRoom(WeatherTypes::Sunny);
  w.gc().SetCurtainValue(DraggingPivotPoint::RightSide, 1);
  w.Spawn(Fixture("house_windows.json"));
  auto* window = w.Get<SquareWindow>("Window");
  auto* view = GameObject::Find("View")->GetComponent<TexturedSurface>();
  EXPECT_EQ(view->offset.y, 0.0f) << "the sunny row";
  // A quarter of the picture's height is one weather's row, and offset.y picks the row: 0 for
  // sunny, 0.75 for day. Half the width is shown at a time, which leaves room to scroll sideways.
  EXPECT_EQ(view->tiling, (Vec2{0.5f, 0.25f}));
  EXPECT_FALSE(window->PaneCanBeTapped(DraggingPivotPoint::RightSide));
  w.Sounds();
  w.headless.Tap({-0.65f, 2});
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Day);
  // Sunny is followed by Day at index 0, so the order of weathers wraps round.
  EXPECT_EQ(window->CurrentWeatherIndex(), 0);
  EXPECT_EQ(view->offset.y, 0.75f);
  EXPECT_NEAR(Light(w), 0.6f, 1e-5) << "day top 1.0, the right curtain closed";
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"click"}));
  AudioSource* ambience = GameObject::Find("Window")->GetComponent<AudioSource>();
  EXPECT_TRUE(ambience->isPlaying());
  EXPECT_TRUE(ambience->loop());
  w.headless.Tap({-0.65f, 2});
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Night);
  // The floor of 0.2 is the same at night. What is left of the top, 0.4 - 0.2, is split into two
  // shares of 0.1, and with the right one covered the light is 0.2 + 0.1.
  EXPECT_NEAR(Light(w), 0.3f, 1e-5) << "night top 0.4, share 0.1";
  // The covered pane takes no tap.
  w.headless.Tap({0.65f, 2});
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Night);
}

TEST(WeatherTest, TheViewScrollsAndStartsAgainAWholeTileBack) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  auto* window = w.Get<SquareWindow>("Window");
  // The starting offset is read and not taken to be 0; the checks below measure from it.
  float x0 = window->CurrentOffset().x;
  w.headless.Wait(1);
  EXPECT_NEAR(window->CurrentOffset().x - x0, 0.1f, 0.01f);
  // By now about 10.5 seconds have passed at 0.1 a second, so without a wrap the offset would
  // stand about 1.05 beyond the start. Scrolling must leave y on the row of the current weather.
  w.headless.Wait(9.5f);
  EXPECT_LE(window->CurrentOffset().x, 0.796f);
  EXPECT_LT(window->CurrentOffset().x, x0 + 0.5f) << "it went round";
  EXPECT_EQ(window->CurrentOffset().y, 0.75f);
}

TEST(RollerBlindTest, TheBlindDownDarkensTheRoomAndHidesThePane) {
  GameWorld w;
  w.gc().SetWeatherTypeOfCurrentRoom(WeatherTypes::Cloudy);
  w.Spawn(Fixture("circle_window.json"));
  auto* window = w.Get<CircleWindow>("CircleWindow");
  EXPECT_TRUE(window->IsRollerBlindOpen());
  EXPECT_NEAR(Light(w), 0.7f, 1e-5);
  EXPECT_TRUE(window->PaneCanBeTapped());

  w.Sounds();
  w.headless.Tap({-4, 2.4f});  // the rolled-up blind
  EXPECT_FALSE(window->IsRollerBlindOpen());
  EXPECT_FALSE(w.gc().GetRollerBlindValue(RoomName::Bathroom));
  EXPECT_TRUE(w.gc().GetRollerBlindValue(RoomName::EntranceHall));
  EXPECT_NEAR(Light(w), 0.2f, 1e-5);
  EXPECT_FALSE(window->PaneCanBeTapped());
  EXPECT_FALSE(GameObject::Find("BlindUp")->GetComponent<SpriteRenderer>()->shown());
  EXPECT_TRUE(GameObject::Find("BlindDown")->GetComponent<SpriteRenderer>()->shown());
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"tab_click"}));
  // The same point is tapped twice with different results. Here the lowered blind lies over the
  // pane and takes the press; with the blind rolled up, the second tap reaches the pane and turns
  // Cloudy to Sunny.
  w.headless.Tap({-4, 1});  // on the pulled-down blind, over the pane
  EXPECT_TRUE(window->IsRollerBlindOpen()) << "the press rolled it up; the pane did not change the weather";
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Cloudy);
  EXPECT_NEAR(Light(w), 0.7f, 1e-5);

  w.headless.Tap({-4, 1});
  EXPECT_EQ(w.gc().GetWeatherTypeOfCurrentRoom(), WeatherTypes::Sunny);
  EXPECT_NEAR(Light(w), 0.9f, 1e-5);
}

TEST(RollerBlindTest, ARoomLeftWithItsBlindDownIsDarkOnTheNextVisit) {
  GameWorld w;
  w.gc().SetRollerBlindValue(RoomName::Bathroom, false);
  w.Spawn(Fixture("circle_window.json"));
  EXPECT_FALSE(w.Get<CircleWindow>("CircleWindow")->IsRollerBlindOpen());
  EXPECT_NEAR(Light(w), 0.2f, 1e-5) << "whichever of room and window started last";
  // The house's stored light has to be dark as well, not just the room's own value.
  EXPECT_NEAR(w.gc().GetLightValue(), 0.2f, 1e-5);
}

TEST(RollerBlindTest, TheHousesColliderSwitchKeepsTheBlindsSidesApart) {
  GameWorld w;
  w.Spawn(Fixture("circle_window.json"));
  auto* window = w.Get<CircleWindow>("CircleWindow");
  auto collider = [](const char* n) { return GameObject::Find(n)->GetComponent<BoxCollider2D>()->enabled(); };
  w.gc().EnableAllColliders(false);
  EXPECT_FALSE(window->PaneCanBeTapped());
  EXPECT_FALSE(collider("BlindUp"));
  EXPECT_FALSE(collider("BlindDown"));
  // Switching colliders back on must restore the side that matches the blind's state, not both.
  // The lowered side lies over the pane, so leaving it on while the blind is up would put it in
  // the way of taps on the weather.
  w.gc().EnableAllColliders(true);
  EXPECT_TRUE(window->PaneCanBeTapped());
  EXPECT_TRUE(collider("BlindUp"));
  EXPECT_FALSE(collider("BlindDown")) << "the blind is up";
}

TEST(CurtainTest, ATapSwaysTheClothWithItsSoundAndDrawsNothing) {
  GameWorld w;
  w.Spawn(Fixture("house_windows.json"));
  w.Sounds();
  // The tap is 0.1 from the hinge, which as a drag would draw the curtain by 0.05. It has to count
  // as a touch, leaving the value at 0.
  w.headless.Tap({1.9f, 2});
  // The sway scales the cloth, a child of the curtain, while the curtain's own scale carries how
  // far it is drawn. That is why the parent can stay at 0.2 while the child moves.
  Transform* cloth = GameObject::Find("RightCurtain")->transform().GetChild(0);
  w.headless.Frames(5);
  EXPECT_NE(cloth->localScale().x, 1.0f) << "the cloth sways";
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"tab_in"}));
  EXPECT_EQ(Curtain(w, "Window/RightCurtain")->Procentage(), 0.0f);
  EXPECT_NEAR(GameObject::Find("RightCurtain")->transform().localScale().x, 0.2f, 1e-6);
  w.headless.Wait(1);
  EXPECT_EQ(cloth->localScale().x, 1.0f) << "and comes to rest";
}
