// The game controller: room flow, drag counters, sorting indices, sounds and the world memory.
#include "game_fixture.h"

#include "platform/AudioSource.h"

using namespace moffles;
using moffles::test::GameWorld;

// The current room is already the hall while the scene shown is still the intro, so the scene name
// and the controller's current room are two separate things until the first room change.
TEST(GameControllerTest, StartShowsTheIntroWithoutTouchingTheRooms) {
  GameWorld w;
  EXPECT_EQ(w.engine.sceneName(), "Intro");
  EXPECT_EQ(w.gc().CurrentRoomName(), RoomName::EntranceHall);
  EXPECT_EQ(w.gc().LastRoomName(), RoomName::None);
  EXPECT_FALSE(GameObject::Find("Canvas")) << "the interface is off outside the house";
}

// The pair (current, last) starts as (EntranceHall, None), becomes (EntranceHall, EntranceHall) on
// entering from the intro, then (Kitchen, EntranceHall). Going to the intro loads its scene but
// leaves the kitchen as the current room.
TEST(GameControllerTest, ChangingRoomsShiftsCurrentIntoLastAndShowsOnlyTheCurrentHolder) {
  GameWorld w;
  w.gc().ChangeRoom(RoomName::EntranceHall);
  w.headless.Frames(1);
  EXPECT_EQ(w.engine.sceneName(), "EntranceHall");
  EXPECT_EQ(w.gc().LastRoomName(), RoomName::EntranceHall) << "entering from the intro";
  EXPECT_TRUE(GameObject::Find("Canvas"));
  EXPECT_TRUE(GameObject::Find("EntranceHallContent"));
  w.gc().ChangeRoom(RoomName::Kitchen);
  w.headless.Frames(1);
  EXPECT_EQ(w.gc().CurrentRoomName(), RoomName::Kitchen);
  EXPECT_EQ(w.gc().LastRoomName(), RoomName::EntranceHall);
  EXPECT_FALSE(GameObject::Find("EntranceHallContent"));
  EXPECT_TRUE(GameObject::Find("KitchenContent"));
  // Out to the intro: the rooms stay, the interface goes.
  w.gc().ChangeRoom(RoomName::Intro);
  w.headless.Frames(1);
  EXPECT_EQ(w.engine.sceneName(), "Intro");
  EXPECT_EQ(w.gc().CurrentRoomName(), RoomName::Kitchen);
  EXPECT_FALSE(GameObject::Find("Canvas"));
}

// Current and last are the same room here, so a change that showed the new holder first and then
// hid the old one would leave the kitchen hidden.
TEST(GameControllerTest, ChangingToTheCurrentRoomReloadsItAndKeepsItsHolderShown) {
  GameWorld w;
  w.gc().ChangeRoom(RoomName::Kitchen);
  w.headless.Frames(1);
  w.gc().ChangeRoom(RoomName::Kitchen);
  w.headless.Frames(1);
  EXPECT_EQ(w.gc().LastRoomName(), RoomName::Kitchen);
  EXPECT_TRUE(GameObject::Find("KitchenContent"));
}

// The drags are counted, not flagged: the calls take the count through 1, 2, 1 and 0. Each call
// raises the event with whether the count is above zero, so the first release still reports true.
TEST(GameControllerTest, DragCountsRaiseTheirEventOnEveryChange) {
  GameWorld w;
  std::vector<bool> seen;
  struct Holder : Object {} owner;
  w.gc().draggingMoffleEvent.Add(&owner, [&](bool d) { seen.push_back(d); });
  w.gc().SetMoffleToBeingDragged(true);
  w.gc().SetMoffleToBeingDragged(true);
  w.gc().SetMoffleToBeingDragged(false);
  EXPECT_TRUE(w.gc().IsOneOrMoreMoffleBeingDragged());
  w.gc().SetMoffleToBeingDragged(false);
  EXPECT_EQ(seen, (std::vector<bool>{true, true, true, false}));
  EXPECT_FALSE(w.gc().IsOneOrMoreMoffleBeingDragged());
}

