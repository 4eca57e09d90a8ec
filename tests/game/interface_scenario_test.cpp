// The interface on the real content: the change button and panel over the hall, painting the
// walls, the hall's picture frame with its close-up, and the cuckoo clock, driven by taps.
#include <algorithm>

#include "game/characters/Moffle.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/rooms/Door.h"
#include "game/ui/ChangeButton.h"
#include "game/ui/ChangeColorGUIButton.h"
#include "game/ui/GUIController.h"
#include "game/ui/MofflePanelController.h"
#include "game/ui/SelectExclusiveGUIButton.h"
#include "game_fixture.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;

namespace {

// Ends in a slash so that a name can be added directly. The same full path serves both Tap and At.
const std::string kGui = "GameController/GameGUI/";
const std::string kColours = kGui + "ChangePanel/Colors/";

// Most tests open something with OpenPaints or OpenCloseUp, act by taps on paths, and read the
// result through At for the interface or InHall for the room. The waits are part of the checks:
// fades, slides and pop-ups take time, and some checks are made on purpose before they are over.
struct Hall : moffles::test::HouseInTheHall {
  void Tap(const std::string& what) { headless.Tap(headless.Resolve(Json(what))); }
  template <class T>
  T* At(const std::string& path) {
    // Cuts off "GameController/", which is 15 characters long, because the search starts at that
    // object: "GameController/GameGUI/ChangeButton" becomes "GameGUI/ChangeButton". A path given
    // here must therefore begin with it.
    Transform* t = GameObject::Find("GameController")->transform().Find(path.substr(15));
    return t ? t->gameObject()->GetComponent<T>() : nullptr;
  }
  GUIController& gui() { return *GUIController::Instance(); }
  ChangeButton& changeButton() { return *At<ChangeButton>(kGui + "ChangeButton"); }
  SelectExclusiveGUIButton& tab(const char* name) {
    return *At<SelectExclusiveGUIButton>(kColours + "Tab" + name);
  }
  // Read from the one material named RoomObjects, so a single number stands for the fade of what
  // is drawn with it: 1 is opaque, 0 is clear.
  float Alpha() { return Assets::Get().GetMaterial("RoomObjects")->color.a; }
  // Searches from the object tagged Room, which is the room now showing. The clock test uses it in
  // the kitchen as well, in spite of its name.
  GameObject* InHall(const std::string& path) {
    Transform* t = GameObject::FindWithTag("Room")->transform().Find(path);
    return t ? t->gameObject() : nullptr;
  }
  ObjectWithActivity& frame() {
    return *InHall("PictureFrame")->GetComponent<ObjectWithActivity>();
  }
  const std::string& Sprite(const std::string& hallPath) {
    return InHall(hallPath)->GetComponent<SpriteRenderer>()->sprite->picture;
  }
  int Count(const std::string& clip) {
    std::vector<std::string> s = Sounds();
    return static_cast<int>(std::count(s.begin(), s.end(), clip));
  }
  // From idle to the change-background mode with the panel arrived.
  void OpenPaints() {
    // The 1.2 seconds must cover the whole fade: the mode has to be on and the fading over before
    // a test goes on to tap the colours.
    Tap(kGui + "ChangeButton");
    headless.Wait(1.2f);
    ASSERT_TRUE(gui().InChangeBackgroundMode());
    ASSERT_FALSE(gui().IsFading());
  }
  // Takes two taps. The first, on the frame, brings out a pop-up button, and the second, on that
  // button, opens the close-up; the wait between them lets the button come out.
  void OpenCloseUp() {
    Tap("EntranceHall/PictureFrame");
    headless.Wait(0.4f);
    ASSERT_TRUE(frame().IsShowingActivityButton());
    Tap("EntranceHall/PictureFrame/PopUp");
    headless.Wait(0.6f);
    ASSERT_TRUE(frame().ActivityCloseUp()->activeSelf());
  }
  // Goes by the controller, without doors, and checks both arrivals. The tests look up things of
  // the hall by path again afterwards and do not keep pointers to them.
  void LeaveAndComeBack() {
    gc().ChangeRoom(RoomName::Kitchen);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), "Kitchen");
    gc().ChangeRoom(RoomName::EntranceHall);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), "EntranceHall");
  }
};

