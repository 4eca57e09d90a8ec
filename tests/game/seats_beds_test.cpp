// Where the Moffles sit, sleep and change, on the real content and checked on the game's own
// state dump: a Moffle from the panel laid into bed, tucked in, asleep and still asleep after
// visits; seats and beds that take one Moffle each; the toilet's one sound; clothes that only
// their own standing Moffle takes; the kitchen table's free chairs; one bounce per drag, which
// ends; a cup put down beside the bed, once.
#include <algorithm>

#include "game/characters/Bed.h"
#include "game/characters/Chair.h"
#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/characters/MoffleClothes.h"
#include "game/interaction/MovableObject.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "game/ui/MofflePanelController.h"
#include "game_fixture.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// A GameWorld running on the real content, already standing in the wanted room when the
// constructor is done. The room is entered through Go, the same way the tests change rooms later.
struct House : GameWorld {
  explicit House(RoomName room) : GameWorld(Prepare()) {
    headless.Wait(0.5f);
    Go(room);
  }
  // Runs as the argument of the base constructor, so the recipe loader is installed before
  // GameWorld gets the content directory. It must be static, since no House exists at that point.
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  // Asks for the room and lets the change play out before anything looks at the new scene. The
  // scene is expected to bear the name of the enum value. A failed ASSERT leaves only this
  // function, so the calling test reports the failure but runs on.
  void Go(RoomName room) {
    gc().ChangeRoom(room);
    headless.Wait(0.6f);
    ASSERT_EQ(engine.sceneName(), EnumToString(room));
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 At(const std::string& what) { return headless.Resolve(Json(what)); }
  // Panel spots are named after their Moffle: Dombi's is SpotDombi.
  Vec2 Spot(MoffleName n) { return At("Spot" + EnumToString(n)); }
  // The middle of a body part's collider in the world, where a finger can grab or hit it. It is
  // worked out at the moment of the call, so it has to be asked for again once the Moffle has
  // moved.
  Vec2 Part(MoffleName n, const char* part) {
    return M(n)
        ->gameObject()
        ->transform()
        .Find(part)
        ->gameObject()
        ->GetComponent<Collider2D>()
        ->WorldAABB()
        .Center();
  }
  Vec2 Centre(const std::string& object) {
    return GameObject::Find(object)->GetComponent<Collider2D>()->WorldAABB().Center();
  }
  // Reads the flag from the animator itself, so a test can tell whether the picture agrees with
  // what the Moffle says about its state.
  bool Param(MoffleName n, const char* name) {
    return M(n)->AnimationController()->ThisAnimator()->GetBool(name);
  }
  Json World() { return gc().DumpWorldMemory(); }
  std::vector<std::string> SoundsNamed(const std::string& part) {
    std::vector<std::string> out;
    for (auto& s : Sounds())
      if (s.find(part) != std::string::npos) out.push_back(s);
    return out;
  }
  // Pulls a bed's quilt from its foot end all the way over the bed (to its head end).
  void PullQuiltUp(const std::string& bed) {
    GameObject* quilt = GameObject::Find(bed)->transform().Find("Quilt")->gameObject();
    Vec3 foot = quilt->transform().position();
    auto* c = quilt->GetComponent<DragToChangeCurtain>();
    // The quilt's own position is its foot end. With the pivot on the right the head lies to the
    // left, so the pull goes towards smaller x: a foot at x 5 sends the finger to 5 - 2.6 = 2.4.
    float towardsHead = c->PivotSide() == DraggingPivotPoint::RightSide ? -1.0f : 1.0f;
    // The finger takes the quilt at the middle of its collider, not at the pivot, and keeps that
    // height, so the pull is purely sideways.
    Vec2 grip = quilt->GetComponent<Collider2D>()->WorldAABB().Center();
    headless.Drag(grip, {foot.x + towardsHead * 2.6f, grip.y}, 0.4f);
    headless.Wait(0.2f);
  }
};

TEST(SeatsBedsTest, FromThePanelIntoBedTuckedInAsleepAndStillAsleepAfterVisits) {
  House h(RoomName::Bedroom);
  h.headless.Drag(h.Spot(MoffleName::Dombi), h.Centre("LeftBed"), 0.5f);
  h.headless.Wait(0.5f);
  Moffle* dombi = h.M(MoffleName::Dombi);
  ASSERT_TRUE(dombi->IsLayingInBed());
  EXPECT_FALSE(dombi->IsFalling());
  EXPECT_TRUE(h.World()["_allBedContainMoffles"]["LeftBed"].get<bool>());
  // The bed's occupant is remembered by its object path, not by a pointer, so the dump is compared
  // with Path().
  EXPECT_EQ(h.World()["_moffleInBed"]["LeftBed"], dombi->gameObject()->Path());
  EXPECT_EQ(h.World()["_placementOfMoffle"]["Dombi"], "Bedroom");
  // Lying in bed is not yet sleeping; it falls asleep only once the quilt has been pulled over it
  // below.
  EXPECT_FALSE(dombi->IsSleeping());

  h.PullQuiltUp("LeftBed");
  EXPECT_GE(h.World()["_allQuiltValues"]["LeftBedQuilt"].get<float>(), 0.95f);
  EXPECT_TRUE(dombi->IsSleeping());
  EXPECT_TRUE(h.Param(MoffleName::Dombi, "Sleeping"));

  // Visits 1 and 3 go by way of Upstairs and visit 2 through the Kitchen. Repeating the trip shows
  // that coming back does not use up or lose the remembered state.
  for (int visit = 1; visit <= 3; ++visit) {
    SCOPED_TRACE("visit " + std::to_string(visit));
    h.Go(visit % 2 ? RoomName::Upstairs : RoomName::Kitchen);
    EXPECT_FALSE(dombi->IsShown()) << "the panel keeps it out of other rooms";
    h.Go(RoomName::Bedroom);
    EXPECT_TRUE(dombi->IsShown());
    EXPECT_TRUE(dombi->IsLayingInBed());
    EXPECT_TRUE(dombi->IsSleeping());
    EXPECT_TRUE(h.Param(MoffleName::Dombi, "Sleeping")) << "its eyes are closed again";
    // Looked up again on each visit, because the room's scene is built anew and a pointer from the
    // visit before would belong to a bed that is gone.
    Bed* bed = GameObject::Find("LeftBed")->GetComponent<Bed>();
    EXPECT_EQ(bed->LastMofflePlacedInBed(), dombi) << "this visit's bed took it over";
    // The dynamic_cast gives null when the Moffle was last placed on something other than a bed,
    // and the comparison then fails.
    EXPECT_EQ(static_cast<Bed*>(dynamic_cast<Bed*>(dombi->LastPlacedOnObject())), bed);
    EXPECT_EQ(h.World()["_placementOfMoffle"]["Dombi"], "Bedroom");
    EXPECT_TRUE(MofflePanelController::Instance()->IsMoffleIconEmpty(MoffleName::Dombi))
        << "its spot stays empty";
    EXPECT_FALSE(MofflePanelController::Instance()->IsMoffleIconEmpty(MoffleName::Bimmel));
  }

  // Tapping the sleeper's head wakes it, a second tap puts it back to sleep.
  h.headless.Tap(h.Part(MoffleName::Dombi, "Head"));
  h.headless.Wait(0.1f);
  // The quilt has not been touched since, so the tap on the head alone changes between awake and
  // asleep.
  EXPECT_FALSE(dombi->IsSleeping());
  EXPECT_FALSE(h.Param(MoffleName::Dombi, "Sleeping"));
  h.headless.Tap(h.Part(MoffleName::Dombi, "Head"));
  h.headless.Wait(0.1f);
  EXPECT_TRUE(dombi->IsSleeping());

  // Taken out of bed it wakes, and the bed is free in the house's memory.
  h.headless.Drag(h.Part(MoffleName::Dombi, "Head"), {3.0f, -1.0f}, 0.4f);
  // Time enough for it to fall and come to rest before its state is read.
  h.headless.Wait(1.5f);
  EXPECT_FALSE(dombi->IsSleeping());
  EXPECT_FALSE(dombi->IsLayingInBed());
  EXPECT_FALSE(h.Param(MoffleName::Dombi, "Sleeping"));
  EXPECT_FALSE(h.World()["_allBedContainMoffles"]["LeftBed"].get<bool>());
  // The flag and the occupant are separate records and have to be cleared together. The occupant's
  // key stays in the dump with a null value.
  EXPECT_TRUE(h.World()["_moffleInBed"]["LeftBed"].is_null());
}

TEST(SeatsBedsTest, ASecondMoffleIsRefusedByAnOccupiedBedAndSeat) {
  House h(RoomName::Bedroom);
  struct Case {
    const char* target;
    bool bed;
  };
  // The same steps run for a bed and for a chair; the bed field picks which state of Dombi and
  // which record of the house is checked.
  for (Case c : {Case{"RightBed", true}, Case{"BedroomChair", false}}) {
    SCOPED_TRACE(c.target);
    h.headless.Drag(h.Spot(MoffleName::Dombi), h.Centre(c.target), 0.5f);
    h.headless.Wait(0.5f);
    ASSERT_TRUE(c.bed ? h.M(MoffleName::Dombi)->IsLayingInBed()
                      : h.M(MoffleName::Dombi)->IsSitting());
    h.headless.Drag(h.Spot(MoffleName::Bimmel), h.Centre(c.target), 0.5f);
    // A refused Moffle drops from where it was let go, so this wait is longer than the one for
    // Dombi, who was taken at once.
    h.headless.Wait(2.0f);
    Moffle* bimmel = h.M(MoffleName::Bimmel);
    EXPECT_FALSE(bimmel->IsLayingInBed());
    EXPECT_FALSE(bimmel->IsSitting());
    EXPECT_FALSE(h.Param(MoffleName::Bimmel, "Laying"));
    EXPECT_FALSE(h.Param(MoffleName::Bimmel, "Sitting"));
    EXPECT_FALSE(bimmel->IsFalling()) << "it fell and stands";
    // For a bed the house is asked who lies there, which proves it is still Dombi. For a chair the
    // test reads only whether it is taken.
    if (c.bed) {
      EXPECT_EQ(h.World()["_moffleInBed"]["RightBed"],
                h.M(MoffleName::Dombi)->gameObject()->Path());
    } else {
      EXPECT_TRUE(h.World()["_doesChairHaveMoffle"]["Bedroom"].get<bool>());
    }
    // Both back to the panel for the next case.
    h.headless.Drag(h.Part(MoffleName::Bimmel, "Head"), h.Spot(MoffleName::Bimmel), 0.4f);
    h.headless.Drag(h.Part(MoffleName::Dombi, "Head"), h.Spot(MoffleName::Dombi), 0.4f);
    h.headless.Wait(0.5f);
    // Both records are checked after either case, because the next one starts from the panel spots
    // and needs its target free.
    EXPECT_FALSE(h.World()["_doesChairHaveMoffle"]["Bedroom"].get<bool>());
    EXPECT_FALSE(h.World()["_allBedContainMoffles"]["RightBed"].get<bool>());
  }
}

TEST(SeatsBedsTest, ASeatTakenOnAnEarlierVisitIsFreedWhenItsMoffleIsPickedUp) {
  House h(RoomName::LivingRoom);
  h.headless.Drag(h.Spot(MoffleName::Dombi), h.Centre("ArmchairLeft"), 0.5f);
  h.headless.Wait(0.3f);
  ASSERT_TRUE(h.M(MoffleName::Dombi)->IsSitting());
  // Leaving and returning replaces the chair object. The new chair has to learn who sits on it, or
  // picking Dombi up would leave the seat marked as taken and Bimmel would be turned away below.
  h.Go(RoomName::EntranceHall);
  h.Go(RoomName::LivingRoom);
  EXPECT_TRUE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>());
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsSitting());
  h.headless.Drag(h.Part(MoffleName::Dombi, "Head"), {-5.5f, -1.0f}, 0.4f);
  h.headless.Wait(1.5f);
  EXPECT_FALSE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>())
      << "the seat is free again";
  h.headless.Drag(h.Spot(MoffleName::Bimmel), h.Centre("ArmchairLeft"), 0.5f);
  h.headless.Wait(0.3f);
  EXPECT_TRUE(h.M(MoffleName::Bimmel)->IsSitting());
}

