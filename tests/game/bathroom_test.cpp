// The bathroom on the real content, checked on the game's own state dump and the house's memory:
// the tub under every plug and shower, the drain and its end, soap, one bather at a time, toys
// floating only on a full tub and within its rim, the toothbrushes' places across visits, the
// towel and the hair-dryer in a Moffle's hand and back, and the toilet's flush.
#include <cmath>

#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/bathroom/BathroomToy.h"
#include "game/objects/bathroom/Hairdryer.h"
#include "game/objects/bathroom/Shower.h"
#include "game/objects/bathroom/Toilet.h"
#include "game/objects/bathroom/Toothbrush.h"
#include "game/objects/bathroom/Towel.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Assets.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

constexpr const char* kSpot = "GameController/GameGUI/MofflePanel/Spot";

struct Bathroom : moffles::test::HouseInTheHall {
  Bathroom() { Enter(); }
  void Enter() {
    gc().ChangeRoom(RoomName::Bathroom);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), "Bathroom");
    Heard();
  }
  void Leave() {
    gc().ChangeRoom(RoomName::Upstairs);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), "Upstairs");
  }
  Shower& Tub() { return *Shower::Instance(); }
  bool Remembered(ShowerConditions c) { return gc().GetBathRoomCondition(c); }
  // A dump takes the sounds started since the last one; they are kept for Heard.
  Json DumpKeepingSounds() {
    Json dump = Dump();
    for (const Json& sound : dump["sounds"]) _heard.push_back(sound["clip"]);
    return dump;
  }
  std::vector<std::string> Heard() {
    std::vector<std::string> out = std::move(_heard);
    _heard.clear();
    for (std::string& clip : Sounds()) out.push_back(clip);
    return out;
  }
  // Whether the renderer of the dump's object ending in `suffix` shows.
  bool Shown(const std::string& suffix) {
    Json dump = DumpKeepingSounds();
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), std::string::npos, suffix) == 0)
        return o["active"].get<bool>() && o["renderers"][0]["shown"].get<bool>();
    }
    ADD_FAILURE() << "no object " << suffix;
    return false;
  }
  bool WaterShown() { return Shown("BathTubWaters/Water"); }
  bool OutflowShown() { return Shown("BathTubWaters/Outflow"); }
  bool SoapShown() { return Shown("Water/Bubbles"); }
  void TapShower() {
    headless.Tap(At("ShowerHead"));
    headless.Frames(2);
  }
  void Plug() {
    headless.Tap(At("Plug"));
    headless.Frames(2);
  }
  void Soap() {
    headless.Tap(At("Soap"));
    headless.Wait(1.2f);
  }
  float DrainSeconds() { return Assets::Get().GetClip("bathroom/drain-gurgle")->length(); }
  void Fill() {
    if (!Tub().IsBathTubPlugedIn()) Plug();
    if (!Tub().IsShowerheadWaterRunning()) TapShower();
    TapShower();  // off again: the tub stays full
    ASSERT_TRUE(Tub().IsBathTubeFullOfWater());
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 Part(MoffleName n, const char* part) {
    return M(n)->gameObject()->transform().Find(part)->gameObject()->GetComponent<Collider2D>()->WorldAABB().Center();
  }
  Vec2 Body(MoffleName n) { return Part(n, "Body"); }
  // In the tub only the head can be taken hold of.
  Vec2 Head(MoffleName n) { return Part(n, "Head"); }
  // A Moffle taken from the panel and let go over `to`; it falls from there.
  void FromPanel(MoffleName n, Vec2 to) {
    headless.Drag(At(std::string(kSpot) + EnumToString(n)), to, 0.5f);
    headless.Wait(1.5f);
  }
  std::vector<std::string> _heard;
  Vec3 Pos(const char* name) { return GameObject::Find(name)->transform().position(); }
  BathroomToy* Toy(const char* name) { return GameObject::Find(name)->GetComponent<BathroomToy>(); }
  static bool Heard(const std::vector<std::string>& sounds, const std::string& clip) {
    return std::find(sounds.begin(), sounds.end(), clip) != sounds.end();
  }
};

