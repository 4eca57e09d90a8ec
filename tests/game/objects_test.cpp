// Render order, landing zones and movable objects: orders from the ever-growing counter, falling,
// one landing per drag, hand-over to a Moffle.
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/interaction/RendererSorter.h"
#include "platform/Rendering.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

// An object of three sprites: base (added 0), part (added 1), part (added 2).
const char* kThreeSprites = R"({"name": "Toy", "position": [0, 2, 0], "scale": [1.6, 1.6, 1], "components": [
    {"type": "MovableObject"}, {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"},
    {"type": "SpriteRenderer"}, {"type": "RendererSorter", "_addedSortingValue": 0}],
  "children": [
    {"name": "Part1", "components": [{"type": "SpriteRenderer"}, {"type": "RendererSorter", "_addedSortingValue": 1}]},
    {"name": "Part2", "components": [{"type": "SpriteRenderer"}, {"type": "RendererSorter", "_addedSortingValue": 2}]},
    {"name": "Trigger", "components": [{"type": "BoxCollider2D", "size": [0.8, 0.8], "isTrigger": true},
                                        {"type": "ColliderSwitch"}]}]})";

// Gathers the orders in the sequence GetComponentsInChildren yields, which the expectations read
// as base, Part1, Part2. The Trigger child has no sorter, so it adds no entry.
std::vector<int> Orders(GameObject* go) {
  std::vector<int> out;
  for (RendererSorter* s : go->GetComponentsInChildren<RendererSorter>()) out.push_back(s->SortingOrder());
  return out;
}

// Passing false reads the counter and passing true advances it, so the loop stops at the first
// value that is not below the target. A counter already past the target stays as it is, since
// nothing here lowers it.
void RaiseCounterTo(GameController& gc, int value) {
  while (gc.GetObjectSortingIndex(false) < value) gc.GetObjectSortingIndex(true);
}

}  // namespace

TEST(RenderOrderTest, FreshOrdersAdvanceTheCounterOnlyAtTheBaseSprite) {
  GameWorld w;
  GameObject* toy = w.Spawn(kThreeSprites);
  MovableObject* m = toy->GetComponent<MovableObject>();
  RaiseCounterTo(w.gc(), 40);
  m->SetSortingForRenderers(SortingLayers::PlacedForegroundObject, true);
  // From 40 the base takes 41, Part1 gets 41 + 1 = 42 and Part2 gets 42 + 2 = 44, so the added
  // values pile up along the sequence. The counter ends on 44, the highest order given, and the
  // next sort therefore starts above this one.
  EXPECT_EQ(Orders(toy), (std::vector<int>{41, 42, 44}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 44);
  m->SetSortingForRenderers(SortingLayers::PlacedForegroundObject, true);
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 46, 48}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 48);
  // Re-sorted without a fresh order (a drag start): parts climb by their added value.
  m->SetSortingForRenderers(SortingLayers::MovedObject, false);
  // Without a fresh order the sprites start from the orders they already have: 45 + 0, 46 + 1 and
  // 48 + 2. The counter stays at 48 although the topmost part now has 50.
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 47, 50}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 48);
  // With an explicit index all three sprites count from that same index, giving 0 + 0, 0 + 1 and 0
  // + 2 instead of piling up to 0, 1 and 3.
  m->SetSortingForRenderersWithIndex(SortingLayers::GUIObject, 0);
  EXPECT_EQ(Orders(toy), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sortingLayerName(), "GUIObject");
}

// Switching the object off and on must not sort it again: a sorter that took new orders on waking,
// or fell back to a default layer, would fail here.
TEST(RenderOrderTest, AHiddenSpriteComesBackWithItsLastLayerAndOrder) {
  GameWorld w;
  GameObject* toy = w.Spawn(kThreeSprites);
  RaiseCounterTo(w.gc(), 10);
  toy->GetComponent<MovableObject>()->SetSortingForRenderers(SortingLayers::PlacedBackgroundObject, true);
  std::vector<int> before = Orders(toy);
  toy->SetActive(false);
  toy->SetActive(true);
  EXPECT_EQ(Orders(toy), before);
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sortingLayerName(), "PlacedBackgroundObject");
}