// Two fingers on one Moffle: one carries it onto a seat and lifts, the other, still holding it,
// takes it back to the panel without ever passing the seat.
TEST(SeatsBedsTest, AMoffleHeldByTwoFingersIsSeatedOnlyByTheLastOneLifted) {
  House h(RoomName::LivingRoom);
  Vec2 spot = h.Spot(MoffleName::Dombi), seat = h.Centre("ArmchairLeft");
  h.headless.Drag(spot, {-2.0f, -1.0f}, 0.4f);
  h.headless.Wait(1.5f);
  // Read only after the fall has ended; taken earlier, the point would miss the head and both
  // fingers would press on nothing.
  Vec2 head = h.Part(MoffleName::Dombi, "Head");
  h.headless.Down(head, 0);
  h.headless.Down(head, 1);
  h.headless.Move(head + Vec2{0.3f, 0}, 1);  // both fingers are dragging it
  // Ten even steps from the head to the seat: i = 5 is half way and i = 10 lands exactly on the
  // seat, where the finger then lifts. Finger 1 stays down all the while.
  for (int i = 1; i <= 10; ++i) h.headless.Move(head + (seat - head) * (static_cast<float>(i) / 10), 0);
  h.headless.Up(seat, 0);
  h.headless.Frames(2);
  EXPECT_FALSE(h.M(MoffleName::Dombi)->IsSitting()) << "the other finger still holds it";
  EXPECT_FALSE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>());
  // Finger 1 was nudged 0.3 to the right before, so its path to the panel starts there and not at
  // the head.
  Vec2 second = head + Vec2{0.3f, 0};
  for (int i = 1; i <= 10; ++i) h.headless.Move(second + (spot - second) * (static_cast<float>(i) / 10), 1);
  h.headless.Up(spot, 1);
  h.headless.Wait(0.5f);
  // RoomName::None is how the house records a Moffle that is in the panel.
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::None) << "back in the panel";
  EXPECT_FALSE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>()) << "and the seat is free";
  // One finger still seats it.
  h.headless.Drag(h.Spot(MoffleName::Dombi), seat, 0.5f);
  // With a single finger the first lift is also the last, so the same drop on the same seat now
  // counts.
  h.headless.Wait(0.3f);
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsSitting());
  EXPECT_TRUE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>());
}

