// The whole house on the real content: a walk through every room by its doors and stairs, out of
// the front door and back in, and the lamps remembered across visits.
#include <map>
#include <set>

#include "game/characters/Moffle.h"
#include "game/rooms/ChangeColorObject.h"
#include "game/rooms/Door.h"
#include "game/rooms/Lamp.h"
#include "game/rooms/OutsideDoor.h"
#include "game/rooms/Room.h"
#include "game/ui/DragMoffleIcon.h"
#include "game/ui/FrameWithPicture.h"
#include "game/ui/MofflePanelController.h"
#include "game_fixture.h"
#include "platform/Canvas.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

using Placement = Room::RoomPlacement;
using Way = MovingDirectionThroughDoor;

// The helpers stop a test only partly: an ASSERT inside a void helper returns from that helper,
// and the test goes on unless it asks HasFatalFailure. GoTo moves through the controller,
// WalkThrough by a tap on a door.
struct House : GameWorld {
  // Prepare runs as the argument of the base constructor, so the recipe loader is installed before
  // GameWorld starts on the content. It is static because no House exists yet at that point.
  House() : GameWorld(Prepare()) {
    // Moffles stay in the panel, so no one stands between a finger and a door or a lamp.
    for (int i = 0; i < kMoffleCount; ++i) gc().SetPlacementOfMoffleToNone(static_cast<MoffleName>(i));
  }
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  void GoTo(RoomName room) {
    gc().ChangeRoom(room);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), EnumToString(room));
  }
  // Takes at most one T from an object, and only from objects that are active together with their
  // parents. The list is a snapshot of raw pointers, so the tests ask for a new one after a change
  // of room.
  template <class T>
  std::vector<T*> All() {
    std::vector<T*> out;
    for (GameObject* go : engine.AllObjects())
      if (go && go->activeInHierarchy())
        if (T* c = go->GetComponent<T>()) out.push_back(c);
    return out;
  }
  // Taps are aimed at this point, so the collider's box comes first: it may sit away from the
  // object's own position. Without a collider the position has to do.
  static Vec2 Centre(Component* c) {
    if (auto* col = c->gameObject()->GetComponent<Collider2D>()) return col->WorldAABB().Center();
    return c->transform().position().xy();
  }
  // Taps the door that leads to `to` and waits for the room to change.
  void WalkThrough(RoomName to, Way expected) {
    // Kept as a copy: the loop below compares it with the engine's current name to notice the
    // change.
    std::string from = engine.sceneName();
    Door* door = nullptr;
    for (Door* d : All<Door>())
      if (d->GoesToRoom() == to) door = d;
    ASSERT_NE(door, nullptr) << from << " has no door to " << EnumToString(to);
    // A wrong direction is reported but does not stop the walk, while a missing door does, since
    // there would be nothing to tap.
    EXPECT_EQ(door->Direction(), expected) << from << " → " << EnumToString(to);
    headless.Tap(Centre(door));
    // Steps one frame at a time and stops as soon as the scene changes. After 240 frames it gives
    // up, so a door that does not open ends in the failed check below and not in an endless loop.
    for (int i = 0; i < 240 && engine.sceneName() == from; ++i) headless.Frames(1);
    ASSERT_EQ(engine.sceneName(), EnumToString(to)) << "the door of " << from << " did not lead there";
    headless.Wait(1.1f);  // door taps come back after the change
  }
};

struct RoomShape {
  RoomName room;
  Placement placement;
};

// Two rows of three rooms, each listed from left to right: kitchen, hall and living room, then
// bathroom, landing and bedroom. A room's placement tells on which sides it has a neighbour.
const RoomShape kRooms[] = {
    {RoomName::Kitchen, Placement::ToTheLeft},   {RoomName::EntranceHall, Placement::InTheMiddel},
    {RoomName::LivingRoom, Placement::ToTheRight}, {RoomName::Bathroom, Placement::ToTheLeft},
    {RoomName::Upstairs, Placement::InTheMiddel},  {RoomName::Bedroom, Placement::ToTheRight},
};