TEST(BathroomTest, AFirstVisitFindsAnEmptyPluggedTubWithTheShowerOffAndNoSound) {
  Bathroom h;
  EXPECT_TRUE(h.Tub().IsBathTubPlugedIn());
  EXPECT_FALSE(h.Tub().IsShowerheadWaterRunning());
  EXPECT_FALSE(h.WaterShown());
  EXPECT_FALSE(h.OutflowShown());
  EXPECT_FALSE(h.SoapShown());
  EXPECT_FALSE(h.Shown("ShowerWaters/Stream"));
  EXPECT_TRUE(h.Shown("Plug/In"));
  EXPECT_FALSE(h.Shown("Plug/Out"));
  EXPECT_FALSE(h.Tub().IsBathSoundPlaying());
}

// The plug and the shower decide the tub: every pair, from an empty and from a full tub, as the
// room shows it, as the house remembers it and as the next visit finds it.
TEST(BathroomTest, ThePlugAndTheShowerDecideTheTubAndTheNextVisitFindsItSo) {
  struct Case {
    bool startFull, plugIn, showerOn;
    bool full, waterAfterDrain, outflowAfterDrain;
  };
  const Case cases[] = {
      {false, true, true, true, true, false},    // plugged, running: full at once
      {true, true, false, true, true, false},    // plugged, off: a full tub stays full
      {false, true, false, false, false, false}, // plugged, off: an empty one stays empty
      {true, false, true, false, false, true},   // open, running: never full, always running out
      {false, false, true, false, false, true},
      {true, false, false, false, false, false}, // open, off: it drains and is empty
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(testing::Message() << "from " << (c.startFull ? "full" : "empty") << ", plug "
                                    << (c.plugIn ? "in" : "out") << ", shower " << (c.showerOn ? "on" : "off"));
    Bathroom h;
    if (c.startFull) h.Fill();
    if (!c.plugIn) h.Plug();
    if (c.showerOn) h.TapShower();
    EXPECT_EQ(h.Tub().IsBathTubeFullOfWater(), c.full);
    EXPECT_EQ(h.Remembered(ShowerConditions::WaterInBathTub), c.full);
    EXPECT_EQ(h.Remembered(ShowerConditions::BathTubPlugedIn), c.plugIn);
    EXPECT_EQ(h.Remembered(ShowerConditions::ShowerheadWaterRunning), c.showerOn);
    EXPECT_EQ(h.Shown("ShowerWaters/Stream"), c.showerOn);
    h.headless.Wait(h.DrainSeconds() + 0.3f);
    EXPECT_EQ(h.Tub().IsBathTubeFullOfWater(), c.full);
    EXPECT_EQ(h.WaterShown(), c.waterAfterDrain);
    EXPECT_EQ(h.OutflowShown(), c.outflowAfterDrain);
    EXPECT_EQ(h.Shown("Plug/Out"), !c.plugIn);

    h.Leave();
    h.Enter();
    EXPECT_EQ(h.Tub().IsBathTubeFullOfWater(), c.full);
    EXPECT_EQ(h.WaterShown(), c.full);
    EXPECT_EQ(h.Shown("ShowerWaters/Stream"), c.showerOn);
    EXPECT_EQ(h.Shown("Plug/In"), c.plugIn);
    EXPECT_EQ(h.OutflowShown(), !c.plugIn && c.showerOn);
  }
}

TEST(BathroomTest, PullingThePlugOfAFullTubDrainsWaterAndSoapOneDrainSoundLater) {
  Bathroom h;
  h.Fill();
  h.Soap();
  ASSERT_TRUE(h.SoapShown());
  ASSERT_TRUE(h.Remembered(ShowerConditions::SoapBubblesInWater));
  h.Heard();
  h.Plug();
  EXPECT_TRUE(h.Heard(h.Heard(), "bathroom/drain-gurgle"));
  // Running away: no longer full, but still to be seen, the outflow with it.
  EXPECT_FALSE(h.Remembered(ShowerConditions::WaterInBathTub));
  EXPECT_TRUE(h.WaterShown());
  EXPECT_TRUE(h.OutflowShown());
  EXPECT_TRUE(h.SoapShown());
  h.headless.Wait(h.DrainSeconds() - 0.3f);
  EXPECT_TRUE(h.WaterShown()) << "the water lasts as long as its sound";
  h.headless.Wait(0.5f);
  EXPECT_FALSE(h.WaterShown());
  EXPECT_FALSE(h.OutflowShown());
  EXPECT_FALSE(h.SoapShown());
  EXPECT_FALSE(h.Remembered(ShowerConditions::SoapBubblesInWater));
  EXPECT_FALSE(h.Tub().DoesBathTubContainWater());
}