// The other way round: the panel is let go on first, while the other finger still holds it.
TEST(SeatsBedsTest, AMoffleHeldByTwoFingersGoesIntoThePanelOnlyWithTheLastOneLifted) {
  House h(RoomName::LivingRoom);
  Vec2 spot = h.Spot(MoffleName::Dombi), seat = h.Centre("ArmchairLeft");
  h.headless.Drag(spot, {-2.0f, -1.0f}, 0.4f);
  h.headless.Wait(1.5f);
  Vec2 head = h.Part(MoffleName::Dombi, "Head");
  h.headless.Down(head, 0);
  h.headless.Down(head, 1);
  // Here finger 0 is the one that gets the nudge and keeps holding, while finger 1 makes the trip
  // to the panel and lifts first.
  h.headless.Move(head + Vec2{0.3f, 0}, 0);
  for (int i = 1; i <= 10; ++i) h.headless.Move(head + (spot - head) * (static_cast<float>(i) / 10), 1);
  h.headless.Up(spot, 1);
  h.headless.Frames(2);
  // Had the first lift counted, the placement would already be None and the Moffle would be hidden
  // from the room.
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::LivingRoom) << "still held by the other finger";
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsShown());
  Vec2 first = head + Vec2{0.3f, 0};
  // The remaining finger goes from its own nudged position to the seat, and its lift decides where
  // the Moffle ends up.
  for (int i = 1; i <= 10; ++i) h.headless.Move(first + (seat - first) * (static_cast<float>(i) / 10), 0);
  h.headless.Up(seat, 0);
  h.headless.Wait(0.5f);
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsSitting());
  EXPECT_TRUE(h.World()["_doesChairHaveMoffle"]["LivingRoomLeft"].get<bool>());
  EXPECT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::LivingRoom);
}

