// The kitchen's fire side on the real content, checked on the game's state dump: the cooker's
// knobs and glows, the wood stove's wood, flame, light and crackle as the wood grows, the fire and
// the wood kept across visits, the candles, the hanging lamp and food that is eaten for good.
#include <algorithm>
#include <cmath>

#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/objects/kitchen/LampHangLight.h"
#include "game/ui/MofflePanelController.h"

using namespace moffles;
using moffles::test::HouseInTheHall;

namespace {

// The fixture of these tests: it stands in the kitchen when a test begins. Tests act through
// `headless`, take a dump, and read it through the helpers below. The closing Sounds() clears what
// was heard on the way in, so a later check of the dump's sounds is not answered by the walk.
struct Kitchen : HouseInTheHall {
  Kitchen() {
    Walk("DoorLeft", "Kitchen");
    Sounds();
  }
  // Finds an object by the end of its path, whole names only: "Light" finds ".../Candles/Light"
  // but not ".../Stove/FireLight", since a slash must stand before the match. The first match in
  // dump order wins. The result points into `dump`, so the dump has to outlive it.
  const Json* Object(const Json& dump, const std::string& suffix) {
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      if (p.size() >= suffix.size() && p.compare(p.size() - suffix.size(), std::string::npos, suffix) == 0 &&
          (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
        return &o;
    }
    return nullptr;
  }
  // An object missing from the dump counts as not shown, the same as an inactive one or one whose
  // first renderer is off.
  bool Shown(const Json& dump, const std::string& name) {
    const Json* o = Object(dump, name);
    return o && (*o)["active"].get<bool>() && (*o)["renderers"][0]["shown"].get<bool>();
  }
  std::string Picture(const Json& dump, const std::string& name) {
    const Json* o = Object(dump, name);
    return o ? (*o)["renderers"][0]["sprite"].get<std::string>() : "";
  }
  static bool Heard(const Json& dump, const std::string& clip) {
    return std::any_of(dump["sounds"].begin(), dump["sounds"].end(), [&](const Json& s) { return s["clip"] == clip; });
  }
  // The stove's parts as the child sees them.
  struct StoveView {
    // Starts at -1, which Look() replaces at once, so -1 means a view that was never filled in.
    int woodShown = -1;  // the picture shown, 1 to 3, or 0 with none; -2 if more than one shows
    bool flame = false;
    float flameScale = 0;
    bool light = false;
    float range = 0;
    bool crackling = false;
    float volume = 0;
  };
  // Gathers the stove's state from four kinds of dump entry: renderers, scale, light and audio
  // source. A part that is missing leaves its default (false or 0) instead of stopping the test.
  StoveView Look(const Json& d) {
    StoveView v;
    v.woodShown = 0;
    // The first picture found sets its own number and a further one turns it into -2, which then
    // sticks. With Wood1 and Wood3 both shown the value runs 0, 1, -2, so it can't pass for a
    // proper count.
    for (int k = 1; k <= 3; ++k)
      if (Shown(d, "Stove/Wood" + std::to_string(k))) v.woodShown = v.woodShown == 0 ? k : -2;
    v.flame = Shown(d, "Stove/Flame");
    if (const Json* f = Object(d, "Stove/Flame")) v.flameScale = (*f)["scale"][0].get<float>();
    if (const Json* l = Object(d, "Stove/FireLight")) {
      v.light = (*l)["lights"][0]["enabled"].get<bool>();
      v.range = (*l)["lights"][0]["range"].get<float>();
    }
    if (const Json* s = Object(d, "KitchenFire/Stove")) {
      v.crackling = (*s)["audioSources"][0]["playing"].get<bool>();
      v.volume = (*s)["audioSources"][0]["volume"].get<float>();
    }
    return v;
  }
  Vec2 StoveAt() { return At("Stove"); }
  // A piece from the basket into the stove, and its sound let fade.
  void PutWood() {
    headless.Drag(At("Firewood"), StoveAt(), 0.4f);
    headless.Wait(0.6f);
  }
  // The lighter carried over the stove (or anything), then on and let go on the floor beside the
  // cooker, where it lies in nobody's way.
  void HoldLighterOver(Vec2 where) {
    // Both ends of the way are fixed before the touch goes down, because the lighter moves with
    // the finger and At("Lighter") would then give another place.
    Vec2 from = At("Lighter"), aside{4.9f, -2.9f};
    headless.Down(from);
    // Twelve even steps; the last has the factor 12/12 and so ends exactly on `where`. The cast
    // matters: whole-number division would give 0 until the last step and the lighter would jump.
    for (int i = 1; i <= 12; ++i) headless.Move(from + (where - from) * (static_cast<float>(i) / 12));
    // The finger stays down for these frames: the lighter has a flame only while it is carried, so
    // it has to do its work before it is let go.
    headless.Frames(3);
    for (int i = 1; i <= 12; ++i) headless.Move(where + (aside - where) * (static_cast<float>(i) / 12));
    headless.Up(aside);
    headless.Wait(1.2f);
  }
};

// The knobs are tried one after another in the same kitchen, and each is switched off again before
// the next, which the check that the other glows stay dark depends on.
TEST(KitchenFireTest, EachKnobSwitchesItsOwnGlowWithItsOwnSounds) {
  Kitchen h;
  struct Case {
    const char* knob;
    const char* glow;
    const char* on;
    const char* off;
  };
  const Case cases[] = {{"KnobLeft", "HotplateLeft", "kitchen/knob-on", "kitchen/knob-off"},
                        {"KnobMiddle", "OvenGlow", "kitchen/oven-on", "kitchen/oven-off"},
                        {"KnobRight", "HotplateRight", "kitchen/knob-on", "kitchen/knob-off"}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.knob);
    h.headless.Tap(h.At(c.knob));
    // Long enough for the glow to reach full alpha, checked below as exactly 1. The next test
    // looks after three frames instead and finds it still faint.
    h.headless.Wait(0.8f);
    Json on = h.Dump();
    EXPECT_TRUE(h.Shown(on, c.glow));
    // The absolute value accepts a quarter turn either way, since the direction is not what is
    // tested.
    EXPECT_NEAR(std::fabs(h.Object(on, c.knob)->at("rotation").get<float>()), 90.0f, 0.01f);
    EXPECT_TRUE(Kitchen::Heard(on, c.on));
    EXPECT_FLOAT_EQ(h.Object(on, c.glow)->at("renderers")[0]["color"][3].get<float>(), 1.0f) << "fully warmed up";
    for (const Case& other : cases) {
      // This compares pointers, not text. It works because `c` and `other` refer to the same
      // array, so a case meets its own pointer exactly when it is compared with itself.
      if (other.glow != c.glow) {
        EXPECT_FALSE(h.Shown(on, other.glow)) << other.glow << " stays dark";
      }
    }
    h.headless.Tap(h.At(c.knob));
    h.headless.Frames(2);
    Json off = h.Dump();
    EXPECT_FALSE(h.Shown(off, c.glow));
    EXPECT_NEAR(h.Object(off, c.knob)->at("rotation").get<float>(), 0.0f, 0.01f);
    EXPECT_TRUE(Kitchen::Heard(off, c.off));
  }
}

TEST(KitchenFireTest, AGlowWarmsUpRatherThanAppearingAtOnce) {
  Kitchen h;
  h.headless.Tap(h.At("KnobLeft"));
  h.headless.Frames(3);
  // Index 3 of the colour is its alpha. The dump is a temporary that lives until the end of this
  // statement, so the number must be copied out here and the pointer from Object() not kept.
  float early = h.Object(h.Dump(), "HotplateLeft")->at("renderers")[0]["color"][3].get<float>();
  EXPECT_GT(early, 0.0f);
  EXPECT_LT(early, 0.9f);
}

// Pieces of wood, then the lighter: the flame, the light around the stove and the crackle all
// grow with the wood.
TEST(KitchenFireTest, TheFireGrowsWithTheWood) {
  struct Case {
    int pieces;
    float scale, range, volume;
  };
  // What one, two and three pieces must give. The steps are uneven, the range going 2.6, 3.9, 6.5,
  // so the values are listed rather than worked out from the count.
  const Case cases[] = {{1, 0.55f, 2.6f, 0.1f}, {2, 0.78f, 3.9f, 0.2f}, {3, 1.0f, 6.5f, 0.3f}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.pieces);
    // A new kitchen for every case, so that wood and fire from the case before can't add to the
    // count.
    Kitchen h;
    for (int i = 0; i < c.pieces; ++i) h.PutWood();
    // Looked at before the lighter comes near: wood by itself must change the picture and the
    // count but light nothing.
    Json cold = h.Dump();
    Kitchen::StoveView v = h.Look(cold);
    EXPECT_EQ(v.woodShown, c.pieces) << "only the picture of all the pieces shows";
    EXPECT_FALSE(v.flame);
    EXPECT_FALSE(v.light);
    EXPECT_FALSE(v.crackling);
    EXPECT_EQ(h.gc().numberOfFirewoodsInStove, c.pieces);
    h.HoldLighterOver(h.StoveAt());
    v = h.Look(h.Dump());
    EXPECT_TRUE(v.flame);
    EXPECT_NEAR(v.flameScale, c.scale, 1e-4f);
    EXPECT_TRUE(v.light);
    EXPECT_NEAR(v.range, c.range, 1e-4f);
    EXPECT_TRUE(v.crackling);
    EXPECT_NEAR(v.volume, c.volume, 1e-4f);
    EXPECT_TRUE(h.gc().isFireInStoveOn);
  }
}