TEST(HouseWalkTest, EveryRoomIsReachedByItsDoorsAndTheStairsAndTheFrontDoorLeadsOutAndBack) {
  House h;
  h.GoTo(RoomName::EntranceHall);
  // Each step starts where the one before it ended, so the order cannot be shuffled. The hall is
  // the hub of the first row and the landing of the second; the last step goes down to the hall,
  // where the front door is looked for next.
  const std::pair<RoomName, Way> walk[] = {
      {RoomName::Kitchen, Way::Left},      {RoomName::EntranceHall, Way::Right}, {RoomName::LivingRoom, Way::Right},
      {RoomName::EntranceHall, Way::Left}, {RoomName::Upstairs, Way::Up},        {RoomName::Bathroom, Way::Left},
      {RoomName::Upstairs, Way::Right},    {RoomName::Bedroom, Way::Right},      {RoomName::Upstairs, Way::Left},
      {RoomName::EntranceHall, Way::Down},
  };
  for (auto [to, way] : walk) {
    // Read before the walk, because afterwards the controller names the new room. It must then
    // turn up as the last room.
    RoomName from = h.gc().CurrentRoomName();
    h.WalkThrough(to, way);
    // A fatal failure in WalkThrough leaves only that helper. Going on from the wrong room would
    // make each later step fail as well.
    if (HasFatalFailure()) return;
    EXPECT_EQ(h.gc().CurrentRoomName(), to);
    EXPECT_EQ(h.gc().LastRoomName(), from);
  }
  // Out of the front door to the house seen from outside, and in again.
  auto fronts = h.All<OutsideDoor>();
  ASSERT_EQ(fronts.size(), 1u);
  h.headless.Tap(House::Centre(fronts[0]));
  // The same bounded wait as in WalkThrough, written out here because this is an OutsideDoor and
  // its target is the intro scene, not a room.
  for (int i = 0; i < 240 && h.engine.sceneName() != "Intro"; ++i) h.headless.Frames(1);
  ASSERT_EQ(h.engine.sceneName(), "Intro");
  h.headless.Wait(0.5f);
  // Two commands, one JSON object to a line: tap the object that carries the IntroTimeline, then
  // wait half a second for the hall.
  h.headless.Run(ParseScript("{\"tap\": {\"component\": \"IntroTimeline\"}}\n{\"wait\": 0.5}\n"));
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
}

// The interface is off in the intro and comes on with the hall: its pictures are foreseen with
// the hall's, so the hall's first frame does not make them one by one.
TEST(HouseWalkTest, TheIntroForeseesTheHallWithTheInterfaceThatComesOnThere) {
  House h;
  h.headless.Frames(2);
  ASSERT_EQ(h.engine.sceneName(), "Intro");
  // A reference into the engine, so it is read here, before the script below moves on to the hall.
  const Engine::Foresight& f = h.engine.foresight();
  EXPECT_EQ(f.scene, "EntranceHall");
  const GameObject* gui = nullptr;
  // A Ref can be empty, hence the null check before the Canvas is looked for. The object found is
  // kept, so that the same one can be checked again in the hall.
  for (const Ref<GameObject>& r : f.alsoShown)
    if (const GameObject* go = r.Get(); go && go->GetComponent<Canvas>()) gui = go;
  ASSERT_NE(gui, nullptr);
  // Foreseen while still switched off. After the change the same object must be active along with
  // its parents, so it has to live on from one scene to the other.
  EXPECT_FALSE(gui->activeSelf());
  h.headless.Run(ParseScript("{\"tap\": {\"component\": \"IntroTimeline\"}}\n{\"wait\": 0.5}\n"));
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_TRUE(gui->activeInHierarchy());
}