TEST(MovableObjectTest, LetGoInTheAirItFallsAtFiveUnitsASecondAndStopsBelowTheFloor) {
  GameWorld w;
  GameObject* toy = w.Spawn(kThreeSprites);
  w.headless.Drag({0, 2}, {0, 0}, 0.1f);
  // Read after the drag has ended, so the 2.5 units in half a second measure the fall alone and
  // not the finger's own way down.
  Vec3 start = toy->transform().position();
  w.headless.Wait(0.5f);
  EXPECT_NEAR(start.y - toy->transform().position().y, 2.5f, 0.1f);
  w.headless.Wait(3);
  float y = toy->transform().position().y;
  EXPECT_LT(y, -5.3f);
  // The object stops on the first frame that finds it below -5.3, so it may overshoot by one
  // frame's fall: 5 / 60, about 0.083 units. The extra 1e-4 absorbs float rounding.
  EXPECT_GT(y, -5.3f - 5.0f / 60 - 1e-4f);
  EXPECT_FALSE(toy->GetComponent<MovableObject>()->IsFalling());
  EXPECT_EQ(w.gc().DumpFlow()["_numberOfObjectDragged"], 0);
}

// The floor's final order of 54 is 44 + 10, taken from the counter before the toy used it up to
// 48. Read afterwards it would give 58, so the expectation fixes the order of the two steps within
// a landing.
TEST(MovableObjectTest, LandingOnAZoneGivesOneSoundFreshOrdersAndTheZonesLayer) {
  GameWorld w;
  w.Spawn(R"({"name": "Floor", "position": [0, -3, 0], "components": [
      {"type": "BoxCollider2D", "size": [16, 0.5], "isTrigger": true},
      {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedForegroundObject"},
      {"type": "SpriteRenderer"}, {"type": "AlwaysStayInFront"}]})");
  GameObject* toy = w.Spawn(kThreeSprites);
  RaiseCounterTo(w.gc(), 44);
  // Called for its side effect: reading the sounds also empties the record, so nothing played
  // during set-up can be mistaken for the landing's single sound.
  w.Sounds();
  w.headless.Drag({0, 2}, {0, 0}, 0.1f);
  w.headless.Wait(2);
  // The zone's top edge is at -3 + 0.25 = -2.75. The toy's Trigger child has a half height of 0.8
  // * 1.6 / 2 = 0.64, which puts the centre at about -2.11 on first touch; the tolerance leaves
  // room for one frame's fall of 0.08.
  EXPECT_NEAR(toy->transform().position().y, -2.2f, 0.2f) << "rests on the zone's top edge";
  EXPECT_FALSE(toy->GetComponent<MovableObject>()->IsFalling());
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"place"});
  // One fresh sort has happened since the counter stood at 44. A second landing for the same drag
  // would start from 48 and give 49, 50 and 52.
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 46, 48}));
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sortingLayerName(), "PlacedForegroundObject");
  // The front sprite read the counter as it stood before the object was sorted.
  EXPECT_EQ(w.Get<SpriteRenderer>("Floor")->sortingOrder, 54);
}

// The count has to be untouched at both ends of a refused drag: taking one away at the release
// without having added one at the start would leave it at -1.
TEST(MovableObjectTest, ARefusedDragLeavesTheCountAlone) {
  GameWorld w;
  GameObject* toy = w.Spawn(kThreeSprites);
  toy->GetComponent<MovableObject>()->isAllowedToBeDragged = false;
  w.headless.Drag({0, 2}, {3, 0}, 0.2f);
  EXPECT_EQ(w.gc().DumpFlow()["_numberOfObjectDragged"], 0);
  EXPECT_NEAR(toy->transform().position().x, 0, 1e-4) << "did not follow";
}

