// The living room on the real content, checked on the game's own state dump: the record player's
// states (needle, tune, the tune's end), records that can't be lost or taken while they spin,
// Moffles dancing wherever they are, and a visit that finds the player silent.
#include <algorithm>
#include <cmath>
#include <map>

#include "game_fixture.h"

#include "game/objects/living_room/DialButton.h"
#include "game/objects/living_room/DialNumber.h"
#include "game/objects/living_room/DragHandOnWatch.h"
#include "game/objects/living_room/Fish.h"
#include "game/objects/living_room/Phone.h"
#include "game/objects/living_room/RockingHorse.h"
#include "game/objects/living_room/SnowGloble.h"
#include "game/objects/living_room/TimeSetterGUI.h"
#include "game/objects/living_room/VinylRecord.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "game/objects/living_room/Watch.h"
#include "game/objects/living_room/Yarn.h"
#include "platform/AudioSource.h"
#include "platform/Image.h"
#include "platform/Physics2D.h"
#include "platform/Synth.h"
#include "platform/Text.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// Each axis is compared by itself with a margin of 0.02, wide enough for rounding but far smaller
// than the 0.92 between two cubbies.
bool Near(Vec2 a, Vec2 b) { return std::abs(a.x - b.x) < 0.02f && std::abs(a.y - b.y) < 0.02f; }

// The fixture of the record player tests, and the base of the phone and watch close-ups. It goes
// to the hall first and then into the living room, so that every test begins with a real change of
// room. Tests then act through `headless` and read the result from a dump or from the game's
// state.
struct LivingRoom : GameWorld {
  LivingRoom() : GameWorld(Prepare()) {
    headless.Wait(0.5f);
    gc().ChangeRoom(RoomName::EntranceHall);
    headless.Wait(0.5f);
    Enter();
  }
  // Runs as the argument of the base constructor, so the recipe loader is installed before the
  // world is built from the content folder. It is static because no part of the fixture exists yet
  // at that point.
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  // Also used by tests for a second visit. It waits for the scene to change, checks that it did,
  // and clears the sounds so that later checks start from silence.
  void Enter() {
    gc().ChangeRoom(RoomName::LivingRoom);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "LivingRoom");
    Sounds();
  }
  Vec2 At(const std::string& what) { return headless.Resolve(Json(what)); }
  Json Dump() { return DumpEngineState(engine); }
  // Compares only the end of the path, with no regard to where a name begins: "Watch" would also
  // match a longer name ending in it. That is why callers pass enough of the path to be clear. The
  // first match wins, and the pointer is valid only as long as the dump.
  const Json* Object(const Json& dump, const std::string& suffix) {
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), std::string::npos, suffix) == 0) return &o;
    }
    return nullptr;
  }
  Vec2 PositionIn(const Json& dump, const std::string& suffix) {
    const Json* o = Object(dump, suffix);
    // A missing object is put absurdly far away, so Near() fails for it and the test reports an
    // error instead of reading through a null pointer.
    if (!o) return {1e9f, 1e9f};
    return {(*o)["position"][0].get<float>(), (*o)["position"][1].get<float>()};
  }
  // The name of the tune now playing. A missing player, a source that is not playing and a source
  // without a clip all give "", so "" simply means that no tune is heard.
  std::string Clip(const Json& dump) {
    const Json* o = Object(dump, "MusicCorner/RecordPlayer");
    if (!o || !(*o)["audioSources"][0]["playing"].get<bool>()) return "";
    return (*o)["audioSources"][0]["clip"].is_null() ? "" : (*o)["audioSources"][0]["clip"].get<std::string>();
  }
  std::string RecordState(const Json& dump, const std::string& colour) {
    const Json* o = Object(dump, "Record" + colour + "/Disc");
    return o ? (*o)["animators"][0]["state"].get<std::string>() : "";
  }
  // Every Moffle's "Dance" flag, wherever it is.
  int Dancers(const Json& dump) {
    int n = 0;
    // Objects without animators give an empty list and are passed over. An animator counts only if
    // it has a "Dance" flag and the flag is set, so those of records and other things add nothing.
    for (const Json& o : dump["objects"])
      for (const Json& a : o.value("animators", Json::array()))
        if (a["parameters"].contains("Dance") && a["parameters"]["Dance"].get<bool>()) ++n;
    return n;
  }
  // Asked for afresh at every use and not stored, so that it can be used on both sides of a change
  // of room.
  VinylTurntable* Player() { return VinylTurntable::Current(); }
  // The arm is tapped in a different place when the player is on than when it is off. Work the
  // point out right before each tap; one kept from before the last tap would miss.
  Vec2 ArmPoint() { return Player()->IsPlayerOn() ? At("ArmOn") : At("ArmOff"); }

  Vec2 Slot(const char* colour) {
    // The cubbies of the sideboard, left to right.
    static const std::map<std::string, Vec2> slots = {
        {"Red", {3.5f, -1.88f}}, {"Green", {4.42f, -1.88f}}, {"Blue", {5.34f, -1.88f}}, {"Yellow", {6.26f, -1.88f}}};
    // An unknown colour throws here, so a misspelt name stops the test and doesn't give a wrong
    // place.
    return slots.at(colour);
  }
  Vec2 OnPlatter() { return {5.42f, -0.54f}; }
};

