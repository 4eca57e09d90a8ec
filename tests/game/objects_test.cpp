// Render order, landing zones and movable objects: orders from the ever-growing counter, falling,
// one landing per drag, hand-over to a Moffle.
#include "game_fixture.h"

#include "game/interaction/MovableObject.h"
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

std::vector<int> Orders(GameObject* go) {
  std::vector<int> out;
  for (RendererSorter* s : go->GetComponentsInChildren<RendererSorter>()) out.push_back(s->SortingOrder());
  return out;
}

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
  EXPECT_EQ(Orders(toy), (std::vector<int>{41, 42, 44}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 44);
  m->SetSortingForRenderers(SortingLayers::PlacedForegroundObject, true);
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 46, 48}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 48);
  // Re-sorted without a fresh order (a drag start): parts climb by their added value.
  m->SetSortingForRenderers(SortingLayers::MovedObject, false);
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 47, 50}));
  EXPECT_EQ(w.gc().GetObjectSortingIndex(false), 48);
  m->SetSortingForRenderersWithIndex(SortingLayers::GUIObject, 0);
  EXPECT_EQ(Orders(toy), (std::vector<int>{0, 1, 2}));
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sortingLayerName(), "GUIObject");
}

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
  Vec3 start = toy->transform().position();
  w.headless.Wait(0.5f);
  EXPECT_NEAR(start.y - toy->transform().position().y, 2.5f, 0.1f);
  w.headless.Wait(3);
  float y = toy->transform().position().y;
  EXPECT_LT(y, -5.3f);
  EXPECT_GT(y, -5.3f - 5.0f / 60 - 1e-4f);
  EXPECT_FALSE(toy->GetComponent<MovableObject>()->IsFalling());
  EXPECT_EQ(w.gc().DumpFlow()["_numberOfObjectDragged"], 0);
}

TEST(MovableObjectTest, LandingOnAZoneGivesOneSoundFreshOrdersAndTheZonesLayer) {
  GameWorld w;
  w.Spawn(R"({"name": "Floor", "position": [0, -3, 0], "components": [
      {"type": "BoxCollider2D", "size": [16, 0.5], "isTrigger": true},
      {"type": "SetLayerOnCollision", "_thisTriggerBelongsToLayer": "PlacedForegroundObject"},
      {"type": "SpriteRenderer"}, {"type": "AlwaysStayInFront"}]})");
  GameObject* toy = w.Spawn(kThreeSprites);
  RaiseCounterTo(w.gc(), 44);
  w.Sounds();
  w.headless.Drag({0, 2}, {0, 0}, 0.1f);
  w.headless.Wait(2);
  EXPECT_NEAR(toy->transform().position().y, -2.2f, 0.2f) << "rests on the zone's top edge";
  EXPECT_FALSE(toy->GetComponent<MovableObject>()->IsFalling());
  EXPECT_EQ(w.Sounds(), std::vector<std::string>{"place"});
  EXPECT_EQ(Orders(toy), (std::vector<int>{45, 46, 48}));
  EXPECT_EQ(toy->GetComponent<SpriteRenderer>()->sortingLayerName(), "PlacedForegroundObject");
  // The front sprite read the counter as it stood before the object was sorted.
  EXPECT_EQ(w.Get<SpriteRenderer>("Floor")->sortingOrder, 54);
}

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
      EXPECT_EQ(toy->transform().localScale(), (Vec3{1.6f, 1.6f, 1})) << "a finger gets it in its own shape";
      w.headless.Up(at + Vec2{0.5f, 0.5f});
    }
    w.headless.Wait(2);
    EXPECT_EQ(toy->transform().localScale(), (Vec3{1.6f, 1.6f, 1}));
  }
}
