// The kitchen's drinks on the real content, checked on the game's state dump: the drink page's
// colour mixing and toppings on both glasses of the glass handed over last, pouring from the
// pitcher, the tap's water filling a cup held into it, a full cup drunk and emptied, the
// dishwasher's one wash, and cups that keep what they hold over visits.
#include <cmath>

#include "game/characters/Moffle.h"
#include "game/core/MoffleColorValues.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/kitchen/Cup.h"
#include "game/objects/kitchen/Dishwash.h"
#include "game/objects/kitchen/Drink.h"
#include "game/objects/kitchen/DrinkGUIController.h"
#include "game/objects/kitchen/SelecetDrinkPart.h"
#include "game/ui/MofflePanelController.h"
#include "game_fixture.h"
#include "platform/BoxCollider2D.h"

using namespace moffles;

namespace {

struct Kitchen : moffles::test::HouseInTheHall {
  Kitchen() {
    // The hall's two Moffles come along and stand on the kitchen floor clear of the panel.
    gc().SetPlacementOfMoffleToRoom(MoffleName::Zibba, RoomName::Kitchen);
    gc().SetPlacementOfMoffleToRoom(MoffleName::Tivra, RoomName::Kitchen);
    gc().ChangeRoom(RoomName::Kitchen);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "Kitchen");
    M(MoffleName::Zibba)->SetMoffleAtPosition({-5.6f, -3.4f, 0});
    M(MoffleName::Tivra)->SetMoffleAtPosition({5.8f, -3.4f, 0});
    headless.Wait(1.0f);
    Sounds();
  }
  Moffle* M(MoffleName n) { return MofflePanelController::Instance()->GetMoffle(n); }
  Vec2 Chest(MoffleName n) { return M(n)->transform().position().xy() + Vec2{0, 0.8f}; }
  GameObject* Thing(const char* name) { return GameObject::Find(name); }
  Vec2 Grip(const char* name) {
    return Thing(name)->GetComponent<BoxCollider2D>()->WorldAABB().Center();
  }
  // The dump's one object whose path ends with `suffix`.
  static const Json& Object(const Json& dump, const std::string& suffix) {
    static const Json none = Json::object();
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      if (p.size() >= suffix.size() &&
          p.compare(p.size() - suffix.size(), std::string::npos, suffix) == 0 &&
          (p.size() == suffix.size() || p[p.size() - suffix.size() - 1] == '/'))
        return o;
    }
    ADD_FAILURE() << "no " << suffix << " in the dump";
    return none;
  }
  static bool Shown(const Json& dump, const std::string& suffix) {
    const Json& o = Object(dump, suffix);
    return o.value("active", false) && o.contains("renderers") &&
           o["renderers"][0]["shown"].get<bool>();
  }
  static Color Tint(const Json& dump, const std::string& suffix) {
    const Json& c = Object(dump, suffix)["renderers"][0]["color"];
    return {c[0].get<float>(), c[1].get<float>(), c[2].get<float>(), c[3].get<float>()};
  }
  static std::string Sprite(const Json& dump, const std::string& suffix) {
    return Object(dump, suffix)["renderers"][0]["sprite"].get<std::string>();
  }
  static bool Playing(const Json& dump, const std::string& suffix, const std::string& clip) {
    for (const Json& s : Object(dump, suffix).value("audioSources", Json::array()))
      if (s["playing"].get<bool>() && s["clip"] == clip) return true;
    return false;
  }
  static bool Started(const Json& dump, const std::string& clip) {
    for (const Json& s : dump["sounds"])
      if (s["clip"] == clip) return true;
    return false;
  }
  static bool Near(Color a, Color b) {
    return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f &&
           std::abs(a.b - b.b) < 1e-3f && std::abs(a.a - b.a) < 1e-3f;
  }
  Json Dump() { return DumpGameState(); }
  Json DumpGameState() {
    Json d = DumpEngineState(engine);
    d["world"] = gc().DumpWorldMemory();
    return d;
  }
  // Gives the glass to a Moffle and opens its close-up with the drink page.
  void GiveAndOpen(const char* glass, MoffleName who) {
    headless.Drag(Grip(glass), Chest(who), 0.4f);
    headless.Frames(3);
    ASSERT_EQ(Thing(glass)->GetComponent<MovableObject>()->ThisObjectIsHoldByMoffle(), M(who));
    headless.Tap(Thing(glass)
                     ->transform()
                     .Find("PopUp")
                     ->gameObject()
                     ->GetComponent<BoxCollider2D>()
                     ->WorldAABB()
                     .Center());
    headless.Wait(1.0f);
    ASSERT_TRUE(Thing("GameController")
                    ->transform()
                    .Find("GameGUI/ChangePanel/Drink")
                    ->gameObject()
                    ->activeInHierarchy());
  }
  void TapPart(const char* part) {
    headless.Tap(At(std::string("GameController/GameGUI/ChangePanel/Drink/") + part));
  }
  // Holds a dragged thing at `to` for a while, the finger still down.
  void HoldAt(Vec2 to, float seconds) {
    headless.Move(to);
    headless.Wait(seconds);
  }
};