TEST(InterfaceScenarioTest, TheFadeTakesTheRoomsThingsToExactlyClearAndBackToExactlyOpaque) {
  Hall h;
  EXPECT_EQ(h.Alpha(), 1.0f);
  // The names are dropped: the call is made so that the count below is about the sounds from here
  // on.
  h.Sounds();
  h.OpenPaints();
  // Compared exactly and without a tolerance: the fade has to end on 0 itself, since a value close
  // to it would leave a faint trace of the things.
  EXPECT_EQ(h.Alpha(), 0.0f);
  EXPECT_EQ(h.Count("ui/change-turn"), 1);
  EXPECT_TRUE(h.changeButton().IsShowingExitImage());
  EXPECT_TRUE(h.tab("Top").IsShowingContent()) << "the first tab opens as the panel arrives";
  // The colliders change roles. The ball and the door stop taking taps and the band of the wall
  // starts, so a finger reaches the surface to be painted; after closing they change back.
  EXPECT_FALSE(GameObject::Find("Ball")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_TRUE(h.InHall("Background/Middle")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(h.InHall("Walls/WallLeft/DoorLeft")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(h.InHall("Walls/WallLeft")->GetComponent<SpriteRenderer>()->color,
            (Color{0.5f, 0.5f, 0.5f, 1}))
      << "the wall with a door dims";
  EXPECT_EQ(h.At<Image>(kGui + "MofflePanel/SpotDombi")->color, (Color{0.5f, 0.5f, 0.5f, 1}));

  h.Tap(kGui + "ChangeButton");
  // Longer than the wait for opening, because an open tab's row has to slide back before the fade
  // begins.
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.Alpha(), 1.0f);
  EXPECT_FALSE(h.gui().InChangeBackgroundMode());
  EXPECT_FALSE(h.changeButton().IsShowingExitImage());
  EXPECT_TRUE(GameObject::Find("Ball")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_FALSE(h.InHall("Background/Middle")->GetComponent<BoxCollider2D>()->enabled());
  EXPECT_EQ(h.At<Image>(kGui + "MofflePanel/SpotDombi")->color, Color::White());
  EXPECT_FALSE(GameObject::Find("ChangePanel")) << "the panel is put away";
}

TEST(InterfaceScenarioTest, ClosingWithAnOpenColourTabWaitsForItsRowToSlideBack) {
  Hall h;
  h.OpenPaints();
  h.Tap(kColours + "TabBottom");
  h.headless.Wait(0.5f);
  ASSERT_TRUE(h.tab("Bottom").IsShowingContent());
  // The tabs exclude each other: opening the bottom one has closed the top one, which had opened
  // with the panel.
  ASSERT_FALSE(h.tab("Top").IsShowingContent());

  h.Tap(kGui + "ChangeButton");
  // Checked right after the tap, with no wait between: closing is already under way, but the fade
  // has not begun.
  EXPECT_TRUE(h.gui().IsInExitMode());
  EXPECT_FALSE(h.gui().IsFading()) << "the fade back waits for the row";
  h.headless.Wait(0.1f);
  EXPECT_EQ(h.Alpha(), 0.0f);
  // At 0.1 seconds the row is still sliding and the things are still fully clear. At 0.4 the exit
  // mode must be over, and at 1.4 the fade too.
  EXPECT_TRUE(h.At<Animator>(kColours + "TabBottom/Row")->IsInState("Closing"));
  h.headless.Wait(0.3f);
  EXPECT_FALSE(h.gui().IsInExitMode());
  // Either answer will do: at this moment the fade may still be running or may already have
  // reached its end.
  EXPECT_TRUE(h.gui().IsFading() || h.Alpha() == 1.0f);
  h.headless.Wait(1.0f);
  EXPECT_EQ(h.Alpha(), 1.0f);
  EXPECT_FALSE(h.tab("Bottom").IsShowingContent());
}

TEST(InterfaceScenarioTest, TheExitFaceClosesACloseUpThoughOpeningIsForbiddenAndWithoutItsClick) {
  Hall h;
  h.OpenCloseUp();
  // The setting for this test: the flag forbids opening the paints, yet the button shows its exit
  // face. The tap below must still close the close-up.
  ASSERT_FALSE(h.gc().canClickOnChangeBackgroundButton);
  ASSERT_TRUE(h.changeButton().IsShowingExitImage());
  h.Sounds();
  h.Tap(kGui + "ChangeButton");
  h.headless.Wait(0.6f);
  EXPECT_EQ(h.Count("ui/change-turn"), 0) << "only an allowed tap clicks";
  EXPECT_FALSE(h.frame().ActivityCloseUp()->activeSelf());
  EXPECT_FALSE(h.changeButton().IsShowingExitImage());
  // Opening the close-up took both flags away, so closing must hand both back, or doors and paints
  // would stay dead.
  EXPECT_TRUE(h.gc().canClickOnDoors);
  EXPECT_TRUE(h.gc().canClickOnChangeBackgroundButton);
  EXPECT_FALSE(h.gui().InChangeBackgroundMode()) << "closing a close-up fades nothing";
  EXPECT_EQ(h.Alpha(), 1.0f);
}

TEST(InterfaceScenarioTest, ACloseUpOpensAtItsPlaceWithTheHouseDimmedAndFrozen) {
  Hall h;
  h.Sounds();
  h.OpenCloseUp();
  EXPECT_EQ(h.Count("ui/look-closer"), 1);
  Vec3 at = h.frame().ActivityCloseUp()->transform().position();
  // Positions get a small tolerance, unlike the fade's ends, because they come out of float
  // arithmetic.
  EXPECT_NEAR(at.x, -1.6f, 1e-4f);
  EXPECT_NEAR(at.y, 0.4f, 1e-4f);
  EXPECT_TRUE(GameObject::Find("Pictures")) << "the pictures page came with it";
  EXPECT_FALSE(GameObject::Find("Ball")->GetComponent<BoxCollider2D>()->enabled());
  for (int i = 0; i < kMoffleCount; ++i) {
    Moffle* m = MofflePanelController::Instance()->GetMoffle(static_cast<MoffleName>(i));
    Animator* a = m->gameObject()->GetComponentInChildren<Animator>(true);
    // A speed of 0 freezes the animation where it is. The loop covers all the Moffles, and after
    // closing Tivra stands as the sample for the speed returning to 1.
    EXPECT_EQ(a->speed, 0.0f) << "Moffles hold still";
  }
  EXPECT_EQ(h.InHall("Walls/WallLeft")->GetComponent<SpriteRenderer>()->color,
            (Color{0.5f, 0.5f, 0.5f, 1}));
  h.Tap(kGui + "ChangeButton");
  h.headless.Wait(0.6f);
  Moffle* tivra = MofflePanelController::Instance()->GetMoffle(MoffleName::Tivra);
  EXPECT_EQ(tivra->gameObject()->GetComponentInChildren<Animator>(true)->speed, 1.0f);
  EXPECT_TRUE(GameObject::Find("Ball")->GetComponent<BoxCollider2D>()->enabled());
}

TEST(InterfaceScenarioTest, ThePopUpButtonGoesBackAfterItsTimeAndGivesTheDoorsBack) {
  Hall h;
  h.Tap("EntranceHall/PictureFrame");
  // No wait after the tap: the button counts as shown, and the doors are refused, from the first
  // moment.
  ASSERT_TRUE(h.frame().IsShowingActivityButton());
  EXPECT_FALSE(h.gc().canClickOnDoors);
  // The checks bracket the button's time: still out after 2.8 seconds, gone once another 0.3 and
  // 0.2 have passed, which makes about 3.3. The door is tapped in between, near the end of that
  // time.
  h.headless.Wait(2.8f);
  EXPECT_TRUE(h.frame().IsShowingActivityButton());
  h.Tap("DoorLeft");
  h.headless.Wait(0.3f);
  EXPECT_FALSE(h.InHall("Walls/WallLeft/DoorLeft")->GetComponent<Door>()->IsOpen())
      << "doors are refused while the button is out";
  h.headless.Wait(0.2f);
  EXPECT_FALSE(h.frame().IsShowingActivityButton());
  EXPECT_TRUE(h.gc().canClickOnDoors);
  EXPECT_TRUE(h.gc().canClickOnChangeBackgroundButton);
  h.headless.Wait(0.3f);
  // The button stops counting as shown before it has finished shrinking, so its size is checked
  // only after a further wait. The frame must take taps again by then.
  EXPECT_EQ(h.InHall("PictureFrame/PopUp")->transform().localScale().x, 0.0f)
      << "it has shrunk away";
  EXPECT_TRUE(h.InHall("PictureFrame")->GetComponent<BoxCollider2D>()->enabled());
}

TEST(InterfaceScenarioTest, ABandPaintedInTheHallIsStillPaintedAfterAVisitToTheKitchen) {
  Hall h;
  h.OpenPaints();
  h.Tap(kColours + "TabMiddle");
  h.headless.Wait(0.5f);
  h.Sounds();
  h.Tap(kColours + "TabMiddle/Row/Green");
  EXPECT_EQ(h.Count("ui/paint-splat"), 1);
  // The band changes with the tap itself, so there is no wait before this check.
  EXPECT_EQ(h.Sprite("Background/Middle"), "entrance_hall/middle_green");
  // These pointers belong to the interface, which outlives a change of room, so they are still
  // used after the visit to the kitchen. The band belongs to the hall and is looked up again.
  auto* green = h.At<ChangeColorGUIButton>(kColours + "TabMiddle/Row/Green");
  auto* orange = h.At<ChangeColorGUIButton>(kColours + "TabMiddle/Row/Orange");
  EXPECT_TRUE(green->IsMarked());
  EXPECT_FALSE(orange->IsMarked());
  h.Tap(kGui + "ChangeButton");
  h.headless.Wait(1.6f);
  ASSERT_FALSE(h.gui().InChangeBackgroundMode());

  h.LeaveAndComeBack();
  EXPECT_EQ(h.Sprite("Background/Middle"), "entrance_hall/middle_green");
  EXPECT_EQ(h.gc().GetColorOfBackgroundType(BackgroundType::Middle), Index(MoffleColor::Green));
  h.OpenPaints();
  EXPECT_TRUE(green->IsMarked()) << "the row marks the remembered colour when shown again";
  EXPECT_FALSE(orange->IsMarked());
}

TEST(InterfaceScenarioTest, APictureHungInTheHallFrameIsStillThereAfterAVisitToTheKitchen) {
  Hall h;
  EXPECT_EQ(h.Sprite("PictureFrame/Art/Picture"), "pictures/small_sun");
  h.OpenCloseUp();
  h.Sounds();
  h.Tap(kGui + "ChangePanel/Pictures/PictureBoat");
  EXPECT_EQ(h.Count("ui/picture-hang"), 1);
  // One tap changes two pictures, the small one in the frame and the large one in the close-up,
  // and both must come back after the visit.
  EXPECT_EQ(h.Sprite("PictureFrame/Art/Picture"), "pictures/small_boat");
  EXPECT_EQ(h.Sprite("PictureFrame/CloseUp/Picture"), "pictures/big_boat");
  h.Tap(kGui + "ChangeButton");
  h.headless.Wait(0.6f);

  h.LeaveAndComeBack();
  // The controller remembers the picture by id, and 1 is the boat. The two names below show that
  // the hall was dressed from that id.
  EXPECT_EQ(h.gc().GetPictureIDForCurrentRoom(), 1);
  EXPECT_EQ(h.Sprite("PictureFrame/Art/Picture"), "pictures/small_boat");
  EXPECT_EQ(h.Sprite("PictureFrame/CloseUp/Picture"), "pictures/big_boat");
}

TEST(InterfaceScenarioTest, TheCuckooClockRunsWithItsSoundOnATapAndStopsOnTheNext) {
  Hall h;
  h.gc().ChangeRoom(RoomName::Kitchen);  // it hangs in the kitchen
  h.headless.Wait(0.5f);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  Animator* clock = h.InHall("CuckooClock")->GetComponent<Animator>();
  AudioSource* sound = h.InHall("CuckooClock")->GetComponent<AudioSource>();
  // The clock starts with its Animator off. A tap switches Animator and sound together, which is
  // why they are checked as a pair each time.
  EXPECT_FALSE(clock->enabled());
  h.Tap("Kitchen/CuckooClock");
  EXPECT_TRUE(clock->enabled());
  EXPECT_TRUE(sound->isPlaying());
  h.headless.Wait(0.4f);
  EXPECT_NE(h.InHall("CuckooClock/Pendulum")->transform().localEulerAngles().z, 0.0f)
      << "the pendulum swings";
  h.Tap("Kitchen/CuckooClock");
  EXPECT_FALSE(clock->enabled());
  EXPECT_FALSE(sound->isPlaying());
  // Read straight after the stop and compared exactly half a second later: with the Animator off
  // nothing should move the pendulum, not even slightly.
  float swing = h.InHall("CuckooClock/Pendulum")->transform().localEulerAngles().z;
  h.headless.Wait(0.5f);
  EXPECT_EQ(h.InHall("CuckooClock/Pendulum")->transform().localEulerAngles().z, swing)
      << "stopped, it holds its pose";
}

// Every Moffle switches the door colliders back on each frame (after its two-finger guard),
// which used to undo the switch-off of the paint mode: a door tap then left the room with the
// panel out and every thing still transparent.
TEST(InterfaceScenarioTest, TheDoorStaysShutWhileTheWallsArePainted) {
  Hall h;
  // The test needs a Moffle that is out: with none there, nothing would try to switch the door's
  // collider back on and the checks below would prove little.
  ASSERT_TRUE(MofflePanelController::Instance()->GetMoffle(MoffleName::Tivra)->IsShown());
  h.OpenPaints();
  BoxCollider2D* door = h.InHall("Walls/WallLeft/DoorLeft")->GetComponent<BoxCollider2D>();
  // Gives the Moffles several frames in which to switch the collider on, so a switch-off that
  // holds for just one frame does not pass.
  h.headless.Frames(3);
  EXPECT_FALSE(door->enabled());
  h.Tap("DoorLeft");
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_TRUE(h.gui().InChangeBackgroundMode());

  h.Tap(kGui + "ChangeButton");
  h.headless.Wait(1.6f);
  // The same pointer as before the paints were closed, which is fine because the room has not
  // changed in between.
  EXPECT_TRUE(door->enabled()) << "and it opens again once the paints are put away";
}

// The pop-up button takes door taps and the change button away until its time is up; carried
// off with the room (a Moffle dropped on a door meanwhile), it used to leave them off for good.
TEST(InterfaceScenarioTest, AMoffleCarriedOutWhileThePopUpIsOutLeavesTheDoorsWorking) {
  Hall h;
  h.Tap("EntranceHall/PictureFrame");
  ASSERT_FALSE(h.gc().canClickOnDoors);
  // The drag takes 0.8 seconds and the wait 1.0, so the kitchen is reached after about 1.8
  // seconds, while the pop-up stays out for at least 2.8. The room goes before the button's time
  // is up, and the flags must come back without it.
  h.headless.Drag({-3.8f, -1.9f}, h.headless.Resolve(Json("DoorLeft")), 0.8f);
  h.headless.Wait(1.0f);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  EXPECT_TRUE(h.gc().canClickOnDoors);
  EXPECT_TRUE(h.gc().canClickOnChangeBackgroundButton);
  // Walks back through a door as the last proof: the flags not only read true, a tap really opens
  // the way to the hall.
  h.Tap("DoorRight");
  h.headless.Wait(2.0f);
  EXPECT_EQ(h.engine.sceneName(), "EntranceHall");
}

}  // namespace