TEST(LivingRoomTest, TheNeedleThenTheRecordsTuneWhileEveryMoffleDancesAndTheEndSwitchesItOff) {
  LivingRoom h;
  ASSERT_NE(h.Player(), nullptr);
  // Two Moffles live in the hall: they dance too, out of sight.
  ASSERT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Tivra), RoomName::EntranceHall);
  Json before = h.Dump();
  ASSERT_TRUE(Near(h.PositionIn(before, "RecordYellow"), h.OnPlatter())) << "yellow starts on the player";
  EXPECT_EQ(h.Dancers(before), 0);

  h.headless.Tap(h.ArmPoint());
  // Two frames only, so that the dump falls within the needle's sound: the record spins already,
  // but neither tune nor dancing has begun.
  h.headless.Frames(2);
  Json starting = h.Dump();
  bool needle = false;
  for (const Json& s : starting["sounds"]) needle |= s["clip"] == "living/record-start";
  EXPECT_TRUE(needle) << "the needle's sound comes first";
  EXPECT_EQ(h.Clip(starting), "") << "no tune during the needle's sound";
  EXPECT_EQ(h.RecordState(starting, "Yellow"), "Spin");
  EXPECT_EQ(h.Dancers(starting), 0) << "dancing waits for the tune";

  // A spinning record can't be taken.
  h.headless.Drag(h.OnPlatter(), {0, -3.5f}, 0.4f);
  h.headless.Wait(0.3f);
  EXPECT_TRUE(Near(h.PositionIn(h.Dump(), "RecordYellow"), h.OnPlatter()));

  // Together with the drag and the wait above, more than two seconds have passed since the tap, by
  // which time the needle's sound is over and the tune has begun.
  h.headless.Wait(1.5f);
  Json playing = h.Dump();
  EXPECT_EQ(h.Clip(playing), "music/record-yellow");
  EXPECT_EQ(h.Dancers(playing), 4) << "all four Moffles dance, in this room or another";
  EXPECT_TRUE(Near(h.PositionIn(playing, "RecordYellow"), h.OnPlatter()));

  const AudioClip* tune = Assets::Get().GetClip("music/record-yellow");
  // Makes sure that a real tune was loaded. The wait below is as long as the clip, so a very short
  // one would make the test of its end worthless.
  ASSERT_GE(tune->length(), 40.0f);
  // The tune has been playing for a while already, so waiting for its whole length and a little
  // more is certain to pass its end.
  h.headless.Wait(tune->length() + 0.2f);
  Json after = h.Dump();
  EXPECT_FALSE(h.Player()->IsPlayerOn()) << "the tune's end switches the player off";
  EXPECT_EQ(h.Clip(after), "");
  EXPECT_EQ(h.RecordState(after, "Yellow"), "Still");
  EXPECT_EQ(h.Dancers(after), 0);
  // Still now, so it can be lifted off again: into its cubby.
  h.headless.Drag(h.OnPlatter(), {0, -3.5f}, 0.4f);
  h.headless.Wait(0.3f);
  EXPECT_TRUE(Near(h.PositionIn(h.Dump(), "RecordYellow"), h.Slot("Yellow")));
}