TEST(SeatsBedsTest, TheToiletPlaysOneToiletSoundAfterThePlacementSound) {
  House h(RoomName::Bathroom);
  for (int round = 0; round < 3; ++round) {
    // Empties the record, so the pick-up sounds of the round before are not counted in this one.
    h.Sounds();
    h.headless.Drag(h.Spot(MoffleName::Dombi), h.Centre("Toilet"), 0.5f);
    h.headless.Wait(0.3f);
    ASSERT_TRUE(h.M(MoffleName::Dombi)->IsSitting());
    std::vector<std::string> s = h.Sounds();
    auto place = std::find(s.begin(), s.end(), "moffle-sit");
    ASSERT_NE(place, s.end());
    // Matches by part of the name, so any sound with toilet in it counts, whichever one is played.
    long toilet = std::count_if(s.begin(), s.end(), [](const std::string& n) {
      return n.find("toilet") != std::string::npos;
    });
    EXPECT_EQ(toilet, 1);
    auto first = std::find_if(s.begin(), s.end(), [](const std::string& n) {
      return n.find("toilet") != std::string::npos;
    });
    // Compares places in the list: with the placement sound at 0 the toilet sound must be at 1 or
    // later. If there were none, first would be the end of the list and pass here, which is why
    // the count above is checked too.
    EXPECT_GT(first - s.begin(), place - s.begin())
        << "the toilet sound follows the placement sound";
    EXPECT_TRUE(h.World()["_doesChairHaveMoffle"]["Toilet"].get<bool>());
    // Back to the panel, so the next round finds both the spot filled and the toilet free.
    h.headless.Drag(h.Part(MoffleName::Dombi, "Head"), h.Spot(MoffleName::Dombi), 0.4f);
    h.headless.Wait(0.3f);
  }
}