TEST(KitchenFireTest, WoodOnABurningFireGrowsItAtOnceAndAFourthPieceIsRefused) {
  Kitchen h;
  h.PutWood();
  h.HoldLighterOver(h.StoveAt());
  ASSERT_NEAR(h.Look(h.Dump()).flameScale, 0.55f, 1e-4f);
  // The lighter is not used again, so the larger flame, range and volume below can come only from
  // the added piece.
  h.PutWood();
  Json two = h.Dump();
  EXPECT_TRUE(Kitchen::Heard(two, "kitchen/firewood-in"));
  Kitchen::StoveView v = h.Look(two);
  EXPECT_EQ(v.woodShown, 2);
  EXPECT_NEAR(v.flameScale, 0.78f, 1e-4f);
  EXPECT_NEAR(v.range, 3.9f, 1e-4f);
  EXPECT_NEAR(v.volume, 0.2f, 1e-4f);
  h.PutWood();
  // Clears the sounds of the first three pieces; otherwise their "firewood-in" would still be
  // found when the fourth is checked.
  h.Sounds();
  h.PutWood();
  Json four = h.Dump();
  EXPECT_FALSE(Kitchen::Heard(four, "kitchen/firewood-in")) << "the fourth piece goes in without a sound: it does not";
  EXPECT_EQ(h.gc().numberOfFirewoodsInStove, 3);
  EXPECT_EQ(h.Look(four).woodShown, 3);
  EXPECT_NEAR(h.Look(four).flameScale, 1.0f, 1e-4f);
  // The piece went back to its basket, hidden, whatever became of it.
  EXPECT_FALSE(h.Shown(four, "Firewood"));
  EXPECT_LT((h.At("Firewood") - Vec2{7.6f, -3.55f}).Length(), 0.01f);
}