TEST(KitchenDrinksTest, TheThreeColoursMixIntoTheLiquidOfBothGlassesAsTheTableSays) {
  Kitchen h;
  h.GiveAndOpen("Glass", MoffleName::Zibba);
  // The glass's recipe is red with ice: from there one colour button at a time walks every mix.
  struct Step {
    const char* tap;
    Color expected;
  } steps[] = {
      {"Red", MoffleColorValues::normal},          // none
      {"Yellow", MoffleColorValues::drinkYellow},  // yellow
      {"Red", MoffleColorValues::drinkOrange},     // red and yellow
      {"Blue", MoffleColorValues::drinkBrown},     // all three
      {"Yellow", MoffleColorValues::drinkPurple},  // blue and red
      {"Red", MoffleColorValues::drinkBlue},       // blue
      {"Yellow", MoffleColorValues::drinkGreen},   // blue and yellow
      {"Blue", MoffleColorValues::drinkYellow},    // yellow
      {"Yellow", MoffleColorValues::normal},       // none again: the picture's own colour
      {"Red", MoffleColorValues::drinkRed},        // red
  };
  Json start = h.Dump();
  EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(start, "Glass/Liquid"), MoffleColorValues::drinkRed))
      << "its recipe";
  EXPECT_TRUE(Kitchen::Shown(start, "Glass/Ice"));
  // The open close-up stands in the room's holder, upright in front of the house.
  EXPECT_TRUE(Kitchen::Shown(start, "GameController/Kitchen/CloseUp/Ice")) << "the big glass too";
  // Opened from the turned, unevenly scaled hand, it still stands straight at its own size.
  const Json& closeUp = Kitchen::Object(start, "GameController/Kitchen/CloseUp");
  EXPECT_EQ(closeUp["rotation"].get<float>(), 0.0f);
  EXPECT_NEAR(closeUp["scale"][0].get<float>(), 6.0f, 1e-3f);
  EXPECT_NEAR(closeUp["scale"][1].get<float>(), 6.0f, 1e-3f);
  for (const Step& s : steps) {
    SCOPED_TRACE(s.tap);
    h.TapPart(s.tap);
    h.headless.Frames(1);
    Json d = h.Dump();
    EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(d, "Glass/Liquid"), s.expected));
    EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(d, "Kitchen/CloseUp/Liquid"), s.expected));
    EXPECT_TRUE(Kitchen::Started(d, "kitchen/drink-part"));
  }
  // Closed, the big glass goes back with its glass into the Moffle's hands.
  h.headless.Tap(h.At("GameController/GameGUI/ChangeButton"));
  h.headless.Wait(1.0f);
  GameObject* glass = h.Thing("Glass");
  Transform* back = glass->transform().Find("CloseUp");
  ASSERT_NE(back, nullptr) << "the close-up came back under its glass";
  EXPECT_FALSE(back->gameObject()->activeSelf());
  EXPECT_EQ(Kitchen::Object(h.Dump(), "Hand/Glass")["active"].get<bool>(), true);
}