TEST(SeatsBedsTest, ClothesAreTakenOnlyByTheirOwnStandingMoffle) {
  House h(RoomName::Bedroom);
  // Dombi stands on the floor, Bimmel sits on the chair.
  h.headless.Drag(h.Spot(MoffleName::Dombi), {-2.5f, -2.9f}, 0.5f);
  h.headless.Drag(h.Spot(MoffleName::Bimmel), h.Centre("BedroomChair"), 0.5f);
  h.headless.Wait(1.0f);
  ASSERT_TRUE(h.M(MoffleName::Bimmel)->IsSitting());
  struct Case {
    const char* clothes;
    MoffleName onto;
    bool taken;
  };
  // Each refusal breaks one condition only: Tivra's clothes go to a standing Moffle who does not
  // own them, Bimmel's to their owner while he sits. The case that succeeds comes last, because it
  // changes what Dombi wears and the checks before it expect day clothes.
  for (Case c : {Case{"TivraClothes", MoffleName::Dombi, false},
                 Case{"BimmelClothes", MoffleName::Bimmel, false},
                 Case{"DombiClothes", MoffleName::Dombi, true}}) {
    SCOPED_TRACE(c.clothes);
    auto* piece = GameObject::Find(c.clothes)->GetComponent<MoffleClothes>();
    Vec3 hanging = piece->transform().position();
    // Read before the drag, because the record is expected to flip when the piece is taken and to
    // stay the same when it is refused.
    bool dayBefore = piece->IsMoffleUsingNormalClothes();
    h.Sounds();
    h.headless.Drag(h.Centre(c.clothes), h.Part(c.onto, "Body"), 0.4f);
    // Kept short on purpose: the shake of a refused piece has to be still going when it is
    // checked. The further 0.6 seconds below are enough for it to end.
    h.headless.Wait(0.05f);
    std::vector<std::string> s = h.Sounds();
    EXPECT_EQ(h.World()["_moffleUsingNormalClothes"][EnumToString(piece->BelongsTo())].get<bool>(),
              c.taken ? !dayBefore : dayBefore);
    // Asks the Moffle the piece was dropped on, who is not the owner in the first case; day
    // clothes must stay on unless the piece was taken.
    EXPECT_EQ(h.M(c.onto)->AnimationController()->HasDayClothesOn(), c.taken ? false : true);
    EXPECT_EQ(piece->IsShaking(), !c.taken) << "a refused piece shakes on its peg";
    EXPECT_EQ(std::count(s.begin(), s.end(), "clothes-no"), c.taken ? 0 : 1);
    if (!c.taken) {
      EXPECT_EQ(piece->transform().position(), hanging) << "back on its peg";
    } else {
      // After a swap the same object stands for the day clothes just taken off, so it is expected
      // to move from its old place.
      EXPECT_NE(piece->transform().position(), hanging) << "the day clothes hang at their own spot";
    }
    h.headless.Wait(0.6f);
    EXPECT_FALSE(piece->IsShaking()) << "the shake ends";
  }
}