TEST(KitchenFireTest, TheLighterOverAnEmptyStoveAndATapOnAColdOneDoNothing) {
  Kitchen h;
  // The lighter ends up on the floor afterwards, so the wood put in next meets no carried flame.
  h.HoldLighterOver(h.StoveAt());
  Kitchen::StoveView v = h.Look(h.Dump());
  EXPECT_FALSE(v.flame);
  EXPECT_FALSE(v.light);
  EXPECT_FALSE(h.gc().isFireInStoveOn);
  h.PutWood();
  h.PutWood();
  h.Sounds();
  // The same tap that empties a burning stove: on a cold one it may only knock, and both pieces
  // must stay.
  h.headless.Tap(h.StoveAt());
  h.headless.Frames(2);
  Json tapped = h.Dump();
  EXPECT_EQ(h.Look(tapped).woodShown, 2) << "the cold stove keeps its wood";
  EXPECT_EQ(h.gc().numberOfFirewoodsInStove, 2);
  EXPECT_TRUE(Kitchen::Heard(tapped, "kitchen/stove-knock")) << "but the tap is heard";
  // A lighter that is only lying there is no flame: dropping the wood near it lights nothing.
  EXPECT_FALSE(h.Look(tapped).flame);
}

TEST(KitchenFireTest, ATapPutsTheFireOutAndEmptiesTheStove) {
  Kitchen h;
  h.PutWood();
  h.PutWood();
  h.HoldLighterOver(h.StoveAt());
  h.Sounds();
  h.headless.Tap(h.StoveAt());
  h.headless.Frames(2);
  Json out = h.Dump();
  Kitchen::StoveView v = h.Look(out);
  EXPECT_EQ(v.woodShown, 0);
  EXPECT_FALSE(v.flame);
  EXPECT_FALSE(v.light);
  EXPECT_TRUE(Kitchen::Heard(out, "kitchen/fire-out"));
  // `crackling` is just the playing flag of the stove's first audio source, so it is read after
  // the hiss has had time to end and not straight after the tap.
  h.headless.Wait(0.8f);
  EXPECT_FALSE(h.Look(h.Dump()).crackling) << "once the hiss is over, the stove is silent";
  EXPECT_EQ(h.gc().numberOfFirewoodsInStove, 0);
  EXPECT_FALSE(h.gc().isFireInStoveOn);
}

