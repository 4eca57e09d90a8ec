// Things put away, on the real content: the basket carries a thing from room to room and shows it
// in every one; a thing put on a cupboard's shelf is hidden by the closed doors, reachable with
// them open, and found there again (once) after any number of visits; the doors obey the paints.
// Each session is checked on the game's own state dump where it can be.
#include "game_fixture.h"

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithDoor.h"
#include "game/interaction/PlaceObjectsInBasket.h"
#include "game/ui/GUIController.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

using namespace moffles;
using moffles::test::GameWorld;

namespace {

struct House : moffles::test::HouseInTheHall {
  PlaceObjectsInBasket* Basket() { return Get<PlaceObjectsInBasket>("Basket"); }
  Vec2 BasketSpot() { return GameObject::Find("Basket")->GetComponent<BoxCollider2D>()->WorldAABB().Center(); }
  // The point of a thing a finger would take it by: the middle of its own collider.
  Vec2 Grip(GameObject* go) { return go->GetComponent<BoxCollider2D>()->WorldAABB().Center(); }
  ObjectWithDoor* Cupboard(const std::string& name) { return Get<ObjectWithDoor>(name); }
  void Go(RoomName room) {
    gc().ChangeRoom(room);
    headless.Wait(0.5f);
    ASSERT_EQ(engine.sceneName(), EnumToString(room));
  }
  void ChangeMode() {
    headless.Tap(At("GameController/GameGUI/ChangeButton"));
    headless.Wait(1.2f);
  }
};

SpriteRenderer* BasketFront(House&) {
  return GameObject::Find("Basket")->transform().Find("Front")->gameObject()->GetComponent<SpriteRenderer>();
}

// ---- The basket ------------------------------------------------------------------------------

TEST(BasketTest, CarriesACupFromTheKitchenToTheBedroomAndItStaysOneCupOverFurtherVisits) {
  House h;
  h.Walk("DoorLeft", "Kitchen");
  GameObject* cup = GameObject::Find("Cup2");
  ASSERT_NE(cup, nullptr);
  h.headless.Drag(h.Grip(cup), h.BasketSpot(), 0.4f);
  h.headless.Wait(1.0f);
  ASSERT_EQ(h.Basket()->NumberOfThingsInBasket(), 1) << "the cup lies in the basket";
  EXPECT_EQ(cup->transform().parent(), h.Basket()->BasketContent());
  MovableObject* m = cup->GetComponent<MovableObject>();
  EXPECT_FALSE(m->IsFalling()) << "it does not fall out at the drag's end";
  // Seen in it in every room on the way, in front of the basket's back and under its front.
  const std::pair<const char*, const char*> way[] = {
      {"DoorRight", "EntranceHall"}, {"Stairs", "Upstairs"}, {"DoorRight", "Bedroom"}};
  for (auto [door, room] : way) {
    h.Walk(door, room);
    SCOPED_TRACE(room);
    EXPECT_TRUE(cup->activeInHierarchy()) << "shown in the basket";
    SpriteRenderer* r = cup->GetComponent<SpriteRenderer>();
    EXPECT_EQ(r->sortingLayerName(), "GUIObject");
    EXPECT_LT(r->sortingOrder, BasketFront(h)->sortingOrder);
    EXPECT_GT(r->sortingOrder, GameObject::Find("Basket")->GetComponent<SpriteRenderer>()->sortingOrder);
  }
  // Taken out in the bedroom it lives there.
  h.headless.Drag(h.Grip(cup), {2.0f, -2.0f}, 0.4f);
  h.headless.Wait(1.5f);
  EXPECT_EQ(h.Basket()->NumberOfThingsInBasket(), 0);
  EXPECT_EQ(cup->transform().parent()->gameObject(), h.gc().ContentOfRoom(RoomName::Bedroom));
  EXPECT_FLOAT_EQ(cup->transform().localScale().x, 1.6f) << "its room size again";
  // Back to the kitchen and up again: one Cup2 in the whole house, in the bedroom.
  for (int round = 0; round < 2; ++round) {
    h.Walk("DoorLeft", "Upstairs");
    h.Walk("StairsDown", "EntranceHall");
    h.Walk("DoorLeft", "Kitchen");
    EXPECT_EQ(h.Named(h.Dump(), "Cup2").size(), 1u) << "the kitchen's scene made its cup again";
    h.Walk("DoorRight", "EntranceHall");
    h.Walk("Stairs", "Upstairs");
    h.Walk("DoorRight", "Bedroom");
    std::vector<Json> cups = h.Named(h.Dump(), "Cup2");
    ASSERT_EQ(cups.size(), 1u);
    EXPECT_EQ(cups[0]["path"], "GameController/Bedroom/Cup2");
    EXPECT_TRUE(cups[0]["active"].get<bool>());
  }
}

TEST(BasketTest, TakesDropsOnlyWhileAThingIsDraggedAndNotInThePaints) {
  House h;
  BoxCollider2D* drop = GameObject::Find("Basket")->GetComponent<BoxCollider2D>();
  EXPECT_FALSE(drop->enabled()) << "a tap over the basket reaches the room";
  GameObject* ball = GameObject::Find("Ball");
  h.headless.Down(h.Grip(ball));
  h.headless.Move(h.Grip(ball) + Vec2{0.5f, 0.5f});
  h.headless.Frames(2);
  EXPECT_TRUE(drop->enabled()) << "open while a thing is dragged";
  h.headless.Up(h.Grip(ball) + Vec2{0.5f, 0.5f});
  h.headless.Frames(2);
  EXPECT_FALSE(drop->enabled());
  // In the paints the basket is grey, and what is dropped on it falls instead.
  h.ChangeMode();
  ASSERT_TRUE(GUIController::Instance()->InChangeBackgroundMode());
  EXPECT_FALSE(h.Basket()->IsUsable());
  EXPECT_EQ(GameObject::Find("Basket")->GetComponent<SpriteRenderer>()->color, (Color{0.5f, 0.5f, 0.5f, 1}));
  h.ChangeMode();
  EXPECT_TRUE(h.Basket()->IsUsable());
  EXPECT_EQ(BasketFront(h)->color, Color::White());
}

TEST(BasketTest, ThreeThingsLieSideBySideAndTheGapCloses) {
  House h;
  for (const char* name : {"Cup", "Ball", "ToyDuck"}) {
    GameObject* go = GameObject::Find(name);
    ASSERT_NE(go, nullptr) << name;
    h.headless.Drag(h.Grip(go), h.BasketSpot(), 0.3f);
    h.headless.Wait(0.3f);
  }
  Transform* content = h.Basket()->BasketContent();
  ASSERT_EQ(content->childCount(), 3);
  float x0 = content->GetChild(0)->localPosition().x, x2 = content->GetChild(2)->localPosition().x;
  EXPECT_LT(x0, 0);
  EXPECT_GT(x2, 0);
  EXPECT_NEAR(content->GetChild(1)->localPosition().x, 0, 1e-4f);
  // The middle one taken out: the two left close up round the middle.
  h.headless.Drag(h.Grip(content->GetChild(1)->gameObject()), {0, 0}, 0.3f);
  h.headless.Wait(0.5f);
  ASSERT_EQ(content->childCount(), 2);
  EXPECT_NEAR(content->GetChild(0)->localPosition().x + content->GetChild(1)->localPosition().x, 0, 1e-4f);
}

// ---- Cupboards ---------------------------------------------------------------------------------

struct CupboardCase {
  RoomName room;
  const char* cupboard;
  bool twoDoors;
  const char* mainDoor;  // the closed picture of the door a tap opens first
};
const CupboardCase kCupboards[] = {
    {RoomName::Kitchen, "Cupboard", true, "LeftClosed"},
    {RoomName::Bathroom, "Cabinet", false, "DoorClosed"},
};

GameObject* Part(const std::string& cupboard, const std::string& part) {
  return GameObject::Find(cupboard)->transform().Find(part)->gameObject();
}

std::vector<BoxCollider2D*> DoorColliders(const std::string& cupboard, bool twoDoors) {
  std::vector<std::string> parts = {"LeftClosed", "LeftOpen", "RightClosed", "RightOpen"};
  if (!twoDoors) parts = {"DoorClosed", "DoorOpen"};
  std::vector<BoxCollider2D*> out;
  for (auto& p : parts) out.push_back(Part(cupboard, p)->GetComponent<BoxCollider2D>());
  return out;
}

TEST(CupboardTest, DoorCollidersFollowTheDoorsInAndOutOfThePaints) {
  for (const CupboardCase& c : kCupboards) {
    SCOPED_TRACE(EnumToString(c.room));
    House h;
    h.Go(c.room);
    ObjectWithDoor* d = h.Cupboard(c.cupboard);
    ASSERT_NE(d, nullptr);
    EXPECT_TRUE(d->IsClosed()) << "closed at every visit";
    h.Sounds();
    h.headless.Tap(h.At(EnumToString(c.room) + "/" + c.cupboard + "/" + c.mainDoor));
    EXPECT_TRUE(d->IsMainDoorOpen());
    EXPECT_FALSE(d->IsSecondDoorOpen()) << "only the tapped door opens";
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"cupboard-open"});
    auto cols = DoorColliders(c.cupboard, c.twoDoors);
    // Open left door, closed right door: one collider of each door on.
    const bool before[] = {false, true, true, false};  // a single door: closed off, open on
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i]->enabled(), before[i]) << i;
    std::string open = EnumToString(c.room) + "/" + c.cupboard + (c.twoDoors ? "/LeftOpen" : "/DoorOpen");
    h.ChangeMode();
    for (BoxCollider2D* col : cols) EXPECT_FALSE(col->enabled()) << "no door in the paints";
    h.headless.Tap(h.At(open));
    EXPECT_TRUE(d->IsMainDoorOpen()) << "a tap in the paints moves no door";
    h.ChangeMode();
    for (size_t i = 0; i < cols.size(); ++i) EXPECT_EQ(cols[i]->enabled(), before[i]) << "after the paints " << i;
    h.Sounds();
    h.headless.Tap(h.At(open));
    EXPECT_FALSE(d->IsMainDoorOpen());
    EXPECT_EQ(h.Sounds(), std::vector<std::string>{"cupboard-close"});
  }
}