TEST(SeatsBedsTest, TheKitchenTableSeatsAMoffleOnItsFirstFreeChairAndOnNoneWhenAllAreTaken) {
  House h(RoomName::Kitchen);
  // The order in which the table hands out its chairs. Dombi, first from the panel, must get
  // KitchenLeft and Bimmel KitchenMiddleLeft.
  const ChairType order[] = {ChairType::KitchenLeft, ChairType::KitchenMiddleLeft,
                             ChairType::KitchenMiddleRight, ChairType::KitchenRight};
  const MoffleName panel[] = {MoffleName::Dombi, MoffleName::Bimmel};
  // Bimmel and Dombi come from the panel; the first two free chairs take them in seat order.
  for (int i = 0; i < 2; ++i) {
    h.headless.Drag(h.Spot(panel[i]), h.Centre("KitchenTable"), 0.5f);
    h.headless.Wait(0.3f);
    ASSERT_TRUE(h.M(panel[i])->IsSitting());
    EXPECT_TRUE(h.World()["_doesChairHaveMoffle"][EnumToString(order[i])].get<bool>());
    const char* names[] = {"KitchenChairLeft", "KitchenChairMiddleLeft"};
    Chair* chair = GameObject::Find(names[i])->GetComponent<Chair>();
    ASSERT_EQ(chair->ThisChairType(), order[i]);
    // An exact comparison: the Moffle is put on the seat position itself, not merely near it.
    EXPECT_EQ(h.M(panel[i])->transform().position(), chair->SeatPosition());
  }
  // The last two chairs are taken (the house remembers them so), so a third Moffle finds none.
  h.gc().SetChairToHaveMoffle(ChairType::KitchenMiddleRight, true);
  h.gc().SetChairToHaveMoffle(ChairType::KitchenRight, true);
  // The two flags were set behind the chairs' backs, in the house's memory. Leaving and coming
  // back makes the room read them, and gives Zibba an arrival to be shown on.
  h.Go(RoomName::EntranceHall);
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Zibba, RoomName::Kitchen);
  h.Go(RoomName::Kitchen);
  Moffle* zibba = h.M(MoffleName::Zibba);
  ASSERT_TRUE(zibba->IsShown());
  h.headless.Drag(h.Part(MoffleName::Zibba, "Head"), h.Centre("KitchenTable"), 0.4f);
  h.headless.Wait(2.0f);
  EXPECT_FALSE(zibba->IsSitting());
  EXPECT_FALSE(zibba->IsCurrentlyPlacedOnObject());
  EXPECT_FALSE(h.Param(MoffleName::Zibba, "Sitting"));
}

TEST(SeatsBedsTest, AMoffleLetGoAboveABedBouncesOncePerDragAndTheBounceEnds) {
  House h(RoomName::Bedroom);
  Moffle* dombi = h.M(MoffleName::Dombi);
  int bounces = 0;
  for (int drag = 1; drag <= 2; ++drag) {
    SCOPED_TRACE("drag " + std::to_string(drag));
    // The first drag starts at the panel spot, the second at the Moffle where it stands after the
    // first bounce.
    Vec2 from = drag == 1 ? h.Spot(MoffleName::Dombi) : h.Part(MoffleName::Dombi, "Head");
    // Let go 2.6 above the bed's middle, so it is not laid into the bed but falls onto it.
    Vec2 above = h.Centre("RightBed") + Vec2{0, 2.6f};
    h.headless.Drag(from, above, 0.4f);
    bool bounced = false, leftJumpState = false;
    // Watched one frame at a time, since a bounce could start and end between two longer waits.
    // Once bounced has been followed by a frame without bouncing, leftJumpState stays true and
    // every later frame must be free of bouncing.
    for (int f = 0; f < 180; ++f) {
      h.headless.Frames(1);
      if (dombi->IsBouncing() && !bounced) {
        bounced = true;
        ++bounces;
      }
      if (bounced && !dombi->IsBouncing()) leftJumpState = true;
      if (leftJumpState) {
        EXPECT_FALSE(dombi->IsBouncing()) << "it bounces once per drag";
      }
    }
    EXPECT_TRUE(bounced);
    EXPECT_TRUE(leftJumpState) << "the bounce ended";
    EXPECT_FALSE(dombi->AnimationController()->IsJumping());
    EXPECT_FALSE(dombi->IsCurrentlyPlacedOnObject());
    EXPECT_EQ(h.M(MoffleName::Dombi)->AnimationController()->ThisAnimator()->GetBool("Jumping"),
              false);
    EXPECT_FALSE(dombi->IsFalling());
    EXPECT_GT(dombi->transform().position().y, -2.3f) << "it stands on the mattress, not the floor";
  }
  // One bounce for each of the two drags: a new drag makes the Moffle able to bounce again.
  EXPECT_EQ(bounces, 2);
  // After the bounce it takes a thing handed to it.
  h.headless.Drag(h.Centre("Ball"), h.Part(MoffleName::Dombi, "Body"), 0.4f);
  h.headless.Wait(0.3f);
  EXPECT_NE(dombi->HeldObject(), nullptr);
}