TEST(LivingRoomTest, EachRecordPlaysItsOwnTuneAndOneDroppedOnAnOccupiedPlayerGoesBackToItsCubby) {
  LivingRoom h;
  // Occupied by yellow: the red record goes back into its own cubby, still counted there.
  h.headless.Drag(h.Slot("Red"), h.OnPlatter(), 0.4f);
  h.headless.Wait(0.3f);
  EXPECT_TRUE(Near(h.PositionIn(h.Dump(), "RecordRed"), h.Slot("Red")));
  // The picture and the game's state are checked separately: the record must lie in its cubby and
  // also be counted there, or the next visit would find it elsewhere.
  EXPECT_TRUE(h.gc().GetVinylRecordOnHolder(MoffleColor::Red));
  EXPECT_EQ(h.gc().colorOfVinylOnTurnTable, MoffleColor::Yellow);

  // Yellow let go on the floor goes home too; the player is free for the next.
  h.headless.Drag(h.OnPlatter(), {-2, -3.6f}, 0.4f);
  h.headless.Wait(0.3f);
  EXPECT_TRUE(Near(h.PositionIn(h.Dump(), "RecordYellow"), h.Slot("Yellow")));
  EXPECT_FALSE(h.gc().hasTurnTableAVinylOnIt);
  EXPECT_TRUE(h.gc().GetVinylRecordOnHolder(MoffleColor::Yellow));

  struct Case {
    const char* colour;
    const char* tune;
  };
  for (Case c : {Case{"Red", "music/record-red"}, Case{"Green", "music/record-green"},
                 Case{"Blue", "music/record-blue"}}) {
    SCOPED_TRACE(c.colour);
    // Let go 0.28 to the right of the resting place on purpose. The check that follows allows
    // 0.02, so it passes only if the player pulls the record into place.
    h.headless.Drag(h.Slot(c.colour), {5.7f, -0.55f}, 0.4f);
    h.headless.Wait(0.3f);
    ASSERT_TRUE(Near(h.PositionIn(h.Dump(), std::string("Record") + c.colour), h.OnPlatter()));
    EXPECT_TRUE(h.gc().hasTurnTableAVinylOnIt);
    h.headless.Tap(h.ArmPoint());
    h.headless.Wait(2.0f);
    EXPECT_EQ(h.Clip(h.Dump()), c.tune);
    h.headless.Tap(h.ArmPoint());  // off again: the record is still and can go home
    h.headless.Wait(0.2f);
    EXPECT_EQ(h.Clip(h.Dump()), "");
    EXPECT_EQ(h.Dancers(h.Dump()), 0);
    // The player was switched off above; while it is on the record spins and this drag would leave
    // it where it is.
    h.headless.Drag(h.OnPlatter(), h.Slot(c.colour), 0.4f);
    h.headless.Wait(0.3f);
    EXPECT_TRUE(Near(h.PositionIn(h.Dump(), std::string("Record") + c.colour), h.Slot(c.colour)));
  }
}

TEST(LivingRoomTest, SwitchedOffDuringTheNeedleNoTuneFollowsAndATapWithNoRecordOnlyMovesTheArm) {
  LivingRoom h;
  h.headless.Tap(h.ArmPoint());
  // Short enough to fall within the needle's sound, so the second tap comes before the tune has
  // started.
  h.headless.Wait(0.3f);
  h.headless.Tap(h.ArmPoint());
  // The other tests hear the tune two seconds after the tap. Waiting longer than that shows that
  // the start of the tune was called off and not merely late.
  h.headless.Wait(2.5f);
  EXPECT_EQ(h.Clip(h.Dump()), "");
  EXPECT_EQ(h.RecordState(h.Dump(), "Yellow"), "Still");

  h.headless.Drag(h.OnPlatter(), h.Slot("Yellow"), 0.4f);
  h.headless.Wait(0.3f);
  h.Sounds();
  h.headless.Tap(h.ArmPoint());
  h.headless.Wait(2.5f);
  // The whole list is compared, so any further sound in those 2.5 seconds fails the test, the
  // needle's as much as a tune.
  EXPECT_EQ(h.Sounds(), std::vector<std::string>{"living/record-arm"}) << "a click, no needle";
  EXPECT_TRUE(h.Player()->IsPlayerOn()) << "the arm moved";
  EXPECT_EQ(h.Clip(h.Dump()), "");
  EXPECT_EQ(h.Dancers(h.Dump()), 0);
}

TEST(LivingRoomTest, LeavingWhileItPlaysStopsTheDancingAndTheNextVisitIsSilentWithTheRecordStillOn) {
  LivingRoom h;
  h.headless.Tap(h.ArmPoint());
  h.headless.Wait(2.0f);
  ASSERT_EQ(h.Dancers(h.Dump()), 4);
  // The room is left with the player still on, so whatever ends the dancing must come from leaving
  // and not from a tap on the arm.
  h.gc().ChangeRoom(RoomName::EntranceHall);
  h.headless.Wait(0.5f);
  ASSERT_EQ(h.engine.sceneName(), "EntranceHall");
  EXPECT_EQ(h.Dancers(h.Dump()), 0) << "no music is left to dance to";
  h.Enter();
  Json back = h.Dump();
  // Of the player's state only the record on it is kept: the player is off and the disc still, but
  // yellow lies where it was.
  EXPECT_FALSE(h.Player()->IsPlayerOn());
  EXPECT_EQ(h.Clip(back), "");
  EXPECT_EQ(h.RecordState(back, "Yellow"), "Still");
  EXPECT_TRUE(Near(h.PositionIn(back, "RecordYellow"), h.OnPlatter()));
  for (const char* c : {"Red", "Green", "Blue"})
    EXPECT_TRUE(Near(h.PositionIn(back, std::string("Record") + c), h.Slot(c))) << c;
}

}  // namespace