TEST(HouseWalkTest, EachRoomHasItsPlacementAndDoorsOnlyWhereTheRowContinues) {
  House h;
  for (const RoomShape& r : kRooms) {
    SCOPED_TRACE(EnumToString(r.room));
    h.GoTo(r.room);
    auto rooms = h.All<Room>();
    ASSERT_EQ(rooms.size(), 1u);
    EXPECT_EQ(rooms[0]->NameOfThisRoom(), r.room);
    EXPECT_EQ(rooms[0]->Placement(), r.placement);
    // A set holds each way once, so the counts below are 0 or 1 and ask only whether there is a
    // door that way.
    std::set<Way> ways;
    for (Door* d : h.All<Door>()) {
      ways.insert(d->Direction());
      float x = House::Centre(d).x;
      if (d->Direction() == Way::Left) {
        EXPECT_LT(x, 0) << "a door to the left stands on the left";
      } else if (d->Direction() == Way::Right) {
        EXPECT_GT(x, 0) << "a door to the right stands on the right";
      }
    }
    // The kitchen stands at the left end, so it has 0 ways left and 1 way right. The hall stands
    // in the middle and has both, and also the stairs up.
    EXPECT_EQ(ways.count(Way::Left), r.placement != Placement::ToTheLeft ? 1u : 0u);
    EXPECT_EQ(ways.count(Way::Right), r.placement != Placement::ToTheRight ? 1u : 0u);
    bool middle = r.placement == Placement::InTheMiddel;
    // Both middle rooms have stairs, but in opposite directions, so placement alone does not
    // decide and the room is asked for too.
    EXPECT_EQ(ways.count(Way::Up), middle && r.room == RoomName::EntranceHall ? 1u : 0u);
    EXPECT_EQ(ways.count(Way::Down), middle && r.room == RoomName::Upstairs ? 1u : 0u);
  }
}

TEST(HouseWalkTest, EveryLampOfTheHouseIsSomewhereOnceAndStaysAsItWasLeft) {
  House h;
  std::map<LampName, RoomName> where;
  std::map<LampName, bool> atFirst;
  for (const RoomShape& r : kRooms) {
    h.GoTo(r.room);
    for (Lamp* lamp : h.All<Lamp>()) {
      // emplace reports false when the name is already in the map, so a lamp met twice is caught
      // whether it is in the same room or in another.
      EXPECT_TRUE(where.emplace(lamp->Name(), r.room).second) << EnumToString(lamp->Name()) << " twice";
      // Taken before the tap, as the state to compare with. Lamp and controller must agree both
      // before and after the switch: the controller's copy is the one that outlasts the room.
      bool was = lamp->IsTurnedOn();
      atFirst[lamp->Name()] = was;
      EXPECT_EQ(was, h.gc().GetLampTurnedOn(lamp->Name()));
      h.headless.Tap(House::Centre(lamp));
      h.headless.Wait(0.3f);
      EXPECT_NE(lamp->IsTurnedOn(), was) << EnumToString(lamp->Name()) << " did not switch";
      EXPECT_EQ(h.gc().GetLampTurnedOn(lamp->Name()), lamp->IsTurnedOn());
    }
  }
  // No name came twice and the number of names equals the lamp count, so together the two checks
  // show that each lamp is there exactly once.
  EXPECT_EQ(where.size(), static_cast<size_t>(kLampCount)) << "the ten lamps are shared out among the rooms";
  // Every room again: each lamp shows what was left, switched once from how the house began.
  for (const RoomShape& r : kRooms) {
    h.GoTo(r.room);
    for (Lamp* lamp : h.All<Lamp>()) {
      EXPECT_EQ(where[lamp->Name()], r.room);
      EXPECT_EQ(lamp->IsTurnedOn(), h.gc().GetLampTurnedOn(lamp->Name())) << EnumToString(lamp->Name());
    }
  }
  // Each lamp was tapped once in the first round and not in the second, so it must end opposite to
  // its start: one that began turned off is on now.
  for (auto [lamp, was] : atFirst) EXPECT_NE(h.gc().GetLampTurnedOn(lamp), was) << EnumToString(lamp);
}

}  // namespace