// A Moffle that once lay in a bed and now bounces on it while another sleeps there: picking the
// bouncer up must not take the sleeper out of the house's memory (the bouncer is not on the bed).
TEST(SeatsBedsTest, PickingUpAMoffleBouncingOnAnOccupiedBedLeavesTheSleeperInIt) {
  House h(RoomName::Bedroom);
  Moffle* bimmel = h.M(MoffleName::Bimmel);
  h.headless.Drag(h.Spot(MoffleName::Bimmel), h.Centre("RightBed"), 0.5f);
  h.headless.Wait(0.5f);
  ASSERT_TRUE(bimmel->IsLayingInBed());
  // Takes Bimmel out again and well away from the bed. From here on he has been on this bed but is
  // not on it, the state this test is about.
  h.headless.Drag(h.Part(MoffleName::Bimmel, "Head"), {-6.0f, -1.0f}, 0.4f);
  h.headless.Wait(1.0f);
  ASSERT_FALSE(bimmel->IsLayingInBed());
  h.headless.Drag(h.Spot(MoffleName::Dombi), h.Centre("RightBed"), 0.5f);
  h.headless.Wait(0.5f);
  ASSERT_TRUE(h.M(MoffleName::Dombi)->IsLayingInBed());
  h.headless.Drag(h.Part(MoffleName::Bimmel, "Head"), h.Centre("RightBed") + Vec2{0, 2.6f}, 0.4f);
  bool bounced = false;
  // Stops at the first bouncing frame, so that the pick-up below comes while the bounce is still
  // running; 120 frames without one end the loop and fail the test.
  for (int f = 0; f < 120 && !bounced; ++f) {
    h.headless.Frames(1);
    bounced = bimmel->IsBouncing();
  }
  ASSERT_TRUE(bounced);
  h.headless.Drag(h.Part(MoffleName::Bimmel, "Head"), {-6.0f, -1.0f}, 0.4f);
  h.headless.Wait(1.0f);
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsLayingInBed());
  // Bimmel's pick-up must clear neither the occupant nor the flag, even though he was once the one
  // recorded for this bed.
  EXPECT_EQ(h.World()["_moffleInBed"]["RightBed"], h.M(MoffleName::Dombi)->gameObject()->Path());
  EXPECT_TRUE(h.World()["_allBedContainMoffles"]["RightBed"].get<bool>());
}

// A bed's zone laid over the floor's two zones: whichever reports last, the bed's zone decides
// where it overlaps them (its layer, its bounce).
TEST(SeatsBedsTest, ABedZoneOverTheFloorWinsWhateverOrderTheZonesReportIn) {
  // Covers x from -3.4 to -1.8 and y from -3.4 to -2.2. The floor zones below reach up to -4.06 +
  // 1.44 = -2.62, so they overlap the bed's zone between y -3.4 and -2.62, and the drop at (-2.6,
  // -2.9) falls inside that strip.
  const char* bedZone = R"({"name": "TestBedZone", "position": [-2.6, -2.8], "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "size": [1.6, 1.2]},
      {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedBackgroundMoffle",
       "_useMoffleCollision": true, "_thisTypeOfMoffleCollision": "Bed"}]})";
  const char* floorZones = R"({"name": "TestFloorThings", "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "offset": [0, -4.06], "size": [15.4, 2.88]},
      {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedForegroundObject"}]},
    {"name": "TestFloorMoffles", "components": [
      {"type": "BoxCollider2D", "isTrigger": true, "offset": [0, -4.06], "size": [15.4, 2.88]},
      {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedForegroundMoffle",
       "_useMoffleCollision": true, "_thisTypeOfMoffleCollision": "None"}]})";
  for (bool floorLast : {false, true}) {
    SCOPED_TRACE(floorLast ? "floor zones made after the bed's"
                           : "bed zone made after the floor's");
    // A new house for each order, so the zones of the first run are not there in the second.
    House h(RoomName::Bedroom);
    h.Spawn(floorLast ? std::string(bedZone) + "," + floorZones
                      : std::string(floorZones) + "," + bedZone);
    Moffle* dombi = h.M(MoffleName::Dombi);
    h.headless.Drag(h.Spot(MoffleName::Dombi), {-2.6f, -2.9f},
                    0.4f);  // its feet in all three zones at once
    bool bounced = false;
    for (int f = 0; f < 20; ++f) {
      h.headless.Frames(1);
      // Kept once seen, since the bounce may already be over by the last of the 20 frames.
      bounced = bounced || dombi->IsBouncing();
    }
    EXPECT_TRUE(bounced);
    auto* torso =
        dombi->AnimationController()->gameObject()->GetComponentInChildren<SpriteRenderer>();
    EXPECT_EQ(torso->sortingLayerName(), "PlacedBackgroundMoffle");
    // The layer is read a second time after the bounce, when the Moffle is at rest and the floor
    // zones have had time to report again.
    h.headless.Wait(2.0f);
    EXPECT_FALSE(dombi->IsBouncing());
    EXPECT_EQ(torso->sortingLayerName(), "PlacedBackgroundMoffle")
        << "the floor does not take it back";
  }
}