TEST(CupboardTest, AThingOnAShelfIsHiddenByTheClosedDoorsReachableWithThemOpenAndFoundAgainAfterVisits) {
  for (const CupboardCase& c : kCupboards) {
    if (!c.twoDoors) continue;  // the rooms with a ball to put away
    SCOPED_TRACE(EnumToString(c.room));
    House h;
    h.Go(c.room);
    std::string cb = c.cupboard, in = EnumToString(c.room) + "/" + cb;
    ObjectWithDoor* d = h.Cupboard(cb);
    h.headless.Tap(h.At(in + "/LeftClosed"));
    h.headless.Tap(h.At(in + "/RightClosed"));
    ASSERT_FALSE(d->IsClosed());
    // The room's ball onto the lower shelf.
    GameObject* ball = GameObject::Find("Ball");
    ASSERT_NE(ball, nullptr);
    GameObject* shelf = Part(cb, "Shelf1");
    Vec2 onShelf = shelf->GetComponent<BoxCollider2D>()->WorldAABB().Center() + Vec2{0.3f, 0};
    h.Sounds();
    h.headless.Drag(h.Grip(ball), onShelf, 0.4f);
    h.headless.Wait(1.0f);
    MovableObject* m = ball->GetComponent<MovableObject>();
    EXPECT_TRUE(m->isPlacedInsideObject);
    EXPECT_FALSE(m->IsFalling());
    EXPECT_NEAR(ball->transform().position().y, shelf->transform().position().y + 0.05f, 1e-4f) << "stood on the shelf";
    EXPECT_NEAR(ball->transform().position().x, onShelf.x, 0.01f) << "where the finger let it go";
    EXPECT_EQ(h.Sounds().size(), 1u) << "one put-down sound";
    // Closed, the doors are drawn in front of it and take the tap at its place.
    h.headless.Tap(h.At(in + "/LeftOpen"));
    h.headless.Tap(h.At(in + "/RightOpen"));
    ASSERT_TRUE(d->IsClosed());
    auto inFront = [&](const char* door) {
      SpriteRenderer* dr = Part(cb, door)->GetComponent<SpriteRenderer>();
      SpriteRenderer* br = ball->GetComponent<SpriteRenderer>();
      return dr->sortingLayerIndex() == br->sortingLayerIndex() && dr->sortingOrder > br->sortingOrder;
    };
    EXPECT_TRUE(inFront("LeftClosed"));
    EXPECT_TRUE(inFront("RightClosed"));
    Vec2 at = h.Grip(ball);
    h.headless.Drag(at, {0, -2}, 0.3f);
    h.headless.Wait(0.5f);
    EXPECT_TRUE(m->isPlacedInsideObject) << "a finger on a closed door does not reach the ball";
    // Out through the room and back: the ball is on its shelf once, behind closed doors again.
    h.Go(RoomName::EntranceHall);
    h.Go(c.room);
    std::vector<Json> balls = h.Named(h.Dump(), "Ball");
    ASSERT_EQ(balls.size(), 1u) << "the room's scene made its ball again";
    EXPECT_EQ(balls[0]["path"], "GameController/" + EnumToString(c.room) + "/Ball");
    ASSERT_EQ(GameObject::Find("Ball"), ball);
    EXPECT_NEAR(ball->transform().position().y, Part(cb, "Shelf1")->transform().position().y + 0.05f, 1e-4f);
    EXPECT_TRUE(inFront("LeftClosed")) << "the fresh doors start in front of it";
    // Opened, the ball comes out under a finger.
    h.headless.Tap(h.At(in + "/LeftClosed"));
    h.headless.Tap(h.At(in + "/RightClosed"));
    h.headless.Drag(h.Grip(ball), {0, -1}, 0.4f);
    h.headless.Wait(2.0f);
    EXPECT_FALSE(m->isPlacedInsideObject);
    EXPECT_LT(ball->transform().position().y, -2.0f) << "fallen to the floor";
  }
}