TEST(KitchenDrinksTest, ThePageEditsTheGlassHandedOverLastAndItsButtonsShowThatGlass) {
  Kitchen h;
  DrinkGUIController* page = DrinkGUIController::Instance();
  ASSERT_NE(page, nullptr);
  EXPECT_EQ(page->LastSelectedDrink(), nullptr) << "no glass was handed over yet";
  Drink* first = h.Thing("Glass")->GetComponent<Drink>();
  Drink* second = h.Thing("Glass2")->GetComponent<Drink>();
  h.headless.Drag(h.Grip("Glass"), h.Chest(MoffleName::Zibba), 0.4f);
  h.headless.Frames(3);
  ASSERT_EQ(page->LastSelectedDrink(), first);
  h.GiveAndOpen("Glass2", MoffleName::Tivra);
  ASSERT_EQ(page->LastSelectedDrink(), second);
  // Glass2's recipe: parasol, lime and yellow. The marks show exactly those.
  Json d = h.Dump();
  for (int i = 0; i < kDrinkPartCount; ++i) {
    auto part = static_cast<DrinkPart>(i);
    bool expected =
        part == DrinkPart::PurpleParasol || part == DrinkPart::Lime || part == DrinkPart::Yellow;
    EXPECT_EQ(page->ButtonFor(part)->IsSelectedImageShown(), expected) << i;
  }
  // Strawberries in, in both of Glass2's glasses and not in the first glass; then out again.
  h.TapPart("Strawberry");
  h.headless.Frames(1);
  d = h.Dump();
  EXPECT_TRUE(Kitchen::Shown(d, "Glass2/Strawberry"));
  EXPECT_TRUE(Kitchen::Shown(d, "Kitchen/CloseUp/Strawberry"));
  EXPECT_FALSE(Kitchen::Shown(d, "Glass/Strawberry"));
  EXPECT_TRUE(page->ButtonFor(DrinkPart::Strawberry)->IsSelectedImageShown());
  h.TapPart("Strawberry");
  h.headless.Frames(1);
  d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Glass2/Strawberry"));
  EXPECT_FALSE(Kitchen::Shown(d, "Kitchen/CloseUp/Strawberry"));
  EXPECT_FALSE(page->ButtonFor(DrinkPart::Strawberry)->IsSelectedImageShown());
  // Every part of both glasses: the room's glass and the close-up's always agree.
  for (Drink* drink : {first, second}) {
    for (int i = 0; i < 6; ++i) {
      auto part = static_cast<DrinkPart>(i);
      EXPECT_EQ(drink->SmallToppingShown(part), drink->BigToppingShown(part)) << i;
    }
  }
  EXPECT_TRUE(Kitchen::Near(first->SmallLiquidColor(), MoffleColorValues::drinkRed))
      << "the first glass untouched";
}

TEST(KitchenDrinksTest, AGlassOpenedWhereItStandsIsTheOneThePageEdits) {
  Kitchen h;
  DrinkGUIController* page = DrinkGUIController::Instance();
  h.headless.Drag(h.Grip("Glass"), h.Chest(MoffleName::Zibba), 0.4f);
  h.headless.Wait(3.5f);  // its pop-up has gone again
  ASSERT_EQ(page->LastSelectedDrink(), h.Thing("Glass")->GetComponent<Drink>());
  // Glass2 on the table: a tap brings its pop-up, a tap on that opens it.
  h.headless.Tap(h.Grip("Glass2"));
  h.headless.Wait(0.5f);
  h.headless.Tap(h.Thing("Glass2")
                     ->transform()
                     .Find("PopUp")
                     ->gameObject()
                     ->GetComponent<BoxCollider2D>()
                     ->WorldAABB()
                     .Center());
  h.headless.Wait(1.0f);
  EXPECT_EQ(page->LastSelectedDrink(), h.Thing("Glass2")->GetComponent<Drink>());
  h.TapPart("IceCube");
  h.headless.Frames(1);
  Json d = h.Dump();
  EXPECT_TRUE(Kitchen::Shown(d, "Glass2/Ice"));
  EXPECT_TRUE(Kitchen::Shown(d, "Kitchen/CloseUp/Ice"));
  EXPECT_TRUE(h.Thing("Glass")->GetComponent<Drink>()->drinkPartsEnabled[Index(DrinkPart::IceCube)])
      << "the first glass keeps its own ice";
  EXPECT_FALSE(h.Thing("Glass")->GetComponent<Drink>()->drinkPartsEnabled[Index(DrinkPart::Lime)]);
}