TEST(BathroomTest, ATubFilledAgainBeforeItsDrainEndsKeepsItsWaterAfterTheShowerIsOff) {
  Bathroom h;
  h.TapShower();
  h.Plug();  // out: the water runs away while the shower runs
  h.headless.Wait(0.5f);
  h.Plug();  // in again: full at once
  h.TapShower();
  ASSERT_TRUE(h.Tub().IsBathTubeFullOfWater());
  h.headless.Wait(h.DrainSeconds() * 2);
  EXPECT_TRUE(h.Tub().IsBathTubeFullOfWater());
  EXPECT_TRUE(h.Remembered(ShowerConditions::WaterInBathTub));
  EXPECT_TRUE(h.WaterShown()) << "the room shows what the house remembers";
  EXPECT_FALSE(h.OutflowShown());
}

TEST(BathroomTest, ThePlugOfAnEmptyTubPopsAndPuttingItBackIsHeardToo) {
  Bathroom h;
  h.Plug();
  std::vector<std::string> out = h.Heard();
  EXPECT_TRUE(h.Heard(out, "bathroom/plug-pop"));
  EXPECT_FALSE(h.Heard(out, "bathroom/drain-gurgle"));
  EXPECT_FALSE(h.WaterShown());
  EXPECT_FALSE(h.OutflowShown());
  h.Plug();
  EXPECT_TRUE(h.Heard(h.Heard(), "bathroom/plug-in"));
  EXPECT_TRUE(h.Tub().IsBathTubPlugedIn());
}

TEST(BathroomTest, SoapIntoAnEmptyTubLeavesNothingAndSoapDuringADrainLastsUntilItsEnd) {
  Bathroom h;
  h.Soap();
  EXPECT_FALSE(h.SoapShown());
  EXPECT_FALSE(h.Remembered(ShowerConditions::SoapBubblesInWater));

  h.Fill();
  h.Plug();
  h.Soap();
  EXPECT_TRUE(h.SoapShown()) << "the water is still there";
  h.headless.Wait(h.DrainSeconds());
  EXPECT_FALSE(h.SoapShown());
}