TEST(MovableObjectTest, ALandingSquashesAndEndsOnItsOwnScaleOrGivesItBackAtOnceToAFinger) {
  for (bool grabbedMidSquash : {false, true}) {
    SCOPED_TRACE(grabbedMidSquash ? "picked up while squashing" : "left alone");
    GameWorld w;
    w.Spawn(R"({"name": "Floor", "position": [0, -3, 0], "components": [
        {"type": "BoxCollider2D", "size": [16, 0.5], "isTrigger": true},
        {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedForegroundObject"}]})");
    GameObject* toy = w.Spawn(kThreeSprites);
    w.headless.Drag({0, 2}, {0, 0}, 0.1f);
    bool squashed = false;
    // Steps one frame at a time to catch the squash while it runs, for at most 180 frames, three
    // seconds at 60 a second. The limit of 1.55 lies clearly below the toy's own 1.6, so rounding
    // alone does not count as a squash.
    for (int i = 0; i < 180 && !squashed; ++i) {
      w.headless.Frames(1);
      squashed = toy->transform().localScale().y < 1.55f;
    }
    ASSERT_TRUE(squashed) << "the landing flattens the thing a little";
    EXPECT_GT(toy->transform().localScale().x, 1.6f) << "and widens it";
    if (grabbedMidSquash) {
      Vec2 at = toy->transform().position().xy();
      w.headless.Down(at);
      w.headless.Move(at + Vec2{0.5f, 0.5f});
      // Exact equality is asked for: the grab has to put the full scale back in one go, not ease
      // towards it over later frames.
      EXPECT_EQ(toy->transform().localScale(), (Vec3{1.6f, 1.6f, 1})) << "a finger gets it in its own shape";
      // Letting go half a unit higher makes the toy fall and land again, so the wait that follows
      // also covers a whole squash after an interrupted one.
      w.headless.Up(at + Vec2{0.5f, 0.5f});
    }
    w.headless.Wait(2);
    EXPECT_EQ(toy->transform().localScale(), (Vec3{1.6f, 1.6f, 1}));
  }
}

// ---- Drop and hover targets -------------------------------------------------------------

// A target reports each accepted tag it lists, as often as it lists it; a leave is reported for
// any tagged thing, listed or not, so its listeners must take an unannounced leave calmly; a
// pointer without a drag, or a thing without a tag, reports nothing.
TEST(DropAndHoverTest, ATargetReportsEachListedTagAsOftenAsListedAndEveryTaggedLeave) {
  struct Case {
    const char* what;
    bool moffle;             // the dragged thing is a Moffle (else a toy)
    const char* dropTag;     // its SentDropEffect, or none
    const char* hoverTag;    // its SentHoverEffect, or none
    const char* dropList;    // what the target accepts, as JSON lists
    const char* hoverList;
    // Listing a tag twice doubles the arrivals and the drops but not the leaves: the second row
    // has two hover+ for its one hover-. Letting go over the target ends with the drop and no
    // further hover-.
    std::vector<std::string> heard;  // over the target, off it, back over it, let go on it
  } cases[] = {
      {"a towel on a rack that lists towels twice", false, "Towel", "Lighter", R"(["Towel", "Towel"])",
       R"(["Lighter"])", {"hover+ Toy", "hover- Toy", "hover+ Toy", "drop Toy", "drop Toy"}},
      {"a listed tag among others", false, "Towel", "Lighter", R"(["Soap", "Towel"])",
       R"(["Letter", "Lighter", "Lighter"])",
       {"hover+ Toy", "hover+ Toy", "hover- Toy", "hover+ Toy", "hover+ Toy", "drop Toy"}},
      {"a letter over candles: leaves without ever coming over", false, "Soap", "Letter", R"(["Towel"])",
       R"(["Lighter"])", {"hover- Toy"}},
      {"an empty list", false, "Towel", "Lighter", "[]", "[]", {"hover- Toy"}},
      {"a thing without tags", false, nullptr, nullptr, R"(["Towel"])", R"(["Lighter"])", {}},
      {"a Moffle on a bed", true, "Moffle", "Moffle", R"(["Moffle"])", R"(["Moffle"])",
       {"moffle-hover+ Dombi", "moffle-hover- Dombi", "moffle-hover+ Dombi", "moffle-drop Dombi"}},
      {"a Moffle over a target for things", true, "Moffle", "Moffle", R"(["Towel"])", R"(["Lighter"])",
       {"moffle-hover- Dombi"}},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.what);
    GameWorld w;
    // The JSON is left open after the last component so that the optional tag components can be
    // appended before the closing brackets. A null tag appends nothing, which makes the row
    // without tags.
    std::string sender = c.moffle ? R"({"name": "Dombi", "position": [-4, 0], "components": [
        {"type": "Moffle", "_bodyCollider": "."}, {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"})"
                                  : R"({"name": "Toy", "position": [-4, 0], "scale": [1.6, 1.6, 1], "components": [
        {"type": "MovableObject"}, {"type": "BoxCollider2D", "size": [1, 1]}, {"type": "Rigidbody2D"}, {"type": "SpriteRenderer"})";
    if (c.dropTag) sender += std::string(R"(, {"type": "SentDropEffect", "_thisDropEffectTag": ")") + c.dropTag + "\"}";
    if (c.hoverTag) sender += std::string(R"(, {"type": "SentHoverEffect", "_thisHoverEffectTag": ")") + c.hoverTag + "\"}";
    sender += "]}";
    GameObject* thing = w.Spawn(sender);
    if (c.moffle) thing->GetComponent<Moffle>()->EnableMoffle(true);
    w.Spawn(std::string(R"({"name": "Target", "position": [3, 0], "components": [
        {"type": "BoxCollider2D", "size": [2, 2]}, {"type": "ReceiveDropEffect", "_receivedDropEffects": )") +
            c.dropList + R"(}, {"type": "ReceiveHoverEffect", "_objectReceivingHoverEffect": )" + c.hoverList + "}]}");
    std::vector<std::string> heard;
    auto* drop = w.Get<ReceiveDropEffect>("Target");
    auto* hover = w.Get<ReceiveHoverEffect>("Target");
    drop->dropObjectEvent.Add(nullptr, [&](GameObject* g) { heard.push_back("drop " + g->name()); });
    drop->moffleDropEvent.Add(nullptr, [&](Moffle* m) { heard.push_back("moffle-drop " + m->gameObject()->name()); });
    hover->hoverObjectEvent.Add(nullptr, [&](GameObject* g, bool over) {
      heard.push_back(std::string(over ? "hover+ " : "hover- ") + g->name());
    });
    hover->moffleHoverEvent.Add(nullptr, [&](Moffle* m, bool over) {
      heard.push_back(std::string(over ? "moffle-hover+ " : "moffle-hover- ") + m->gameObject()->name());
    });
    // A finger on the target without a drag is no hover.
    w.headless.Tap({3, 0});
    // The streamed message is evaluated only when the check fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(heard.empty()) << heard.front();
    w.headless.Down({-4, 0});
    // The target covers x from 2 to 4 and y from -1 to 1. The path starts the drag outside,
    // enters, moves inside without a second arrival, leaves at (7, 3) and comes back to be let go.
    for (Vec2 to : {Vec2{-1, 0}, Vec2{3, 0}, Vec2{3.2f, 0.2f}, Vec2{7, 3}, Vec2{3, 0}}) {
      w.headless.Move(to);
      w.headless.Frames(1);
    }
    w.headless.Up({3, 0});
    w.headless.Frames(2);
    EXPECT_EQ(heard, c.heard);
  }
}