TEST(KitchenDrinksTest,
     ThePitcherTipsOverACupAndPoursItsColourWithASoundThenStandsUpAndTheCupStaysFull) {
  Kitchen h;
  Color juice{1, 0.62f, 0.16f, 1};
  Json before = h.Dump();
  ASSERT_FALSE(Kitchen::Shown(before, "Cup2/Content")) << "Cup2 starts empty";
  // The stream's foot is below and left of the pitcher: hold it over Cup2's mouth.
  Vec2 cup = h.Thing("Cup2")->transform().position().xy();
  Vec2 over = cup + Vec2{0.69f, 0.98f};
  Vec2 from = h.Grip("Pitcher");
  h.headless.Down(from);
  for (int i = 1; i <= 10; ++i) h.headless.Move(from + (over + Vec2{0, 1.2f} - from) * (i / 10.0f));
  h.HoldAt(over + Vec2{0, 1.2f}, 0.2f);
  EXPECT_EQ(Kitchen::Object(h.Dump(), "Pitcher/Jug")["rotation"].get<float>(), 0.0f)
      << "upright above the cup";
  h.HoldAt(over, 0.3f);
  Json pouring = h.Dump();
  EXPECT_NEAR(Kitchen::Object(pouring, "Pitcher/Jug")["rotation"].get<float>(), 45.0f, 1e-3f);
  EXPECT_TRUE(Kitchen::Shown(pouring, "Pitcher/Stream"));
  EXPECT_TRUE(Kitchen::Shown(pouring, "Cup2/Content"));
  EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(pouring, "Cup2/Content"), juice));
  EXPECT_TRUE(Kitchen::Playing(pouring, "Cup2", "kitchen/pour"));
  // Away from the cup: upright, no stream, no sound, and the cup keeps its juice.
  Vec2 away = over + Vec2{-1.8f, 1.2f};
  h.HoldAt(away, 0.3f);
  Json after = h.Dump();
  EXPECT_EQ(Kitchen::Object(after, "Pitcher/Jug")["rotation"].get<float>(), 0.0f);
  EXPECT_FALSE(Kitchen::Shown(after, "Pitcher/Stream"));
  EXPECT_FALSE(Kitchen::Playing(after, "Cup2", "kitchen/pour"));
  EXPECT_TRUE(Kitchen::Shown(after, "Cup2/Content"));
  // Back over the cup and let go while pouring: the sound stops with the drag, the pitcher stands
  // up as it falls.
  h.HoldAt(over + Vec2{0, 0.6f}, 0.1f);
  h.HoldAt(over, 0.3f);
  ASSERT_TRUE(Kitchen::Playing(h.Dump(), "Cup2", "kitchen/pour"));
  h.headless.Up(over);
  h.headless.Frames(2);
  Json dropped = h.Dump();
  EXPECT_FALSE(Kitchen::Playing(dropped, "Cup2", "kitchen/pour"));
  EXPECT_EQ(Kitchen::Object(dropped, "Pitcher/Jug")["rotation"].get<float>(), 0.0f);
  EXPECT_FALSE(Kitchen::Shown(dropped, "Pitcher/Stream"));
  // The house remembers the cup as the room shows it.
  const Json& memory =
      dropped["world"]["_cupContents"][h.Thing("Cup2")->GetComponent<MovableObject>()->HomeKey()];
  EXPECT_TRUE(memory["full"].get<bool>());
  EXPECT_NEAR(memory["colour"][1].get<float>(), juice.g, 1e-3f);
}

TEST(KitchenDrinksTest, TheRunningTapFillsACupHeldIntoItWithWaterAndJuicePouredOnTopRefillsIt) {
  Kitchen h;
  Json d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Tap/Running"));
  h.headless.Tap(h.At("Kitchen/SinkCounter/Tap"));
  h.headless.Frames(2);
  d = h.Dump();
  EXPECT_TRUE(Kitchen::Shown(d, "Tap/Running"));
  EXPECT_TRUE(Kitchen::Playing(d, "Tap", "kitchen/tap-water"));
  EXPECT_TRUE(Kitchen::Started(d, "kitchen/tap-turn"));
  // Cup3 held into the stream, the finger still down.
  Vec2 stream = h.At("Kitchen/SinkCounter/Tap/Running");
  h.headless.Down(h.Grip("Cup3"));
  // Pushed against the tap's body beside the stream, it stays empty.
  Vec2 beside{-6.3f, -0.2f};
  for (int i = 1; i <= 8; ++i)
    h.headless.Move(h.Grip("Cup3") + (beside - h.Grip("Cup3")) * (i / 8.0f));
  h.HoldAt(beside, 0.2f);
  EXPECT_FALSE(Kitchen::Shown(h.Dump(), "Cup3/Content")) << "only the stream fills";
  for (int i = 1; i <= 8; ++i) h.headless.Move(beside + (stream - beside) * (i / 8.0f));
  h.HoldAt(stream + Vec2{0, -0.2f}, 0.2f);
  d = h.Dump();
  EXPECT_TRUE(Kitchen::Shown(d, "Cup3/Content"));
  EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(d, "Cup3/Content"), Color{1, 1, 1, 0.5f}));
  EXPECT_TRUE(Kitchen::Started(d, "kitchen/cup-fill"));
  // Put down on the table, clear of the tap.
  h.HoldAt({1.0f, -1.2f}, 0.1f);
  h.headless.Up({1.0f, -1.2f});
  h.headless.Wait(1.5f);
  // Turned off: the stream is gone and fills nothing; the cup keeps its water.
  h.headless.Tap(h.At("Kitchen/SinkCounter/Tap"));
  h.headless.Wait(0.3f);  // past the handle's squeak
  d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Tap/Running"));
  EXPECT_FALSE(Kitchen::Playing(d, "Tap", "kitchen/tap-water"));
  EXPECT_TRUE(Kitchen::Shown(d, "Cup3/Content"));
  // The pitcher poured over the water-filled cup gives it its juice's colour.
  Vec2 over = h.Thing("Cup3")->transform().position().xy() + Vec2{0.69f, 0.98f};
  Vec2 from = h.Grip("Pitcher");
  h.headless.Down(from);
  for (int i = 1; i <= 10; ++i) h.headless.Move(from + (over + Vec2{0, 1.0f} - from) * (i / 10.0f));
  h.HoldAt(over, 0.3f);
  EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(h.Dump(), "Cup3/Content"), Color{1, 0.62f, 0.16f, 1}));
  h.headless.Up(over);
}