TEST(KitchenFireTest, TheFireAndTheWoodAreThereAgainAfterAVisitToTheHall) {
  Kitchen h;
  h.PutWood();
  h.PutWood();
  h.HoldLighterOver(h.StoveAt());
  h.Walk("DoorRight", "EntranceHall");
  // Read while standing in the hall: the count and the fire live in the game's own state and not
  // in the kitchen's objects. The checks after the walk back show that the stove's looks follow
  // from them.
  EXPECT_EQ(h.gc().numberOfFirewoodsInStove, 2);
  EXPECT_TRUE(h.gc().isFireInStoveOn);
  h.Walk("DoorLeft", "Kitchen");
  Kitchen::StoveView v = h.Look(h.Dump());
  EXPECT_EQ(v.woodShown, 2);
  EXPECT_TRUE(v.flame);
  EXPECT_NEAR(v.flameScale, 0.78f, 1e-4f);
  EXPECT_TRUE(v.light);
  EXPECT_NEAR(v.range, 3.9f, 1e-4f);
  EXPECT_TRUE(v.crackling);
  EXPECT_NEAR(v.volume, 0.2f, 1e-4f);
  // Wood left unlit is kept too, and the cooker is off again.
  h.headless.Tap(h.StoveAt());
  // The tap has just emptied the stove, so the count goes 2, 0, 1. Finding one piece after the
  // next visit shows that the emptying was kept as well as the new piece.
  h.PutWood();
  // The oven is left switched on as the child leaves. Unlike the wood, a knob's state is not kept,
  // so the glow must be gone on return.
  h.headless.Tap(h.At("KnobMiddle"));
  h.Walk("DoorRight", "EntranceHall");
  h.Walk("DoorLeft", "Kitchen");
  Json back = h.Dump();
  EXPECT_EQ(h.Look(back).woodShown, 1);
  EXPECT_FALSE(h.Look(back).flame);
  EXPECT_FALSE(h.Shown(back, "OvenGlow"));
}