TEST(HouseWalkTest, TheFramesOfTheHallLivingRoomAndLandingShowTheirOwnPictureAndKeepAChangedOne) {
  House h;
  // The starting ids are 0, 2 and 4. The test hangs picture 7 everywhere, an id none of them
  // starts with, so a remembered picture cannot be mistaken for a starting one.
  const std::pair<RoomName, int> frames[] = {
      {RoomName::EntranceHall, 0}, {RoomName::LivingRoom, 2}, {RoomName::Upstairs, 4}};
  for (auto [room, id] : frames) {
    SCOPED_TRACE(EnumToString(room));
    h.GoTo(room);
    auto shown = h.All<FrameWithPicture>();
    ASSERT_EQ(shown.size(), 1u);
    EXPECT_EQ(shown[0]->IdForThisPicture(), id);
    SpriteRenderer* small = shown[0]->transform().Find("Art/Picture")->gameObject()->GetComponent<SpriteRenderer>();
    EXPECT_EQ(small->sprite, h.gc().GetSmallPictureWithID(id));
    // Despite its name this call changes the picture: the second loop finds 7 in each frame after
    // the room has been left and entered again.
    shown[0]->GetPictureForThisFrame(7);
  }
  for (auto [room, id] : frames) {
    h.GoTo(room);
    EXPECT_EQ(h.All<FrameWithPicture>()[0]->IdForThisPicture(), 7) << EnumToString(room) << " forgot its picture";
  }
  for (RoomName other : {RoomName::Kitchen, RoomName::Bathroom, RoomName::Bedroom}) {
    h.GoTo(other);
    EXPECT_TRUE(h.All<FrameWithPicture>().empty()) << EnumToString(other);
  }
}

// What the panel's spots and the rooms' frames are foreseen to show is what they show once the
// room is there: a Moffle's spot is empty in the room it is out in, a frame has its room's picture.
TEST(HouseWalkTest, ThePanelsSpotsAndTheFramesShowOnArrivalWhatWasForeseen) {
  House h;
  // One Moffle is out in the living room and one in the hall, so the spots that should be empty
  // differ from room to room, and on the landing none should be.
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Tivra, RoomName::LivingRoom);
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Zibba, RoomName::EntranceHall);
  h.GoTo(RoomName::EntranceHall);
  for (RoomName room : {RoomName::LivingRoom, RoomName::Upstairs, RoomName::EntranceHall}) {
    SCOPED_TRACE(EnumToString(room));
    // Must come before the sprites are asked for, since the answers depend on the room about to be
    // entered. The room foreseen is never the one the loop is standing in.
    h.gc().ForeseeRoom(room);
    std::map<MoffleName, const Sprite*> spots;
    for (DragMoffleIcon* icon : h.All<DragMoffleIcon>())
      spots[icon->NameOfThisMoffle()] = icon->SpriteOnArrival();
    ASSERT_EQ(spots.size(), static_cast<size_t>(kMoffleCount));
    std::vector<const Sprite*> framed;
    // The draft holds the room's objects while the old room is still the running scene. It lives
    // to the end of this turn of the loop, past the comparisons below.
    std::unique_ptr<SceneDraft> draft = h.engine.DraftScene(EnumToString(room));
    ASSERT_NE(draft, nullptr);
    for (GameObject* go : draft->objects)
      for (const auto& c : go->components()) {
        Component::GivenSprites given;
        c->SpritesGivenOnArrival(given);
        // Order counts here: the small picture is expected first, and framed[0] is compared with
        // the frame's renderer after the move.
        for (auto [renderer, sprite] : given) framed.push_back(sprite);
      }
    ASSERT_EQ(framed.size(), 2u) << "a small picture and its close-up";
    h.GoTo(room);
    for (DragMoffleIcon* icon : h.All<DragMoffleIcon>()) {
      MoffleName m = icon->NameOfThisMoffle();
      EXPECT_EQ(icon->GetComponent<Image>()->sprite, spots[m]) << EnumToString(m);
      // Empty exactly when the Moffle is out in this very room: in the living room Tivra's spot is
      // empty and Zibba's is not, in the hall it is the other way round.
      EXPECT_EQ(icon->isEmpty, h.gc().GetPlacementOfMoffle(m) == room) << EnumToString(m);
    }
    auto frames = h.All<FrameWithPicture>();
    ASSERT_EQ(frames.size(), 1u);
    EXPECT_EQ(frames[0]
                  ->transform()
                  .Find("Art/Picture")
                  ->gameObject()
                  ->GetComponent<SpriteRenderer>()
                  ->sprite,
              framed[0]);
    EXPECT_EQ(framed[0], h.gc().GetSmallPictureWithID(frames[0]->IdForThisPicture()));
  }
}