// Two fingers on one thing: the first lifted over a shelf, the basket or a Moffle does not put it
// there while the other finger still carries it; the last finger decides where it goes.
TEST(ContainersTest, AThingStillHeldByAnotherFingerIsNotPutAwayByTheFirstFingerLifted) {
  enum class Last { Floor, Moffle };
  struct Case {
    const char* first;  // where the first finger lets go
    Last last;
  };
  for (Case c : {Case{"shelf", Last::Floor}, Case{"shelf", Last::Moffle}, Case{"basket", Last::Floor},
                 Case{"basket", Last::Moffle}, Case{"moffle", Last::Floor}}) {
    SCOPED_TRACE(std::string(c.first) + (c.last == Last::Moffle ? " then a Moffle" : " then the floor"));
    House h;
    h.Go(RoomName::Kitchen);
    h.headless.Tap(h.At("Kitchen/Cupboard/LeftClosed"));
    h.headless.Tap(h.At("Kitchen/Cupboard/RightClosed"));
    ASSERT_FALSE(h.Cupboard("Cupboard")->IsClosed());
    h.headless.Drag(h.At("SpotZibba"), {4.0f, -2.0f}, 0.5f);
    h.headless.Wait(1.5f);
    Moffle* zibba = MofflePanelController::Instance()->GetMoffle(MoffleName::Zibba);
    ASSERT_EQ(zibba->HeldObject(), nullptr);
    GameObject* ball = GameObject::Find("Ball");
    MovableObject* m = ball->GetComponent<MovableObject>();
    Vec2 grip = h.Grip(ball);
    Vec2 body = zibba->gameObject()->transform().Find("Body")->gameObject()->GetComponent<Collider2D>()->WorldAABB().Center();
    std::string at = c.first;
    Vec2 first = at == "shelf"    ? Part("Cupboard", "Shelf1")->GetComponent<BoxCollider2D>()->WorldAABB().Center()
                 : at == "basket" ? h.BasketSpot()
                                  : body;
    Vec2 last = c.last == Last::Moffle ? body : Vec2{-1.0f, -1.0f};
    h.headless.Down(grip, 0);
    h.headless.Down(grip + Vec2{0.05f, 0}, 1);
    h.headless.Frames(2);
    for (int i = 1; i <= 10; ++i) {
      float u = i / 10.0f;
      h.headless.Move(grip + (first - grip) * u, 0);
      h.headless.Move(grip + (first - grip) * u, 1);
      h.headless.Frames(1);
    }
    h.headless.Up(first, 0);
    h.headless.Frames(2);
    EXPECT_FALSE(m->isPlacedInsideObject) << "not put away while the other finger holds it";
    EXPECT_EQ(h.Basket()->NumberOfThingsInBasket(), 0);
    EXPECT_EQ(zibba->HeldObject(), nullptr) << "not handed over while the other finger holds it";
    for (int i = 1; i <= 10; ++i) {
      h.headless.Move(first + (last - first) * (i / 10.0f), 1);
      h.headless.Frames(1);
    }
    h.headless.Up(last, 1);
    h.headless.Wait(1.5f);
    EXPECT_FALSE(m->isPlacedInsideObject);
    EXPECT_EQ(h.Basket()->NumberOfThingsInBasket(), 0);
    if (c.last == Last::Moffle) {
      EXPECT_EQ(zibba->HeldObject(), m) << "the last finger handed it over";
    } else {
      EXPECT_FALSE(m->IsFalling());
      EXPECT_LT(ball->transform().position().y, -2.0f) << "it fell to the floor";
    }
  }
}

}  // namespace