TEST(KitchenFireTest, TheLighterLightsTheCandlesAndATapBlowsThemOut) {
  Kitchen h;
  Json before = h.Dump();
  EXPECT_EQ(h.Picture(before, "Candles"), "kitchen/candles_unlit");
  EXPECT_FALSE(h.Shown(before, "Candles/FlameLeft"));
  EXPECT_FALSE(h.Object(before, "Candles/Light")->at("lights")[0]["enabled"].get<bool>());
  // A tap only ever puts candles out. On unlit ones it makes its own sound and leaves picture,
  // flames and light alone.
  h.headless.Tap(h.At("Candles"));
  h.headless.Frames(2);
  Json tapped = h.Dump();
  EXPECT_EQ(h.Picture(tapped, "Candles"), "kitchen/candles_unlit") << "unlit candles stay unlit";
  EXPECT_TRUE(Kitchen::Heard(tapped, "kitchen/candles-tap"));

  h.HoldLighterOver(h.At("Candles"));
  Json lit = h.Dump();
  EXPECT_EQ(h.Picture(lit, "Candles"), "kitchen/candles_lit");
  EXPECT_TRUE(h.Shown(lit, "Candles/FlameLeft"));
  EXPECT_TRUE(h.Shown(lit, "Candles/FlameRight"));
  EXPECT_TRUE(h.Object(lit, "Candles/Light")->at("lights")[0]["enabled"].get<bool>());
  EXPECT_TRUE(Kitchen::Heard(lit, "kitchen/candles-light"));
  EXPECT_FALSE(h.gc().isFireInStoveOn) << "the candles are not the stove";

  h.headless.Tap(h.At("Candles"));
  h.headless.Frames(2);
  Json out = h.Dump();
  EXPECT_EQ(h.Picture(out, "Candles"), "kitchen/candles_unlit");
  EXPECT_FALSE(h.Shown(out, "Candles/FlameLeft"));
  EXPECT_FALSE(h.Object(out, "Candles/Light")->at("lights")[0]["enabled"].get<bool>());
  EXPECT_TRUE(Kitchen::Heard(out, "kitchen/candles-blow"));
}

TEST(KitchenFireTest, TheLightersFlameBurnsOnlyWhileItIsCarried) {
  Kitchen h;
  Vec2 from = h.At("Lighter");
  EXPECT_FALSE(h.Shown(h.Dump(), "Lighter/Flame"));
  h.headless.Down(from);
  // Eight moves of (-0.3, -0.1) end at (-2.4, -0.8), the point where the finger is lifted later.
  // The dump is taken before that, with the lighter still in hand.
  for (int i = 1; i <= 8; ++i) h.headless.Move(from + Vec2{-0.3f * static_cast<float>(i), -0.1f * static_cast<float>(i)});
  Json carried = h.Dump();
  EXPECT_TRUE(h.Shown(carried, "Lighter/Flame"));
  EXPECT_EQ(h.Picture(carried, "Lighter"), "kitchen/lighter_on");
  EXPECT_TRUE(Kitchen::Heard(carried, "kitchen/lighter"));
  h.headless.Up(from + Vec2{-2.4f, -0.8f});
  h.headless.Frames(2);
  Json down = h.Dump();
  EXPECT_FALSE(h.Shown(down, "Lighter/Flame"));
  EXPECT_EQ(h.Picture(down, "Lighter"), "kitchen/lighter_off");
}

TEST(KitchenFireTest, TheHangingLampBlinksAfterATapAndStopsDarkAfterTheNext) {
  Kitchen h;
  LampHangLight* lamp = h.Get<LampHangLight>("HangingLamp");
  ASSERT_NE(lamp, nullptr);
  EXPECT_FALSE(lamp->ShowsLit());
  h.headless.Tap(h.At("HangingLamp"));
  ASSERT_TRUE(lamp->IsLightBlinking());
  // The blinking starts from a value between 0.1 and 0.9, so the test can't know when the lamp
  // changes and counts changes instead.
  float phase = lamp->currentBlinkingFrequency;
  EXPECT_GE(phase, 0.1f);
  EXPECT_LE(phase, 0.9f);
  int changes = 0;
  bool last = lamp->ShowsLit();
  for (int i = 0; i < 180; ++i) {
    h.headless.Frames(1);
    // Compared frame by frame, so every switch seen between two frames counts once, whether on or
    // off.
    if (lamp->ShowsLit() != last) ++changes;
    last = lamp->ShowsLit();
  }
  EXPECT_GE(changes, 2) << "it goes on and off by itself";
  h.headless.Tap(h.At("HangingLamp"));
  // The second tap may land while the lamp is lit or dark; after a second it must be dark and no
  // longer blinking.
  h.headless.Wait(1.0f);
  EXPECT_FALSE(lamp->IsLightBlinking());
  EXPECT_FALSE(lamp->ShowsLit());
}