TEST(KitchenDrinksTest,
     TheChangeModeSwitchesTheTapsCollidersOffAndGivesTheStreamBackOnlyWhileItRuns) {
  struct Case {
    const char* what;
    bool running;
  } cases[] = {{"running", true}, {"off", false}};
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    Kitchen h;
    if (c.running) h.headless.Tap(h.At("Kitchen/SinkCounter/Tap"));
    h.headless.Frames(2);
    Collider2D* tap = h.Thing("Tap")->GetComponent<BoxCollider2D>();
    Collider2D* stream = h.Thing("Running")->GetComponent<BoxCollider2D>();
    EXPECT_EQ(stream->enabled(), c.running);
    h.gc().EnableAllColliders(false);
    EXPECT_FALSE(tap->enabled());
    EXPECT_FALSE(stream->enabled());
    h.gc().EnableAllColliders(true);
    EXPECT_TRUE(tap->enabled());
    EXPECT_EQ(stream->enabled(), c.running);
  }
}

TEST(KitchenDrinksTest, AFullCupHandedToAMoffleIsDrunkAtOnceThenShowsTheEmptyCupInItsHands) {
  Kitchen h;
  ASSERT_TRUE(Kitchen::Shown(h.Dump(), "Cup/Content")) << "the table's first cup starts full";
  h.headless.Drag(h.Grip("Cup"), h.Chest(MoffleName::Zibba), 0.4f);
  h.headless.Frames(3);
  Json d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Cup/Content")) << "emptied at once";
  EXPECT_EQ(Kitchen::Sprite(d, "Hand/Cup"), "kitchen/cup_drinking");
  EXPECT_EQ(Kitchen::Object(d, "Zibba/Body/Rig")["animators"][0]["state"], "Stand_Drink");
  EXPECT_TRUE(Kitchen::Started(d, "moffle/drink-gulps"));
  // One draught: the drinking ends, the cup is plain again and the Moffle just holds it.
  h.headless.Wait(5.2f);
  d = h.Dump();
  EXPECT_EQ(Kitchen::Sprite(d, "Hand/Cup"), "common/cup");
  EXPECT_EQ(Kitchen::Object(d, "Zibba/Body/Rig")["animators"][0]["state"], "StandHold");
  EXPECT_FALSE(Kitchen::Shown(d, "Hand/Cup/Content"));
  // An empty cup handed over is only held.
  h.headless.Drag(h.Grip("Cup3"), h.Chest(MoffleName::Tivra), 0.4f);
  h.headless.Frames(3);
  d = h.Dump();
  EXPECT_EQ(Kitchen::Object(d, "Tivra/Body/Rig")["animators"][0]["state"], "StandHold");
  EXPECT_EQ(Kitchen::Sprite(d, "Hand/Cup3"), "common/cup");
}