// ---- The telephone ------------------------------------------------------------------------------


namespace {

TEST(PhoneTest, TheDialFollowsAClockwiseTurnUpToItsStopAndNeverTurnsBackPastItsRest) {
  struct Case {
    // `angle` is how far the disk has been turned, negative for clockwise. `stop` is where the
    // hole ends up, counted the other way round the circle.
    float angle, stop;
    bool moves;
  };
  // A hole whose stop is 290 may be turned clockwise by 70 degrees at most.
  for (Case c : {Case{0, 290, true}, Case{-10, 290, true}, Case{-70, 290, true}, Case{-71, 290, false},
                 Case{-200, 290, false}, Case{10, 290, false}, Case{-300, 38, true}, Case{-323, 38, false}})
    EXPECT_EQ(Phone::CheckIfDialingInCorrectArea(c.angle, c.stop), c.moves) << c.angle << " with stop " << c.stop;
}

TEST(PhoneTest, SixNumbersReachAMoffleEachInItsLanguageAndAnyOtherNumberNobody) {
  struct Case {
    int number, clip;
  };
  for (Case c : {Case{4411, 0}, Case{3459, 1}, Case{8620, 2}, Case{7921, 3}, Case{3915, 4}, Case{3306, 5},
                 Case{1234, 6}, Case{4412, 6}, Case{0, 6}})
    EXPECT_EQ(Phone::ClipIndexOfNumber(c.number), c.clip) << c.number;
}

// Opens the phone's close-up the way a child does, with a tap on the phone and another on what
// pops up, and adds a finger that dials. The helpers work in the close-up, so they need the
// constructor to have opened it.
struct PhoneCloseUp : LivingRoom {
  PhoneCloseUp() {
    headless.Tap(At("Phone"));
    headless.Wait(0.5f);
    headless.Tap(At("PopUp"));
    headless.Wait(1.2f);
    phone = GameObject::Find("Phone")->GetComponent<Phone>();
    EXPECT_TRUE(phone->gameObject()->transform().Find("CloseUp")->gameObject()->activeSelf()) << "the close-up is open";
    Sounds();
  }
  // Searches inactive children too, and gives null when no hole has the digit.
  DialButton* Hole(int digit) {
    for (DialButton* b : phone->gameObject()->GetComponentsInChildren<DialButton>(true))
      if (b->Digit() == digit) return b;
    return nullptr;
  }
  // A point on the circle of the holes, 1.5 from the world's origin. Zero degrees lies to the
  // right, at (1.5, 0), and angles grow counter-clockwise, so 90 is (0, 1.5).
  static Vec2 OnCircle(float degrees) {
    float r = degrees * 3.1415927f / 180.0f;
    return {1.5f * std::cos(r), 1.5f * std::sin(r)};
  }
  // A finger in the hole, turned by `degrees` (clockwise when positive) in small steps, then lifted.
  void Turn(int digit, float degrees, int steps = 24) {
    // The hole's angle is read once, before the touch: the hole moves with the disk, and the
    // finger's path has to be measured from where it began.
    float a0 = Hole(digit)->ButtonAngle();
    headless.Down(OnCircle(a0));
    // Subtracting makes a positive `degrees` go clockwise. The turn is cut up so that the disk can
    // follow: 70 degrees in 24 steps is just under 3 degrees a move.
    for (int i = 1; i <= steps; ++i) headless.Move(OnCircle(a0 - degrees * static_cast<float>(i) / steps));
    headless.Frames(2);
    headless.Up(OnCircle(a0 - degrees));
    headless.Frames(1);
  }
  void Dial(int digit) {
    // From the hole's rest to its stop is 360 less the stop angle, so a stop of 290 needs a turn
    // of 70. Anything less dials nothing.
    Turn(digit, 360 - Hole(digit)->StopAngle());
    headless.Wait(1.4f);  // the dial runs home
  }
  // The digits in the order the display's children are found, with -1 for a place that is still
  // empty.
  std::vector<int> Display() {
    std::vector<int> out;
    for (DialNumber* d : phone->gameObject()->GetComponentsInChildren<DialNumber>(true)) out.push_back(d->Shown());
    return out;
  }
  std::string CallClip() {
    std::vector<AudioSource*> s;
    phone->gameObject()->GetComponents<AudioSource>(s);
    // The call plays on the phone's second audio source. Fewer than two sources, no clip, or a
    // clip that is not playing all give "".
    return s.size() > 1 && s[1]->clip() && s[1]->isPlaying() ? s[1]->clip()->name : "";
  }
  Phone* phone = nullptr;
};

TEST(PhoneTest, DialledByAFingerToTheStopAFourDigitNumberCallsAndTheDialIsLockedUntilTheCallEnds) {
  PhoneCloseUp h;
  ASSERT_NE(h.phone, nullptr);
  h.Dial(4);
  EXPECT_EQ(h.Display(), (std::vector<int>{4, -1, -1, -1}));
  EXPECT_NEAR(h.phone->DiskAngle(), 0, 0.01) << "the dial has run home";
  h.Dial(4);
  h.Dial(1);
  EXPECT_EQ(h.CallClip(), "") << "three digits are no number yet";
  // Turn() and not Dial() for the last digit, because Dial() would wait for the dial to run home
  // and the call should be seen starting at once.
  h.Turn(1, 360 - h.Hole(1)->StopAngle());
  EXPECT_EQ(h.CallClip(), "phone/greeting-english");
  EXPECT_EQ(h.Display(), (std::vector<int>{4, 4, 1, 1}));
  EXPECT_TRUE(h.phone->IsLocked());
  // Locked: a hole doesn't even take the finger.
  h.headless.Wait(1.5f);
  h.Turn(5, 360 - h.Hole(5)->StopAngle());
  h.headless.Wait(0.2f);
  EXPECT_EQ(h.phone->DialedCount(), 4);
  EXPECT_NEAR(h.phone->DiskAngle(), 0, 0.01);

  // Some of the greeting has been heard by now, so waiting for its full length is sure to reach
  // beyond its end and the lock must be gone.
  h.headless.Wait(Assets::Get().GetClip("phone/greeting-english")->length());
  EXPECT_FALSE(h.phone->IsLocked());
  EXPECT_EQ(h.Display(), (std::vector<int>{-1, -1, -1, -1})) << "the call over, the display is clear";
  h.Dial(7);
  EXPECT_EQ(h.Display(), (std::vector<int>{7, -1, -1, -1})) << "the next number starts afresh";
}

TEST(PhoneTest, ALetGoShortOfTheStopOrACounterClockwiseTurnDialsNothingAndNoTurnGoesPastTheStop) {
  PhoneCloseUp h;
  // Half way to its stop and let go: the dial runs home, nothing dialled.
  h.Turn(5, (360 - h.Hole(5)->StopAngle()) / 2);
  EXPECT_TRUE(h.phone->IsTurningBack());
  h.headless.Wait(1.4f);
  EXPECT_EQ(h.phone->DialedCount(), 0);
  EXPECT_NEAR(h.phone->DiskAngle(), 0, 0.01);
  // Turned the wrong way the disk stays put.
  float a0 = h.Hole(2)->ButtonAngle();
  h.headless.Down(PhoneCloseUp::OnCircle(a0));
  // Adding to the angle is counter-clockwise. The finger goes 48 degrees that way and stays down
  // while the disk is checked, so a disk that moved and sprang back would not go unnoticed.
  for (int i = 1; i <= 12; ++i) h.headless.Move(PhoneCloseUp::OnCircle(a0 + 4.0f * i));
  EXPECT_NEAR(h.phone->DiskAngle(), 0, 0.01);
  h.headless.Up(PhoneCloseUp::OnCircle(a0 + 48));
  h.headless.Wait(1.6f);
  EXPECT_EQ(h.phone->DialedCount(), 0);
  // Pulled on past its stop, the disk holds there: the hole stays at the stop and still dials.
  float b0 = h.Hole(1)->ButtonAngle();
  h.headless.Down(PhoneCloseUp::OnCircle(b0));
  // The finger goes on to 120 degrees, well beyond the stop.
  for (int i = 1; i <= 30; ++i) h.headless.Move(PhoneCloseUp::OnCircle(b0 - 4.0f * i));
  float held = h.phone->DiskAngle();
  // DiskAngle() counts a clockwise turn down from 360, so 70 degrees read as 290. The two bounds
  // allow 289.5 to 300: held close to the stop and no further.
  EXPECT_GT(held, 360 - 70 - 0.5f) << "never past the stop";
  EXPECT_LT(held, 360 - 60) << "but at it";
  h.headless.Frames(2);
  h.headless.Up(PhoneCloseUp::OnCircle(b0 - 120));
  h.headless.Wait(1.4f);
  EXPECT_EQ(h.Display(), (std::vector<int>{1, -1, -1, -1}));
}

TEST(PhoneTest, TheResetKeyInTheMiddleOfANumberClearsTheDisplayAndTheNextDigitGoesFirst) {
  PhoneCloseUp h;
  h.Dial(3);
  h.Dial(9);
  h.headless.Tap(h.At("Reset"));
  h.headless.Frames(2);
  EXPECT_EQ(h.Display(), (std::vector<int>{-1, -1, -1, -1}));
  // If the reset had cleared only what is shown, this 8 would land in the third place, after the 3
  // and the 9.
  h.Dial(8);
  EXPECT_EQ(h.Display(), (std::vector<int>{8, -1, -1, -1}));
}

}  // namespace