TEST(SeatsBedsTest, AMoffleThatWasNeverDroppedDoesNotBounceOnArrival) {
  House h(RoomName::EntranceHall);
  Moffle* tivra = h.M(MoffleName::Tivra);
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Tivra, RoomName::Bedroom);
  h.Go(RoomName::Upstairs);
  // Placed directly, without a drag, while its room is not on screen. It then arrives inside the
  // landing zone without ever having been let go there.
  tivra->SetMoffleAtPosition({4.95f, -2.2f, 0});  // standing in the right bed's landing zone
  h.Go(RoomName::Bedroom);
  h.headless.Wait(1.0f);
  EXPECT_FALSE(tivra->IsBouncing());
  EXPECT_FALSE(tivra->IsCurrentlyPlacedOnObject());
  EXPECT_FALSE(tivra->AnimationController()->IsJumping());
}

TEST(SeatsBedsTest, ACupHeldByAMoffleLaidIntoBedIsPutDownBesideTheBedOnce) {
  House h(RoomName::EntranceHall);
  Moffle* zibba = h.M(MoffleName::Zibba);
  h.headless.Drag(h.At("Cup"), h.Part(MoffleName::Zibba, "Body"), 0.4f);
  h.headless.Wait(0.3f);
  ASSERT_NE(zibba->HeldObject(), nullptr);
  // Zibba changes rooms through the house's memory and takes the cup along in its hands, so the
  // cup leaves the hall it was made in.
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Zibba, RoomName::Bedroom);
  h.Go(RoomName::Bedroom);
  ASSERT_TRUE(zibba->IsShown());
  h.headless.Drag(h.Part(MoffleName::Zibba, "Head"), h.Centre("LeftBed"), 0.4f);
  h.headless.Wait(0.5f);
  ASSERT_TRUE(zibba->IsLayingInBed());
  EXPECT_EQ(zibba->HeldObject(), nullptr) << "its hands are empty";
  // Every cup in the dump, shown or not, wherever it lives.
  auto cups = [&] {
    int n = 0;
    Json dump = DumpEngineState(h.engine);
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      // Takes a path that is Cup or ends in /Cup, so GameController/Bedroom/Cup counts and a name
      // like TeaCup does not. The length is tested first, because size() - 4 would wrap round for
      // a shorter path.
      if (p == "Cup" || (p.size() > 4 && p.compare(p.size() - 4, 4, "/Cup") == 0)) ++n;
    }
    return n;
  };
  GameObject* cup = GameObject::Find("Cup");
  ASSERT_NE(cup, nullptr);
  // Put down, the cup belongs to the content the house keeps for the bedroom, which is why it
  // outlasts the visits below.
  EXPECT_EQ(cup->transform().parent(), &h.gc().ContentOfRoom(RoomName::Bedroom)->transform());
  Vec3 beside = GameObject::Find("LeftBed")->transform().position() + Vec3{-1.8f, 1.28f, 0};
  EXPECT_NEAR(cup->transform().position().x, beside.x, 1e-3);
  EXPECT_NEAR(cup->transform().position().y, beside.y, 1e-3);
  EXPECT_EQ(cups(), 1);
  h.Go(RoomName::Upstairs);
  h.Go(RoomName::Bedroom);
  h.Go(RoomName::Upstairs);
  // The hall is where the cup came from, so its scene is the one that could make a second.
  h.Go(RoomName::EntranceHall);
  EXPECT_EQ(cups(), 1) << "the hall does not make its cup again";
  h.Go(RoomName::Bedroom);
  EXPECT_EQ(cups(), 1);
  // The same pointer as before the visits: the cup was kept, not destroyed and made again.
  EXPECT_EQ(GameObject::Find("Cup"), cup);
}

}  // namespace