TEST(HouseWalkTest, AnOpeningDoorForeseesTheRoomBehindItWithItsThingsItsMofflesAndItsColours) {
  House h;
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Dombi, RoomName::Kitchen);
  h.GoTo(RoomName::Kitchen);
  int before = h.gc().GetColorOfBackgroundType(BackgroundType::Floor);
  // Three steps on, wrapped to stay a valid index: from the last colour, kMoffleColorCount - 1,
  // the sum comes round to 2. It differs from the old colour as long as the count does not divide
  // 3.
  auto chosen = static_cast<MoffleColor>((before + 3) % kMoffleColorCount);
  h.gc().ChangeColorOnBackgroundOfType(BackgroundType::Floor, chosen);
  ASSERT_EQ(h.gc().GetColorOfBackgroundType(BackgroundType::Floor), static_cast<int>(chosen));
  // The colour was chosen with the kitchen as current room. Leaving it makes the foresight recall
  // that choice while another room is showing.
  h.GoTo(RoomName::EntranceHall);
  Door* door = nullptr;
  for (Door* d : h.All<Door>())
    if (d->GoesToRoom() == RoomName::Kitchen) door = d;
  ASSERT_NE(door, nullptr);
  // Noted before the tap, so that a higher number afterwards shows that the tap on the door
  // brought a new foresight and this is not an earlier one.
  uint64_t serial = h.engine.foresight().serial;
  h.headless.Tap(House::Centre(door));
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");  // still opening
  const Engine::Foresight& f = h.engine.foresight();
  EXPECT_GT(f.serial, serial);
  EXPECT_EQ(f.scene, "Kitchen");
  // The kitchen's things, and Dombi, who is in there.
  Moffle* dombi = MofflePanelController::Instance()->GetMoffle(MoffleName::Dombi);
  ASSERT_NE(dombi, nullptr);
  bool things = false, moffle = false;
  for (const Ref<GameObject>& r : f.alsoShown) {
    const GameObject* go = r.Get();
    ASSERT_NE(go, nullptr);
    // A listed object may be a part deep inside something, so the search climbs through its
    // parents. Passing Dombi's own object counts as the Moffle, and a name containing "Kitchen"
    // counts as the room's things.
    for (const Transform* t = &go->transform(); t; t = t->parent()) {
      if (t->gameObject() == dombi->gameObject()) moffle = true;
      if (t->gameObject()->name().find("Kitchen") != std::string::npos) things = true;
    }
  }
  EXPECT_TRUE(moffle);
  EXPECT_TRUE(things);
  // The floor, drawn as the file has it, will show the colour chosen there.
  std::unique_ptr<SceneDraft> draft = h.engine.DraftScene("Kitchen");
  ASSERT_NE(draft, nullptr);
  int floors = 0;
  for (GameObject* go : draft->objects)
    if (auto* piece = go->GetComponent<ChangeColorObject>(); piece && piece->TypeOfBackground() == BackgroundType::Floor) {
      ++floors;
      // Compared with both colours: it must be the chosen one and must not be the one the floor
      // had before.
      EXPECT_EQ(piece->SpriteOnArrival(), piece->SpriteOfColor(chosen));
      EXPECT_NE(piece->SpriteOnArrival(), piece->SpriteOfColor(static_cast<MoffleColor>(before)));
    }
  // Without this count the test would pass even if the draft held no floor and the checks above
  // never ran.
  EXPECT_EQ(floors, 1);
}