// ---- The watch and the time setter --------------------------------------------------------------

namespace {

TEST(WatchTest, TheTimeSettersTextsAreTwelveThenTwoDigitHoursAndOnTheHourOrHalfPast) {
  struct Case {
    int hour;
    const char* text;
  };
  // Hour 0 is written as 12 and the others are filled up to two digits. The minute is not a number
  // of minutes but a choice: 0 for the full hour and 1 for half past.
  for (Case c : {Case{0, "12"}, Case{1, "01"}, Case{9, "09"}, Case{10, "10"}, Case{11, "11"}})
    EXPECT_EQ(TimeSetterGUI::HourText(c.hour), c.text) << c.hour;
  EXPECT_EQ(TimeSetterGUI::MinuteText(0), "00");
  EXPECT_EQ(TimeSetterGUI::MinuteText(1), "30");
}

// Opens the watch's close-up in the same two taps as the phone and finds the watch and the time
// setter. The setter is fetched last, since its page opens along with the close-up.
struct WatchCloseUp : LivingRoom {
  WatchCloseUp() {
    headless.Tap(At("LivingRoom/Watch"));
    headless.Wait(0.5f);
    headless.Tap(At("LivingRoom/Watch/PopUp"));
    headless.Wait(1.2f);
    for (GameObject* go : engine.AllObjects())
      if (Watch* w = go && !go->destroyed() ? go->GetComponent<Watch>() : nullptr) watch = w;
    setter = TimeSetterGUI::Instance();
    Sounds();
  }
  DragHandOnWatch* Hand(WatchHandSize size) {
    // The big hand is known by its object's name, and any other hand found counts as the small
    // one: the two comparisons must agree, both true or both false.
    for (DragHandOnWatch* h : watch->gameObject()->GetComponentsInChildren<DragHandOnWatch>(true))
      if ((size == WatchHandSize::Big) == (h->gameObject()->name() == "BigMinuteHand")) return h;
    return nullptr;
  }
  // The point `along` world units out from the centre in the direction a hand at `angle` points.
  static Vec2 Along(float angle, float along) {
    // A hand at angle 0 points straight up, hence the 90 added: 0 gives (0, along) and -90 gives
    // (along, 0). Clockwise is negative, as on the dial.
    float r = (angle + 90) * 3.1415927f / 180.0f;
    return {along * std::cos(r), along * std::sin(r)};
  }
  void Set(WatchHandSize size, float angle) {
    // The hand is gripped where it points now, so Set() can be called several times in a row. The
    // big hand is taken further out than the small one.
    float from = Hand(size)->Angle();
    float reach = size == WatchHandSize::Big ? 1.7f : 0.4f;
    headless.Drag(Along(from, reach), Along(angle, reach), 0.4f);
    headless.Frames(2);
  }
  Watch* watch = nullptr;
  TimeSetterGUI* setter = nullptr;
};

TEST(WatchTest, EachTargetHasItsWindowsAndNineOClockTakesTheHourHandOnEitherSideOfNine) {
  WatchCloseUp h;
  ASSERT_NE(h.watch, nullptr);
  struct Case {
    int hour, minute;
    float big, small;
    bool set;
  };
  // The hour hand belongs at -30 for each hour and another -15 at half past, so 3:30 is -105. Past
  // nine the table writes the same direction as a positive angle: 10:00 is -300, or 60. Nine
  // itself lies on the seam, at 90 or -270, so 80 and -260 both pass while 79 and -259 do not.
  for (Case c : {Case{0, 0, 0, 0, true}, Case{0, 0, 9.9f, -9.9f, true}, Case{0, 0, 10, 0, false},
                 Case{0, 0, 0, 10, false}, Case{3, 1, -180, -105, true}, Case{3, 1, -180, -100, false},
                 Case{3, 1, -180, -110, false}, Case{3, 1, -170, -105, false}, Case{3, 0, 0, 0, false},
                 Case{8, 1, -180, -255, true}, Case{9, 0, 0, 85, true}, Case{9, 0, 0, 80, true},
                 Case{9, 0, 0, -260, true}, Case{9, 0, 0, -268, true}, Case{9, 0, 0, 79, false},
                 Case{9, 0, 0, -259, false}, Case{9, 1, -180, 75, true}, Case{9, 1, -180, 85, false},
                 Case{9, 1, -180, 65, false}, Case{10, 0, 0, 60, true}, Case{10, 0, 0, 70, false},
                 Case{11, 1, -180, 15, true}, Case{11, 1, -180, 20, false}}) {
    // Works out the windows for the target first, then places both hands directly without
    // dragging, so that HandsAreSet() is tested on exact angles.
    h.watch->CalculateMaximumAndMinimumValuesForHands(c.hour, c.minute);
    h.watch->SetAngelForSmallVersionOfHand(WatchHandSize::Big, c.big);
    h.watch->SetAngelForSmallVersionOfHand(WatchHandSize::Small, c.small);
    EXPECT_EQ(h.watch->HandsAreSet(), c.set) << c.hour << ":" << (c.minute ? "30" : "00") << " with the minute hand at "
                                             << c.big << " and the hour hand at " << c.small;
  }
}

TEST(WatchTest, BothHandsTurnedToTheAskedTimeGiveTheRewardSpinThenANewTimeAndTheHouseKeepsTheHands) {
  WatchCloseUp h;
  ASSERT_NE(h.setter, nullptr) << "the time setter's page opened with the close-up";
  // Sets a known time in place of the one the page opened with, so the texts and angles below can
  // be fixed.
  h.setter->ShowTime(3, 1);
  Transform* card = h.setter->transform().Find("Card");
  ASSERT_NE(card, nullptr);
  EXPECT_EQ(card->Find("Hour")->gameObject()->GetComponent<Text>()->text, "03");
  EXPECT_EQ(card->Find("Minute")->gameObject()->GetComponent<Text>()->text, "30");
  EXPECT_EQ(card->Find("MiniWatch")->gameObject()->GetComponent<Image>()->sprite->picture, "ui/mini_watch_03_30");
  int times = 0;
  // Only the number of calls is of interest, not the hour and minute passed along. It is added
  // after ShowTime() so that it counts from here.
  h.setter->newTimeEvent.Add(static_cast<Object*>(nullptr), [&times](int, int) { ++times; });

  h.Set(WatchHandSize::Big, -180);
  EXPECT_NEAR(h.Hand(WatchHandSize::Big)->Angle(), -180, 1.0);
  EXPECT_FALSE(h.Hand(WatchHandSize::Big)->IsSpinning()) << "one hand alone gives nothing";
  // Clears the sounds made by the first hand, so a "watch/reward" found below belongs to the
  // second.
  h.Sounds();
  h.Set(WatchHandSize::Small, -105);  // and at once the reward: the hands are already spinning
  std::vector<std::string> sounds = h.Sounds();
  EXPECT_NE(std::find(sounds.begin(), sounds.end(), "watch/reward"), sounds.end());
  EXPECT_TRUE(h.Hand(WatchHandSize::Big)->IsSpinning());
  EXPECT_TRUE(h.Hand(WatchHandSize::Small)->IsSpinning());
  // Read while the hands are spinning: the house must hold the angles the child set and not those
  // the spin passes through.
  EXPECT_NEAR(h.gc().GetHandOnWatchAngel(WatchHandSize::Big), -180, 1.0);
  EXPECT_NEAR(h.gc().GetHandOnWatchAngel(WatchHandSize::Small), -105, 1.0);
  h.headless.Wait(4.2f);
  EXPECT_FALSE(h.Hand(WatchHandSize::Big)->IsSpinning());
  EXPECT_GE(times, 1) << "a new time is asked once the spin is over";
  // The spin moved only the big hands: the small watch on the wall shows the time that was set.
  Json after = h.Dump();
  EXPECT_NEAR(h.Object(after, "LivingRoom/Watch/MinuteHand")->at("rotation").get<float>(), -180, 1.0);
  EXPECT_NEAR(h.Object(after, "LivingRoom/Watch/HourHand")->at("rotation").get<float>(), -105, 1.0);

  // Another visit: the hands are where the child left them.
  h.gc().HideActivity();
  h.headless.Wait(0.5f);
  h.gc().ChangeRoom(RoomName::EntranceHall);
  h.headless.Wait(0.5f);
  h.Enter();
  Json back = h.Dump();
  EXPECT_NEAR(h.Object(back, "LivingRoom/Watch/MinuteHand")->at("rotation").get<float>(), -180, 1.0);
  EXPECT_NEAR(h.Object(back, "LivingRoom/Watch/HourHand")->at("rotation").get<float>(), -105, 1.0);
}

}  // namespace