// Passing true raises the index first and then returns it, so after seven calls a plain read gives
// 7 and the next true gives 8. Passing false only reads.
TEST(GameControllerTest, SortingIndicesOnlyGrow) {
  GameWorld w;
  for (int i = 0; i < 7; ++i) w.gc().GetObjectSortingIndex(true);
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 7);
  EXPECT_EQ(w.gc().GetObjectSortingIndex(true), 8);
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 8);
  // An update only lifts an index: 3 is below 8 and is ignored, as 5 is below 12 for the Moffles'
  // own index.
  w.gc().UpdateObjectSortingIndex(3);
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 8);
  w.gc().UpdateMoffleSortingIndex(12);
  w.gc().UpdateMoffleSortingIndex(5);
  EXPECT_EQ(w.gc().GetPlacedMoffleSortingIndex(), 12);
}

// The point (960, 540) is the middle of a 1920 by 1080 screen and lands on the world's origin. The
// depth of 7 passed in has no effect on the result.
TEST(GameControllerTest, ScreenPointsBecomeWorldPointsAtDepthMinusOne) {
  GameWorld w;
  Vec3 p = w.gc().ConvertScreenToWorldCoordinate({960, 540, 7});
  EXPECT_NEAR(p.x, 0, 1e-4);
  EXPECT_NEAR(p.y, 0, 1e-4);
  EXPECT_EQ(p.z, -1);
}

TEST(GameControllerTest, PlacementOnFurniturePlaysAtARandomPitchThatStays) {
  GameWorld w;
  AudioSource* src = w.gc().GetComponent<AudioSource>();
  // One draw could fall inside the range by luck, so the pitch is checked over twenty.
  for (int i = 0; i < 20; ++i) {
    w.gc().PlayPlaceMoffleOnInteractibeObjectSound();
    EXPECT_GE(src->pitch(), 0.8f);
    EXPECT_LE(src->pitch(), 1.2f);
    EXPECT_TRUE(src->isPlaying());
  }
  float pitch = src->pitch();
  w.gc().PlayRandomPlaceObjectSound();
  EXPECT_EQ(src->pitch(), pitch);
  // Empties the list of started clips, so that the check below sees only the two panel sounds.
  // Dombi starts in no room, so neither call changes its placement.
  w.Sounds();
  w.gc().SetPlacementOfMoffleToNone(MoffleName::Dombi);
  w.gc().SetPlacementOfMoffleToNone(MoffleName::Dombi);
  EXPECT_EQ(w.Sounds(), (std::vector<std::string>{"panel", "panel"})) << "always, also when already in the panel";
}

TEST(GameControllerTest, ASecondControllerDestroysItselfAndKeepsTheMemory) {
  GameWorld w;
  w.gc().SetLampTurnedOn(LampName::KitchenLamp, true);
  GameController* first = &w.gc();
  w.engine.LoadScene("Init");
  w.headless.Frames(2);
  EXPECT_EQ(GameController::Instance(), first);
  EXPECT_TRUE(w.gc().GetLampTurnedOn(LampName::KitchenLamp));
  // The instance check alone would pass with a second controller still alive beside the first, so
  // the objects are counted too.
  int controllers = 0;
  for (GameObject* go : w.engine.AllObjects())
    if (go && go->GetComponent<GameController>()) ++controllers;
  EXPECT_EQ(controllers, 1);
}

// ---- World memory ----

TEST(WorldMemoryTest, FreshRunInitialValues) {
  GameWorld w;
  GameController& g = w.gc();
  EXPECT_EQ(g.GetPlacementOfMoffle(MoffleName::Dombi), RoomName::None);
  EXPECT_EQ(g.GetPlacementOfMoffle(MoffleName::Bimmel), RoomName::None);
  EXPECT_EQ(g.GetPlacementOfMoffle(MoffleName::Tivra), RoomName::EntranceHall);
  EXPECT_EQ(g.GetPlacementOfMoffle(MoffleName::Zibba), RoomName::EntranceHall);
  EXPECT_TRUE(g.GetBathRoomCondition(ShowerConditions::BathTubPlugedIn));
  EXPECT_FALSE(g.GetBathRoomCondition(ShowerConditions::WaterInBathTub));
  EXPECT_TRUE(g.GetRollerBlindValue(RoomName::EntranceHall));
  EXPECT_TRUE(g.GetRollerBlindValue(RoomName::Bathroom));
  // The yellow record lies on the turntable, and so not in its slot as well; the others are racked.
  EXPECT_FALSE(g.GetVinylRecordOnHolder(MoffleColor::Yellow));
  EXPECT_TRUE(g.GetVinylRecordOnHolder(MoffleColor::Red));
  EXPECT_TRUE(g.hasTurnTableAVinylOnIt);
  EXPECT_EQ(g.colorOfVinylOnTurnTable, MoffleColor::Yellow);
  // The getters for the current room answer for the hall although the intro is showing, because
  // the hall is the current room from the start.
  EXPECT_EQ(g.GetPictureIDForCurrentRoom(), 0);  // the hall
  EXPECT_EQ(g.GetLightValue(), 1.0f);
  EXPECT_EQ(g.GetWeatherTypeOfCurrentRoom(), WeatherTypes::Day);
}