TEST(BathroomTest, OneMoffleBathesAtATimeAndHumsOnlyInAFullTub) {
  Bathroom h;
  ASSERT_EQ(h.gc().GetPlacementOfMoffle(MoffleName::Dombi), RoomName::None) << "Dombi waits on the panel";
  h.FromPanel(MoffleName::Dombi, {-4.3f, 1.0f});
  Moffle* dombi = h.M(MoffleName::Dombi);
  ASSERT_TRUE(dombi->IsInBath());
  EXPECT_TRUE(Shower::HasMoffleInside());
  EXPECT_TRUE(h.Remembered(ShowerConditions::HasMoffleInBathTub));
  EXPECT_FALSE(h.Tub().IsBathSoundPlaying()) << "no water, no bath";

  h.Fill();
  EXPECT_TRUE(h.Tub().IsBathSoundPlaying());

  // A second Moffle over the occupied tub is not taken: it falls past to the floor in front.
  h.FromPanel(MoffleName::Bimmel, {-5.5f, 1.0f});
  Moffle* bimmel = h.M(MoffleName::Bimmel);
  EXPECT_FALSE(bimmel->IsInBath());
  EXPECT_FALSE(bimmel->IsFalling());
  EXPECT_LT(bimmel->transform().position().y, -2.5f) << "it stands on the floor, not in the air over the tub";
  EXPECT_TRUE(dombi->IsInBath());

  // The drain ends the bath's hum; lifting the bather out frees the tub for the next.
  h.Plug();
  h.headless.Wait(h.DrainSeconds() + 0.3f);
  EXPECT_FALSE(h.Tub().IsBathSoundPlaying());
  h.headless.Drag(h.Head(MoffleName::Dombi), {1.0f, -3.0f}, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_FALSE(dombi->IsInBath());
  EXPECT_FALSE(h.Remembered(ShowerConditions::HasMoffleInBathTub));
  h.headless.Drag(h.Head(MoffleName::Bimmel), {-4.3f, 1.0f}, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_TRUE(bimmel->IsInBath());
}

TEST(BathroomTest, TheBatherIsFoundInTheTubNextVisitAndCanStillBeLiftedOut) {
  Bathroom h;
  h.FromPanel(MoffleName::Dombi, {-4.3f, 1.0f});
  ASSERT_TRUE(h.M(MoffleName::Dombi)->IsInBath());
  h.Leave();
  h.Enter();
  EXPECT_TRUE(h.M(MoffleName::Dombi)->IsInBath());
  EXPECT_TRUE(h.Remembered(ShowerConditions::HasMoffleInBathTub));
  h.headless.Drag(h.Head(MoffleName::Dombi), {1.0f, -3.0f}, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_FALSE(h.Remembered(ShowerConditions::HasMoffleInBathTub)) << "the tub is free again";
}

TEST(BathroomTest, ToysFloatOnlyOnAFullTubWithinItsRimAndStopBobbingWhenLifted) {
  Bathroom h;
  Vec2 overWater{-4.8f, -1.4f};
  h.headless.Drag(h.At("ToyBoat"), overWater, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_FALSE(h.Toy("ToyBoat")->isInBathTub) << "an empty tub takes no toy";
  EXPECT_LT(h.Pos("ToyBoat").y, -2.5f) << "it fell to the floor";

  h.Fill();
  struct Case {
    const char* toy;
    float dropX, expectX;
  };
  const Case cases[] = {{"ToyBoat", -2.9f, h.Tub().RimRight()},
                        {"ToyDuck", -6.2f, h.Tub().RimLeft()},
                        {"ToyBoat", -5.0f, -5.0f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.toy);
    h.Heard();
    h.headless.Drag(h.At(c.toy), {c.dropX, -1.4f}, 0.5f);
    h.headless.Frames(2);
    BathroomToy* toy = h.Toy(c.toy);
    ASSERT_TRUE(toy->isInBathTub);
    EXPECT_TRUE(h.Heard(h.Heard(), "bathroom/toy-splash"));
    EXPECT_NEAR(h.Pos(c.toy).x, c.expectX, 0.02f);
    // It bobs about the water line, never drifting away from it.
    float lo = 1e9f, hi = -1e9f;
    for (int i = 0; i < 120; ++i) {
      h.headless.Frames(1);
      lo = std::min(lo, h.Pos(c.toy).y);
      hi = std::max(hi, h.Pos(c.toy).y);
    }
    EXPECT_GT(hi - lo, 0.02f) << "it bobs";
    EXPECT_LE(hi, h.Tub().WaterLevel() + toy->amplitude + 0.001f);
    EXPECT_GE(lo, h.Tub().WaterLevel() - toy->amplitude - 0.001f);
  }
  // Lifted, it stops bobbing at once.
  h.headless.Down(h.At("ToyDuck"));
  h.headless.Move(h.At("ToyDuck") + Vec2{0.5f, 0.5f});
  h.headless.Frames(2);
  EXPECT_FALSE(h.Toy("ToyDuck")->isInBathTub);
  h.headless.Up(h.At("ToyDuck"));
  h.headless.Wait(1.5f);

  // The boat is found floating next visit; the drain leaves it on the tub's bottom.
  h.Leave();
  h.Enter();
  EXPECT_TRUE(h.Toy("ToyBoat")->isInBathTub);
  h.Plug();
  h.headless.Wait(h.DrainSeconds() + 0.3f);
  EXPECT_FALSE(h.Toy("ToyBoat")->isInBathTub);
  EXPECT_NEAR(h.Pos("ToyBoat").y, h.Tub().TubBottom(), 0.01f);
  EXPECT_TRUE(h.Tub().IsInsideTub(h.Pos("ToyBoat")));
}

TEST(BathroomTest, TheShowerCurtainIsFoundAsFarDrawnAsItWasLeft) {
  Bathroom h;
  auto width = [&] { return std::abs(GameObject::Find("ShowerCurtain")->transform().localScale().x); };
  EXPECT_FLOAT_EQ(width(), 1.0f) << "drawn across the tub at first";
  h.headless.Drag({-5.2f, 2.5f}, {-8.0f, 2.5f}, 0.5f);
  h.headless.Frames(2);
  EXPECT_FLOAT_EQ(h.gc().showerCurtainValue, 0.0f);
  EXPECT_FLOAT_EQ(width(), 0.25f) << "pushed back to the wall";
  EXPECT_TRUE(h.Heard(h.Heard(), "bathroom/curtain-rings"));
  h.Leave();
  h.Enter();
  EXPECT_FLOAT_EQ(width(), 0.25f);
}

// ---- Small things --------------------------------------------------------------------------

Toothbrush* Brush(const char* colour) {
  return GameObject::Find(std::string("Toothbrush") + colour)->GetComponent<Toothbrush>();
}

TEST(BathroomTest, ToothbrushesAreFoundWhereTheyWereLeftVisitAfterVisit) {
  Bathroom h;
  Vec3 slot = h.Pos("ToothbrushRed");
  Vec3 green = h.Pos("ToothbrushGreen");
  h.headless.Drag(h.At("ToothbrushRed"), {-1.0f, -3.2f}, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_FALSE(h.gc().GetToothbrushOnHolder(MoffleColor::Red));
  Vec3 onFloor = h.Pos("ToothbrushRed");
  EXPECT_LT(onFloor.y, -2.5f);

  h.Leave();
  h.Enter();
  EXPECT_NEAR(h.Pos("ToothbrushRed").x, onFloor.x, 0.01f) << "still where it was left";
  EXPECT_NEAR(h.Pos("ToothbrushRed").y, onFloor.y, 0.01f);
  EXPECT_EQ(h.Pos("ToothbrushGreen"), green);
  EXPECT_TRUE(h.gc().GetToothbrushOnHolder(MoffleColor::Green));

  // Back on the cup it goes into its own slot, with a sound, and is remembered there.
  h.Heard();
  h.headless.Drag(h.At("ToothbrushRed"), h.At("ToothbrushCup"), 0.5f);
  h.headless.Wait(0.5f);
  EXPECT_NEAR(h.Pos("ToothbrushRed").x, slot.x, 0.01f);
  EXPECT_NEAR(h.Pos("ToothbrushRed").y, slot.y, 0.01f);
  EXPECT_TRUE(h.gc().GetToothbrushOnHolder(MoffleColor::Red));
  EXPECT_FALSE(h.Heard().empty());
  h.Leave();
  h.Enter();
  EXPECT_NEAR(h.Pos("ToothbrushRed").y, slot.y, 0.01f);

  // Lifted out and dropped back in one go: still in the holder.
  h.headless.Drag(h.At("ToothbrushBlue"), h.At("ToothbrushCup"), 0.5f);
  h.headless.Wait(0.5f);
  EXPECT_TRUE(h.gc().GetToothbrushOnHolder(MoffleColor::Blue));
  EXPECT_TRUE(Brush("Blue")->WasLastPlacedOnHolder());
}

TEST(BathroomTest, ThingsHandedToAMoffleAreHeldAndUsedAndPutBack) {
  Bathroom h;
  h.FromPanel(MoffleName::Dombi, {2.6f, -2.8f});
  Moffle* dombi = h.M(MoffleName::Dombi);
  ASSERT_FALSE(dombi->IsFalling());

  // The towel: folded while carried, wrapped about the Moffle in its hand, hung up on its rail.
  Towel* towel = GameObject::Find("Towel")->GetComponent<Towel>();
  Vec3 onRail = h.Pos("Towel");
  h.headless.Down(h.At("Towel"));
  h.headless.Move(h.At("Towel") + Vec2{0.6f, -0.6f});
  h.headless.Frames(2);
  EXPECT_EQ(towel->State(), Towel::TowelState::New);
  for (int i = 1; i <= 10; ++i) h.headless.Move(h.At("Towel") + (h.Body(MoffleName::Dombi) - h.At("Towel")) * (i / 10.0f));
  h.headless.Up(h.Body(MoffleName::Dombi));
  h.headless.Frames(3);
  ASSERT_EQ(dombi->HeldObject(), GameObject::Find("Towel")->GetComponent<MovableObject>());
  EXPECT_EQ(towel->State(), Towel::TowelState::InUse);
  h.headless.Drag(h.At("Towel"), h.At("TowelRail"), 0.5f);
  h.headless.Wait(0.5f);
  EXPECT_EQ(dombi->HeldObject(), nullptr);
  EXPECT_EQ(towel->State(), Towel::TowelState::Hanging);
  EXPECT_NEAR(h.Pos("Towel").x, onRail.x, 0.05f);
  EXPECT_NEAR(h.Pos("Towel").y, onRail.y, 0.05f);

  // The hair-dryer blows exactly while it is held.
  Hairdryer* dryer = GameObject::Find("Hairdryer")->GetComponent<Hairdryer>();
  EXPECT_FALSE(dryer->IsBlowing());
  h.headless.Drag(h.At("Hairdryer"), h.Body(MoffleName::Dombi), 0.5f);
  h.headless.Frames(3);
  ASSERT_EQ(dombi->HeldObject(), GameObject::Find("Hairdryer")->GetComponent<MovableObject>());
  EXPECT_TRUE(dryer->IsBlowing());
  EXPECT_TRUE(h.Shown("Hairdryer/Air"));
  h.headless.Drag(h.At("Hairdryer"), {-1.0f, -3.3f}, 0.5f);
  h.headless.Wait(1.5f);
  EXPECT_EQ(dombi->HeldObject(), nullptr);
  EXPECT_FALSE(dryer->IsBlowing());
  EXPECT_FALSE(h.Shown("Hairdryer/Air"));

  // A toothbrush held points the way its Moffle faces, however often the pose is updated.
  h.headless.Drag(h.At("ToothbrushYellow"), h.Body(MoffleName::Dombi), 0.5f);
  h.headless.Frames(3);
  Transform& brush = GameObject::Find("ToothbrushYellow")->transform();
  ASSERT_EQ(dombi->HeldObject(), brush.gameObject()->GetComponent<MovableObject>());
  float sign = std::copysign(1.0f, brush.localScale().x);
  for (int i = 0; i < 3; ++i) brush.gameObject()->GetComponent<MovableObject>()->UpdateObjectForChangeSprite(false);
  EXPECT_EQ(std::copysign(1.0f, brush.localScale().x), sign);
  EXPECT_FALSE(h.gc().GetToothbrushOnHolder(MoffleColor::Yellow));
}

TEST(BathroomTest, AFlushLastsItsTimeAfterTheLastTapAndTheButtonComesBack) {
  Bathroom h;
  Toilet* toilet = GameObject::Find("Toilet")->GetComponent<Toilet>();
  Vec3 rest = GameObject::Find("FlushButton")->transform().localPosition();
  h.headless.Tap(h.At("FlushButton"));
  h.headless.Frames(1);
  EXPECT_TRUE(h.Heard(h.Heard(), "bathroom/flush"));
  EXPECT_TRUE(toilet->IsFlushing());
  EXPECT_TRUE(h.Shown("Toilet/FlushWater"));
  EXPECT_LT(GameObject::Find("FlushButton")->transform().localPosition().y, rest.y) << "pushed in";

  h.headless.Wait(1.0f);
  h.headless.Tap(h.At("FlushButton"));  // again during the flush: its time starts over
  h.headless.Wait(1.4f);
  EXPECT_TRUE(toilet->IsFlushing());
  h.headless.Wait(0.6f);
  EXPECT_FALSE(toilet->IsFlushing());
  EXPECT_FALSE(h.Shown("Toilet/FlushWater"));
  EXPECT_EQ(GameObject::Find("FlushButton")->transform().localPosition(), rest);
}

}  // namespace