TEST(KitchenDrinksTest,
     ACupTakenFromTheHandsWhileDrinkingShowsItsPlainPictureAndATapTipsOutAFullCup) {
  Kitchen h;
  h.headless.Drag(h.Grip("Cup"), h.Chest(MoffleName::Zibba), 0.4f);
  h.headless.Wait(0.5f);
  ASSERT_EQ(Kitchen::Sprite(h.Dump(), "Hand/Cup"), "kitchen/cup_drinking");
  h.headless.Drag(h.Grip("Cup"), {-1.5f, 0.5f}, 0.4f);
  h.headless.Wait(2.0f);
  Json d = h.Dump();
  EXPECT_EQ(Kitchen::Sprite(d, "Cup"), "common/cup");
  // Refilled from the tap and tapped: tipped out with a splash.
  h.Thing("Cup")->GetComponent<Cup>()->SetColorOfContent({1, 1, 1, 0.5f});
  h.Thing("Cup")->GetComponent<Cup>()->EnableContentInCup(true);
  h.Sounds();
  h.headless.Tap(h.Grip("Cup"));
  h.headless.Frames(2);
  d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Cup/Content"));
  EXPECT_TRUE(Kitchen::Started(d, "kitchen/cup-empty"));
  h.headless.Wait(1.0f);
  h.headless.Tap(h.Grip("Cup"));
  h.headless.Frames(2);
  d = h.Dump();
  EXPECT_TRUE(Kitchen::Started(d, "cup-clink")) << "an empty cup still answers";
  EXPECT_FALSE(Kitchen::Started(d, "kitchen/cup-empty"));
}

TEST(KitchenDrinksTest, TheDishwashersButtonRunsOneWashOfItsTimeAndATapDuringItStartsItOver) {
  Kitchen h;
  Dishwash* dw = h.Thing("Dishwasher")->GetComponent<Dishwash>();
  float run = dw->RunTime();
  Json d = h.Dump();
  EXPECT_FALSE(Kitchen::Shown(d, "Lights/SudsA"));
  h.headless.Tap(h.At("Kitchen/Dishwasher/Button"));
  h.headless.Wait(0.3f);
  d = h.Dump();
  EXPECT_EQ(Kitchen::Object(d, "Dishwasher/Lights")["animators"][0]["state"], "Wash");
  EXPECT_TRUE(Kitchen::Shown(d, "Lights/SudsA"));
  EXPECT_TRUE(Kitchen::Playing(d, "Dishwasher", "kitchen/dishwasher-wash"));
  // Half way, a second tap: the wash runs its whole time again from there.
  h.headless.Wait(run / 2 - 0.3f);
  h.headless.Tap(h.At("Kitchen/Dishwasher/Button"));
  h.headless.Wait(run - 0.3f);
  EXPECT_TRUE(dw->IsWashing()) << "started over by the second tap";
  h.headless.Wait(0.5f);
  d = h.Dump();
  EXPECT_FALSE(dw->IsWashing());
  EXPECT_EQ(Kitchen::Sprite(d, "Dishwasher/Lights"), "kitchen/dishwasher_light_off");
  EXPECT_FALSE(Kitchen::Shown(d, "Lights/SudsA"));
  EXPECT_FALSE(Kitchen::Shown(d, "Lights/SudsB"));
  EXPECT_TRUE(Kitchen::Started(d, "kitchen/dishwasher-done"));
}

TEST(KitchenDrinksTest, CupsAndGlassesKeepWhatTheyHoldOverAVisitElsewhere) {
  Kitchen h;
  h.Thing("Cup2")->GetComponent<Cup>()->SetColorOfContent({0, 1, 0, 1});
  h.Thing("Cup2")->GetComponent<Cup>()->EnableContentInCup(true);
  h.headless.Tap(h.Grip("Cup"));  // tipped out
  h.headless.Frames(2);
  h.Thing("Glass2")->GetComponent<Drink>()->EnableDrinkPart(DrinkPart::Raspberry, true);
  h.gc().ChangeRoom(RoomName::EntranceHall);
  h.headless.Wait(0.5f);
  h.gc().ChangeRoom(RoomName::Kitchen);
  h.headless.Wait(0.5f);
  ASSERT_EQ(h.engine.sceneName(), "Kitchen");
  Json d = h.Dump();
  EXPECT_TRUE(Kitchen::Shown(d, "Cup2/Content"));
  EXPECT_TRUE(Kitchen::Near(Kitchen::Tint(d, "Cup2/Content"), Color{0, 1, 0, 1}));
  EXPECT_FALSE(Kitchen::Shown(d, "Cup/Content")) << "the emptied cup is not full again";
  EXPECT_TRUE(Kitchen::Shown(d, "Glass2/Raspberry"));
  EXPECT_TRUE(h.Thing("Glass2")->GetComponent<Drink>()->BigToppingShown(DrinkPart::Raspberry))
      << "and in its close-up";
}

}  // namespace