// The values lie in one flat list of six rooms by two sides, at row * 2 + side: the bathroom is
// row 3 and right is 1, which gives 7. The setter and getter take the row from the current room,
// so the room must change before either is called.
TEST(WorldMemoryTest, CurtainsAreKeptPerRoomAndSide) {
  GameWorld w;
  GameController& g = w.gc();
  g.ChangeRoom(RoomName::Bathroom);
  w.headless.Frames(1);
  g.SetCurtainValue(DraggingPivotPoint::RightSide, 0.5f);
  Json mem = g.DumpWorldMemory();
  EXPECT_EQ(mem["_squareWindowCurtainValues"][7], 0.5) << "right side of row 3";
  for (int i = 0; i < 12; ++i) {
    if (i == 7) continue;
    EXPECT_EQ(mem["_squareWindowCurtainValues"][static_cast<size_t>(i)], 0.0) << i;
  }
  g.ChangeRoom(RoomName::Kitchen);
  w.headless.Frames(1);
  // The kitchen's right side is entry 3, which the bathroom's value at 7 must not reach.
  EXPECT_EQ(g.GetCurtainValue(DraggingPivotPoint::RightSide), 0.0f);
}

// The list holds left and right of the top bed, then left and right of the bottom bed. Bottom left
// is therefore entry 2 and top right entry 1. No room change is needed to set them.
TEST(WorldMemoryTest, BedCurtainsOfTheBottomBedUseTheUpperPair) {
  GameWorld w;
  GameController& g = w.gc();
  // Quarters are exact in binary, so the stored floats equal the doubles in the dump without a
  // tolerance.
  g.SetBedCurtainValue(TypeOfCurtain::BottomBed, DraggingPivotPoint::LeftSide, 0.25f);
  g.SetBedCurtainValue(TypeOfCurtain::TopBed, DraggingPivotPoint::RightSide, 0.75f);
  Json mem = g.DumpWorldMemory();
  EXPECT_EQ(mem["_bedCurtainsValues"], Json::array({0.0, 0.75, 0.25, 0.0}));
}

TEST(WorldMemoryTest, ColourGridRowsComeFromTheSceneListFourAtATime) {
  GameWorld w;  // the fixture's selectedColors are i % 6
  GameController& g = w.gc();
  // A row's first entry is Top, its second Middle and its last Floor. Kitchen Top is entry 4, and
  // 4 % 6 = 4 is Purple; bedroom Floor is entry 23, and 23 % 6 = 5 is Orange.
  Json grid = g.DumpWorldMemory()["_allChangeColorObjectsInARoom"];
  ASSERT_EQ(grid.size(), 6u);
  // Row 1 (kitchen) holds entries 4..7 and row 5 (bedroom) 20..23.
  EXPECT_EQ(grid[1]["Top"], "Purple");
  EXPECT_EQ(grid[1]["Floor"], "Green");
  EXPECT_EQ(grid[5]["Top"], "Blue");
  EXPECT_EQ(grid[5]["Floor"], "Orange");
  g.ChangeRoom(RoomName::Kitchen);
  w.headless.Frames(1);
  // The colour goes to the current room's row, so the kitchen has to be entered first.
  g.ChangeColorOnBackgroundOfType(BackgroundType::Middle, MoffleColor::Orange);
  EXPECT_EQ(g.GetColorOfBackgroundType(BackgroundType::Middle), Index(MoffleColor::Orange));
  // The hall's Middle is entry 1, and 1 % 6 = 1 is Green, its starting colour.
  EXPECT_EQ(g.DumpWorldMemory()["_allChangeColorObjectsInARoom"][0]["Middle"], "Green") << "the hall is untouched";
}