// ---- The toys -----------------------------------------------------------------------------------

namespace {

template <class T>
T* Find(Engine& engine) {
  // The first match that is alive and active in its scene. Empty entries and destroyed objects in
  // the list are stepped over before their components are asked for.
  for (GameObject* go : engine.AllObjects())
    if (T* c = go && !go->destroyed() && go->activeInHierarchy() ? go->GetComponent<T>() : nullptr) return c;
  return nullptr;
}

TEST(ToysTest, TheFishTurnsAtEachEndOnlyFacingThatWayAndSwimsBack) {
  LivingRoom h;
  Fish* fish = Find<Fish>(h.engine);
  ASSERT_NE(fish, nullptr);
  // From the middle towards +x, facing normally: it turns at +0.3, not before.
  int turns = 0;
  bool wasTurning = false;
  // Both start outside the fish's range of -0.3 to 0.3, on the wrong side, so the first frame
  // replaces them with a real position.
  float most = -1, least = 1;
  for (int frame = 0; frame < 60 * 16; ++frame) {
    h.headless.Frames(1);
    float x = fish->transform().localPosition().x;
    most = std::max(most, x);
    least = std::min(least, x);
    // Counts the frame in which a turn begins and no other, as a turn lasts for several frames.
    // The position is checked at that same moment, when the fish has just met its bound.
    if (fish->IsTurning() && !wasTurning) {
      ++turns;
      // It turns where it faces: at the + end while facing normally, at the - end mirrored.
      if (fish->FacesNormally())
        EXPECT_GE(x, 0.3f - 0.01f);
      else
        EXPECT_LE(x, -0.3f + 0.01f);
    }
    wasTurning = fish->IsTurning();
    // The scale's sign is compared only between turns; while the fish is turning it need not yet
    // agree with the way it faces.
    if (!fish->IsTurning()) {
      EXPECT_EQ(fish->transform().localScale().x > 0, fish->FacesNormally()) << "it faces the way it swims";
    }
  }
  EXPECT_GE(turns, 3) << "to and fro, turning at each end";
  EXPECT_LT(most, 0.3f + 0.01f);
  EXPECT_GT(least, -0.3f - 0.01f) << "never past a bound";
}

TEST(ToysTest, TheHorseRocksForItsTimeAfterTheLastTapTheGlobeSnowsOnlyWhenShakenTheYarnKnitsWhenHeld) {
  LivingRoom h;
  RockingHorse* horse = Find<RockingHorse>(h.engine);
  ASSERT_NE(horse, nullptr);
  h.headless.Tap(h.At("RockingHorse"));
  h.headless.Wait(3.0f);
  h.headless.Tap(h.At("RockingHorse"));
  // Six seconds after the first tap but three after the second. Still rocking now and at rest 1.2
  // seconds later, the horse rocks for between 3 and 4.2 seconds after the last tap, so the first
  // alone would have run out.
  h.headless.Wait(3.0f);
  EXPECT_TRUE(horse->IsRocking()) << "the second tap started the time again";
  h.headless.Wait(1.2f);
  EXPECT_FALSE(horse->IsRocking());

  SnowGloble* globe = Find<SnowGloble>(h.engine);
  ASSERT_NE(globe, nullptr);
  Vec2 g = h.At("SnowGlobe");
  h.headless.Drag(g, g + Vec2{0.3f, 0}, 1.0f);  // slow: no snow
  h.headless.Frames(2);
  EXPECT_FALSE(globe->IsSnowing());
  // Nearly one unit in 0.05 seconds, about twenty units a second, against 0.3 a second in the slow
  // drag before. Speed decides, not merely being moved.
  h.headless.Drag(g, g + Vec2{0.9f, 0.4f}, 0.05f);  // a shake
  EXPECT_TRUE(globe->IsSnowing());
  h.headless.Wait(4.0f);
  h.headless.Drag(g, g + Vec2{0.9f, 0.4f}, 0.05f);  // shaken again while it snows: no longer snow
  // A little over five seconds after the first shake but only 1.2 after the second. Had the second
  // started the time again, it would still be snowing.
  h.headless.Wait(1.2f);
  EXPECT_FALSE(globe->IsSnowing());

  Yarn* yarn = Find<Yarn>(h.engine);
  ASSERT_NE(yarn, nullptr);
  EXPECT_FALSE(yarn->IsKnitting());
  // The yarn's methods are called directly here, without a touch: the update while it is held
  // starts the knitting and the removal ends it.
  yarn->ChangeSpriteUpdate(nullptr, true);
  EXPECT_TRUE(yarn->IsKnitting());
  yarn->ChangeSpriteOnRemove();
  EXPECT_FALSE(yarn->IsKnitting());
}

}  // namespace