// The kitchen's door pushes each food back by its own depth step as the kitchen loads, so the food
// must carry the names it looks for; the scene is made afresh at every visit, so the steps do not
// pile up from one visit to the next.
TEST(KitchenFireTest, TheDoorFindsTheFoodByItsNamesAtEveryVisit) {
  Kitchen h;
  struct Case {
    const char* name;
    float depth;
  };
  const Case cases[] = {{"Grapes_0", -0.04f}, {"Bun_0", -0.04f}, {"DonutRed", -0.06f}, {"DonutBlue", -0.10f}};
  // The second pass reads a kitchen that was left and entered again. If the steps piled up,
  // Grapes_0 would then stand at -0.08 instead of -0.04.
  for (int visit = 0; visit < 2; ++visit) {
    Json d = h.Dump();
    for (const Case& c : cases) {
      SCOPED_TRACE(c.name);
      const Json* o = h.Object(d, c.name);
      ASSERT_NE(o, nullptr);
      EXPECT_NEAR((*o)["position"][2].get<float>(), c.depth, 1e-5f);
    }
    h.Walk("DoorRight", "EntranceHall");
    h.Walk("DoorLeft", "Kitchen");
  }
}

TEST(KitchenFireTest, FoodHandedToAMoffleIsEatenBiteByBiteAndStaysEaten) {
  Kitchen h;
  // Tivra comes along into the kitchen to eat.
  h.Walk("DoorRight", "EntranceHall");
  // Tivra is placed from the hall, before the walk back, so that she is there when the kitchen is
  // entered.
  h.gc().SetPlacementOfMoffleToRoom(MoffleName::Tivra, RoomName::Kitchen);
  h.Walk("DoorLeft", "Kitchen");
  Moffle* tivra = MofflePanelController::Instance()->GetMoffle(MoffleName::Tivra);
  ASSERT_TRUE(tivra && tivra->IsShown());
  h.Sounds();
  // The mouth is taken as 0.9 above the Moffle's own position; the food has to be let go there to
  // be handed over.
  Vec2 mouth = tivra->transform().position().xy() + Vec2{0, 0.9f};
  h.headless.Drag(h.At("Grapes_0"), mouth, 0.5f);
  h.headless.Frames(2);
  ASSERT_NE(tivra->HeldObject(), nullptr) << "Tivra takes the grapes";
  h.headless.Wait(0.5f);
  Json bitten = h.Dump();
  EXPECT_EQ(h.Picture(bitten, "Grapes_0"), "kitchen/grapes_1") << "one bite taken";
  h.headless.Wait(2.5f);
  Json done = h.Dump();
  EXPECT_EQ(h.Object(done, "Grapes_0"), nullptr) << "all eaten";
  EXPECT_EQ(tivra->HeldObject(), nullptr);
  int bites = 0;
  // The bites are added up over both dumps, as the eating runs on from one to the other. Each
  // comparison adds 0 or 1.
  for (const Json* d : {&bitten, &done})
    for (const Json& s : (*d)["sounds"]) bites += s["clip"] == "kitchen/food-bite";
  EXPECT_GE(bites, 2);
  EXPECT_TRUE(Kitchen::Heard(done, "kitchen/food-done"));
  h.Walk("DoorRight", "EntranceHall");
  h.Walk("DoorLeft", "Kitchen");
  EXPECT_EQ(h.Object(h.Dump(), "Grapes_0"), nullptr) << "eaten grapes do not grow back";
  // The bun was not eaten and must still be there, which shows that the food as a whole was loaded
  // and only the grapes are missing.
  EXPECT_NE(h.Object(h.Dump(), "Bun_0"), nullptr);
}

}  // namespace
