// Pointer gestures in the world: press, click, drag, drop, enter and exit, many fingers, handing a
// drag over, targets that vanish mid-gesture, the world hit order, touches and keys.
#include <gtest/gtest.h>

#include <map>

#include "platform/SceneLoader.h"
#include "tests/platform/pointer_fixture.h"

using namespace moffles;
using namespace moffles::pointertest;

namespace {

using GestureTest = PointerTest;

// Tile: press and click. Toy: press, click and drag. Handle (child of Sled, which has no collider
// of its own): press only, while Sled clicks and drags. Basket: takes drops. Below y = -3 nothing.
TEST_F(GestureTest, GesturesDeliverTheirEventsInOrder) {
  // Handles gives an object recorders for the named event groups, and each call they get lands in
  // Log as "Object.Event". The names matter, since the tables below compare whole logs as text.
  Handles(Box("Tile", {0, 0}), "press click");
  Handles(Box("Toy", {4, 0}), "press click dragging");
  GameObject* sled = Object("Sled");
  sled->transform().SetPosition({-4, 0, 0});
  Handles(sled, "click dragging");
  Handles(Box("Handle", {-4, 0}, {1, 1}, sled), "press");
  Handles(Box("Basket", {0, 3}), "drop");

  // Steps are 'd' press, 'm' move, 'u' release and 'c' cancel, which needs no position. In "drag
  // released over nothing" the move to (4.5, 0) passes the threshold and gives both BeginDrag and
  // the first Drag, the move to (6, -4) gives one more Drag, and the release gives Up before
  // EndDrag. When press and drag targets differ, as with Handle and Sled, the pressed object gets
  // its Up as soon as the drag begins.
  struct Case {
    const char* name;
    std::vector<GestureStep> steps;
    // The full log in order, so an extra event fails a case just as a missing one does.
    Strings expected;
  } cases[] = {
      {"tap", {{'d', {0, 0}}, {'u', {0, 0}}}, {"Tile.Down", "Tile.Up", "Tile.Click"}},
      {"tap with jitter under the threshold",
       {{'d', {4, 0}}, {'m', {4.04f, 0.03f}}, {'m', {3.97f, 0}}, {'u', {4.03f, 0}}},
       {"Toy.Down", "Toy.Up", "Toy.Click"}},
      {"drag released over nothing",
       {{'d', {4, 0}}, {'m', {4.5f, 0}}, {'m', {6, -4}}, {'u', {6, -4}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}},
      {"drag released over the dragged thing clicks, saying it dragged",
       {{'d', {4, 0}}, {'m', {4.5f, 0}}, {'u', {4.5f, 0}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Up", "Toy.Click(drag)", "Toy.EndDrag"}},
      {"press target differs from the drag target",
       {{'d', {-4, 0}}, {'m', {-3.6f, 0}}, {'m', {-3.8f, 0}}, {'u', {-3.8f, 0}}},
       {"Handle.Down", "Handle.Up", "Sled.BeginDrag", "Sled.Drag", "Sled.Drag", "Sled.EndDrag"}},
      {"tap on a child clicks the ancestor that handles clicks",
       {{'d', {-4, 0}}, {'u', {-4, 0}}},
       {"Handle.Down", "Handle.Up", "Sled.Click"}},
      {"drop onto a target comes before the end of the drag",
       {{'d', {4, 0}}, {'m', {2, 2}}, {'m', {0, 3}}, {'u', {0, 3}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up", "Basket.Drop<Toy>",
        "Toy.EndDrag"}},
      {"release outside the window still releases",
       {{'d', {4, 0}}, {'m', {5, 0}}, {'u', {30, 20}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}},
      {"press, wander off and come back still clicks",
       {{'d', {0, 0}}, {'m', {0, -4}}, {'m', {0.5f, 0.2f}}, {'u', {0.5f, 0.2f}}},
       {"Tile.Down", "Tile.Up", "Tile.Click"}},
      {"release elsewhere does not click",
       {{'d', {0, 0}}, {'u', {0, -4}}},
       {"Tile.Down", "Tile.Up"}},
      {"release over another click handler does not click",
       {{'d', {0, 0}}, {'u', {4, 0}}},
       {"Tile.Down", "Tile.Up"}},
      {"cancel over a drop target: no drop, no click",
       {{'d', {4, 0}}, {'m', {0, 3}}, {'c', {}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}},
      {"cancel of a tap", {{'d', {0, 0}}, {'c', {}}}, {"Tile.Down", "Tile.Up"}},
      {"press on nothing fixes no target",
       {{'d', {0, -4}}, {'m', {0, 0}}, {'m', {4, 0}}, {'u', {4, 0}}},
       {}},
      {"a press whose release was lost ends quietly",
       {{'d', {0, 0}}, {'d', {4, 0}}, {'u', {4, 0}}},
       {"Tile.Down", "Tile.Up", "Toy.Down", "Toy.Up", "Toy.Click"}},
  };
  // A finger and the mouse have to give identical logs for the same steps.
  for (int id : {0, PointerSystem::kMousePointer}) {
    for (const Case& c : cases) {
      Log().clear();
      RunSteps(id, c.steps);
      EXPECT_EQ(Log(), c.expected) << c.name << " (pointer " << id << ")";
      // Also holds after a cancel and after a lost release. A pointer left down here would leak
      // into the next case, which reuses the same id and the same objects.
      EXPECT_FALSE(input().IsPointerDown(id)) << c.name;
    }
  }
}

TEST_F(GestureTest, EveryHandlerOnTheFirstHandlingObjectIsCalledAndDisabledOnesAreSkipped) {
  GameObject* parent = Object("Parent");
  Handles(parent, "click");
  // Twice carries two click handlers and sits under a parent that handles clicks too. Both of its
  // own are called, and the search stops there, so Parent hears nothing.
  GameObject* twice = Box("Twice", {0, 0}, {2, 2}, parent);
  Handles(twice, "click click");
  GameObject* off = Box("Off", {4, 0}, {2, 2}, parent);
  // The only click handler on Off is disabled, so Off doesn't count as handling clicks and the tap
  // at (4, 0) climbs to Parent.
  off->AddComponent<ClickRec>()->SetEnabled(false);

  RunSteps(0, {{'d', {0, 0}}, {'u', {0, 0}}});
  EXPECT_EQ(Log(), (Strings{"Twice.Click", "Twice.Click"}));
  Log().clear();
  RunSteps(0, {{'d', {4, 0}}, {'u', {4, 0}}});
  EXPECT_EQ(Log(), (Strings{"Parent.Click"}));
}

TEST_F(GestureTest, DragThresholdIsAboutTwoMillimetresAtTheDisplaysDpi) {
  Handles(Box("Toy", {0, 0}), "click dragging");
  struct Case {
    float dpi, pixels;
    bool drags;
  } cases[] = {{96, 6, false}, {96, 10, true}, {400, 25, false}, {400, 40, true}};
  Vec2 start = Screen({0, 0});
  for (const Case& c : cases) {
    Log().clear();
    // Set before the press, so the whole gesture is measured against one density.
    input().dpi = c.dpi;
    input().PointerDown(0, start);
    Frame();
    // The factors 0.6 and 0.8 make a vector exactly c.pixels long, for example (6, 8) for 10 px,
    // so the threshold is tested on the distance along a slant and not on one axis.
    input().PointerMove(0, start + Vec2{c.pixels * 0.6f, c.pixels * 0.8f});
    Frame();
    input().PointerUp(0, start + Vec2{c.pixels * 0.6f, c.pixels * 0.8f});
    Frame();
    Strings expected = c.drags
                           ? Strings{"Toy.BeginDrag", "Toy.Drag", "Toy.Click(drag)", "Toy.EndDrag"}
                           : Strings{"Toy.Click"};
    EXPECT_EQ(Log(), expected) << c.dpi << " dpi, " << c.pixels << " px";
  }
}

TEST_F(GestureTest, DragDataCarriesPositionsDeltaAndTheDraggedObject) {
  GameObject* toy = Box("Toy", {0, 0});
  Handles(toy, "dragging");
  std::vector<PointerEventData> seen;
  // Stores a copy of the data at each call, so the values of the first event can still be compared
  // after later ones have been delivered.
  Hook() = [&](const std::string&, PointerEventData& d) { seen.push_back(d); };
  Vec2 a = Screen({0, 0});
  // All three inputs are queued before a single Frame. They are still handled one by one: the
  // first move gives begin and drag, the second gives another drag, which makes the three entries.
  input().PointerDown(2, a);
  input().PointerMove(2, a + Vec2{30, 0});
  input().PointerMove(2, a + Vec2{30, 40});
  Frame();
  ASSERT_EQ(seen.size(), 3u);  // begin, drag, drag
  const PointerEventData& last = seen.back();
  EXPECT_EQ(last.pointerId, 2);
  EXPECT_EQ(last.pressPosition, a);
  EXPECT_EQ(last.position, (a + Vec2{30, 40}));
  // The delta runs from the previous event of this pointer, (30, 0) to (30, 40), and not from the
  // press or over the whole frame, which would be (30, 40).
  EXPECT_EQ(last.delta, (Vec2{0, 40}));
  EXPECT_TRUE(last.dragging);
  EXPECT_EQ(last.pointerDrag.Get(), toy);
  Vec2 w = Camera::Main().ScreenToWorld(a + Vec2{30, 40});
  EXPECT_FLOAT_EQ(last.worldPosition.x, w.x);
  EXPECT_FLOAT_EQ(last.worldPosition.y, w.y);
  // The begin event already carries the delta of the move that passed the threshold.
  EXPECT_EQ(seen[0].delta, (Vec2{30, 0}));
}

// Root > A > {A1, A2}, Root > B, and Out, a root of its own. All hover.
class HoverTest : public PointerTest {
 protected:
  void SetUp() override {
    // The base fixture is set up first, as the objects below are made through it.
    PointerTest::SetUp();
    // Root and A have no collider, so they are hovered only through their children. With the boxes
    // 2 wide, A1 covers x from -1 to 1, A2 from 2 to 4 and B from -4 to -2, which leaves gaps
    // where nothing is hit.
    root = Object("Root");
    a = Object("A", root);
    a1 = Box("A1", {0, 0}, {2, 2}, a);
    a2 = Box("A2", {3, 0}, {2, 2}, a);
    b = Box("B", {-3, 0}, {2, 2}, root);
    out = Box("Out", {0, -4});
    for (GameObject* go : {root, a, a1, a2, b, out}) Handles(go, "hover");
  }
  GameObject *root, *a, *a1, *a2, *b, *out;
};

TEST_F(HoverTest, EnterAndExitFollowTheChainUpToTheSharedAncestor) {
  struct Case {
    char op;
    Vec2 at;
    Strings expected;
  } steps[] = {
      {'d', {0, 0}, {"A1.Enter", "A.Enter", "Root.Enter"}},
      {'m', {0.3f, 0}, {}},
      {'m', {3, 0}, {"A1.Exit", "A2.Enter"}},
      {'m', {-3, 0}, {"A2.Exit", "A.Exit", "B.Enter"}},
      {'m', {0, -4}, {"B.Exit", "Root.Exit", "Out.Enter"}},
      {'m', {0, -2}, {"Out.Exit"}},
      {'m', {3, 0}, {"A2.Enter", "A.Enter", "Root.Enter"}},
      {'u', {3, 0}, {"A2.Exit", "A.Exit", "Root.Exit"}},  // a lifted finger hovers nothing
  };
  // The steps form one unbroken gesture, so each expectation depends on where the step before left
  // the finger. Going from A1 to A2 the shared ancestor is A, so A and Root hear nothing; going
  // from A2 to B it is Root, so A leaves as well. Both exits and enters are listed from the child
  // upwards.
  for (const Case& s : steps) {
    Log().clear();
    if (s.op == 'd') Down(s.at);
    if (s.op == 'm') Move(s.at);
    if (s.op == 'u') Up(s.at);
    EXPECT_EQ(Log(), s.expected) << s.op << " at " << s.at.x << "," << s.at.y;
  }
}

TEST_F(HoverTest, TheMouseHoversWithoutPressingAndKeepsHoveringAfterRelease) {
  const int mouse = PointerSystem::kMousePointer;
  // A mouse move with no button down is enough to hover, unlike a finger, which has to be down.
  Move({0, 0}, mouse);
  EXPECT_EQ(Log(), (Strings{"A1.Enter", "A.Enter", "Root.Enter"}));
  Log().clear();
  Down({0, 0}, mouse);
  // Neither press nor release changes what lies under the mouse, so no enter or exit is due, and
  // the extra Frame shows that none comes late.
  Up({0, 0}, mouse);
  Frame();
  EXPECT_EQ(Log(), Strings{});
  Move({30, 0}, mouse);  // off the window
  EXPECT_EQ(Log(), (Strings{"A1.Exit", "A.Exit", "Root.Exit"}));
}

TEST_F(HoverTest, ObjectsMovingUnderAStillFingerAreEnteredAndLeft) {
  Down({0, -4});
  Log().clear();
  // No pointer input follows. Frame has to test again what lies under the resting finger, or Out
  // would stay hovered after moving away.
  out->transform().SetPosition({5, 5, 0});
  Frame();
  EXPECT_EQ(Log(), (Strings{"Out.Exit"}));
  Log().clear();
  // B arrives under the finger at (0, -4). Nothing was hovered just before, so its whole chain is
  // entered: B, then Root.
  b->transform().SetPosition({0, -4, 0});
  Frame();
  EXPECT_EQ(Log(), (Strings{"B.Enter", "Root.Enter"}));
}

TEST_F(HoverTest, DestroyedHoveredObjectIsSkippedAndItsAncestorsStillLeave) {
  Down({0, 0});
  Log().clear();
  // A1 is gone when the hover is next worked out, so it can't be told, but its ancestors A and
  // Root were entered through it and still have to leave. The a1 pointer must not be used after
  // this.
  engine.DestroyImmediate(a1);
  Frame();
  EXPECT_EQ(Log(), (Strings{"A.Exit", "Root.Exit"}));
  Log().clear();
  // The hover ended with the destroy, so the release must not send the exits a second time.
  Up({0, 0});
  EXPECT_EQ(Log(), Strings{});
}

TEST_F(GestureTest, HoverDuringADragSeesTheDraggedObjectAndALiftedFingerLeavesAfterTheDrag) {
  Handles(Box("Toy", {4, 0}), "dragging");
  Handles(Box("Tile", {0, 0}), "hover");
  // On each move the Drag comes before the hover change. While the drag lasts, enter and exit name
  // the dragged Toy; the last Tile.Exit comes after EndDrag and therefore names no dragged object.
  RunSteps(0, {{'d', {4, 0}}, {'m', {0, 0}}, {'m', {0, -4}}, {'m', {0, 0}}, {'u', {0, 0}}});
  EXPECT_EQ(Log(),
            (Strings{"Toy.BeginDrag", "Toy.Drag", "Tile.Enter<Toy>", "Toy.Drag", "Tile.Exit<Toy>",
                     "Toy.Drag", "Tile.Enter<Toy>", "Toy.EndDrag", "Tile.Exit"}));
}

TEST_F(GestureTest, TwoFingersMakeIndependentGesturesInTheOrderTheyArrive) {
  Handles(Box("Toy", {4, 0}), "press click dragging");
  Handles(Box("Tile", {0, 0}), "press click");
  std::vector<int> ids;
  Hook() = [&](const std::string&, PointerEventData& d) { ids.push_back(d.pointerId); };
  input().PointerDown(0, Screen({4, 0}));
  input().PointerDown(1, Screen({0, 0}));
  Frame();
  input().PointerMove(0, Screen({4.5f, 0}));
  // Stays under the drag threshold, so finger 1 still ends in a click while finger 0 is already
  // dragging.
  input().PointerMove(1, Screen({0.02f, 0}));
  Frame();
  // Queued before finger 0's move in the same frame, so Tile.Up and Tile.Click have to come ahead
  // of Toy.Drag in the log.
  input().PointerUp(1, Screen({0.02f, 0}));
  input().PointerMove(0, Screen({6, -4}));
  Frame();
  input().PointerUp(0, Screen({6, -4}));
  Frame();
  EXPECT_EQ(Log(), (Strings{"Toy.Down", "Tile.Down", "Toy.BeginDrag", "Toy.Drag", "Tile.Up",
                            "Tile.Click", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}));
  // One id per log entry, in the same order: the fifth and sixth belong to finger 1 and match
  // Tile.Up and Tile.Click.
  EXPECT_EQ(ids, (std::vector<int>{0, 1, 0, 0, 1, 1, 0, 0, 0}));
}

// Reads the frame's touches from inside the frame, as a component would.
class TouchProbe : public Component {
 public:
  // What one frame showed, copied out so the test can look at it after later frames have changed
  // the input state.
  struct Seen {
    std::vector<Touch> touches;
    bool back = false, ret = false;
  };
  std::vector<Seen> frames;
  // Adds one entry per frame, so frames[n] is the n-th Frame after the probe was made, counting
  // from 0. The tests rely on this when they index it.
  void Update() override {
    Seen s;
    for (int i = 0; i < Input::touchCount(); ++i) s.touches.push_back(Input::GetTouch(i));
    s.back = Input::GetKeyDown(KeyCode::Back);
    s.ret = Input::GetKeyDown(KeyCode::Return);
    frames.push_back(s);
  }
};

TEST_F(GestureTest, TenFingersDragTenThingsAtOnce) {
  std::vector<GameObject*> toys;
  for (int i = 0; i < 10; ++i) {
    // Centres run from -7.2 to 7.2 in steps of 1.6. The boxes are 1 wide, which leaves gaps of
    // 0.6, so each finger can hit just its own toy.
    toys.push_back(Box("Toy" + std::to_string(i), {-7.2f + 1.6f * i, 0}, {1, 1}));
    Handles(toys.back(), "dragging");
  }
  auto* probe = Object("Probe")->AddComponent<TouchProbe>();
  std::map<std::string, std::vector<int>> idsByObject;
  Hook() = [&](const std::string& entry, PointerEventData& d) {
    // Cuts the entry at the dot, so "Toy3.Drag" is filed under "Toy3" along with the pointer that
    // caused it. A finger that reached another toy would show up as a foreign id there.
    idsByObject[entry.substr(0, entry.find('.'))].push_back(d.pointerId);
  };
  for (int i = 0; i < 10; ++i) input().PointerDown(i, Screen({-7.2f + 1.6f * i, 0}));
  Frame();
  for (int step = 1; step <= 2; ++step) {
    for (int i = 0; i < 10; ++i) input().PointerMove(i, Screen({-7.2f + 1.6f * i, step * 1.0f}));
    Frame();
  }
  EXPECT_EQ(input().pointersDown(), 10);
  for (int i = 0; i < 10; ++i) input().PointerUp(i, Screen({-7.2f + 1.6f * i, 2}));
  Frame();
  Frame();
  for (int i = 0; i < 10; ++i)
    EXPECT_EQ(idsByObject["Toy" + std::to_string(i)], (std::vector<int>{i, i, i, i}))
        << "begin, drag, drag, end for finger " << i;
  // Ten toys with four events each: begin and drag on the first move, drag on the second, end on
  // the release.
  EXPECT_EQ(Log().size(), 40u);
  // One frame for the press, two for the moves, one for the release and one after it. Index 3 is
  // the release frame, where the lifted touches are still listed as Ended; they are gone only at
  // index 4.
  ASSERT_EQ(probe->frames.size(), 5u);
  EXPECT_EQ(probe->frames[1].touches.size(), 10u);
  EXPECT_EQ(probe->frames[1].touches[7].fingerId, 7);
  EXPECT_EQ(probe->frames[3].touches.size(), 10u);
  EXPECT_EQ(probe->frames[3].touches[9].phase, TouchPhase::Ended);
  EXPECT_TRUE(probe->frames[4].touches.empty());
  EXPECT_EQ(input().pointersDown(), 0);
}

TEST_F(GestureTest, TouchesAndKeysAreReadableDuringTheFrame) {
  auto* probe = Object("Probe")->AddComponent<TouchProbe>();
  input().PointerDown(0, {100, 100});
  input().PointerDown(3, {500, 500});
  input().PointerMove(PointerSystem::kMousePointer, {10, 10});  // the mouse is no touch
  input().KeyDown(KeyCode::Back);
  Frame();
  input().PointerMove(3, {520, 490});
  Frame();
  input().PointerUp(0, {100, 100});
  Frame();
  Frame();
  ASSERT_EQ(probe->frames.size(), 4u);
  // Reduces a frame's touches to finger and phase. The order is kept, so the comparisons also
  // check that finger 0 is listed before finger 3.
  auto phases = [&](size_t f) {
    std::vector<std::pair<int, TouchPhase>> out;
    for (const Touch& t : probe->frames[f].touches) out.emplace_back(t.fingerId, t.phase);
    return out;
  };
  using P = TouchPhase;
  using V = std::vector<std::pair<int, TouchPhase>>;
  EXPECT_EQ(phases(0), (V{{0, P::Began}, {3, P::Began}}));
  EXPECT_EQ(phases(1), (V{{0, P::Stationary}, {3, P::Moved}}));
  EXPECT_EQ(probe->frames[1].touches[1].position, (Vec2{520, 490}));
  // From (500, 500) to (520, 490) since the frame before.
  EXPECT_EQ(probe->frames[1].touches[1].deltaPosition, (Vec2{20, -10}));
  EXPECT_EQ(phases(2), (V{{0, P::Ended}, {3, P::Stationary}}));
  // Finger 0 was listed as Ended for one frame and has now dropped out, while finger 3 rests
  // without any new input and is still reported.
  EXPECT_EQ(phases(3), (V{{3, P::Stationary}}));
  EXPECT_TRUE(probe->frames[0].back);
  EXPECT_FALSE(probe->frames[0].ret);
  // No KeyUp was sent, yet the key is no longer reported: GetKeyDown is true only in the frame of
  // the press.
  EXPECT_FALSE(probe->frames[1].back);
}

TEST_F(GestureTest, HandOverFromBeginDragMovesTheRestOfTheDragToTheNewTarget) {
  GameObject* icon = Box("Icon", {-6, -4});
  Handles(icon, "press begin end");
  GameObject* moffle = Box("Moffle", {6, 4});
  Handles(moffle, "dragging");
  Handles(Box("Basket", {0, 3}), "drop");
  // Runs inside Icon's BeginDrag. The handover closes Icon's drag with EndDrag and opens Moffle's
  // with BeginDrag at once, and the Drag of that same move already goes to Moffle. The press stays
  // with Icon, which is why Icon.Up comes only at the release, and the drop names Moffle.
  Hook() = [&](const std::string& e, PointerEventData& d) {
    if (e == "Icon.BeginDrag") input().HandOverDrag(d, moffle);
  };
  RunSteps(0, {{'d', {-6, -4}}, {'m', {-5, -4}}, {'m', {0, 3}}, {'u', {0, 3}}});
  EXPECT_EQ(Log(), (Strings{"Icon.Down", "Icon.BeginDrag", "Icon.EndDrag", "Moffle.BeginDrag",
                            "Moffle.Drag", "Moffle.Drag", "Icon.Up", "Basket.Drop<Moffle>",
                            "Moffle.EndDrag"}));
}

TEST_F(GestureTest, HandOverBeforeTheDragBeginsOnlyChangesTheTarget) {
  GameObject* icon = Box("Icon", {-6, -4});
  Handles(icon, "press begin end");
  GameObject* moffle = Object("Moffle");
  Handles(moffle, "dragging");
  GameObject* body = Object("Body", moffle);
  Handles(body, "dragging");
  GameObject* paw = Object("Paw", body);  // handles nothing: the drag goes to the first above
  // At Icon.Down no drag is running, so there is nothing to end or begin yet. The first move then
  // begins the drag on Body, the nearest ancestor of Paw that handles it, and Icon gets its Up at
  // that moment because it is no longer the drag target.
  Hook() = [&](const std::string& e, PointerEventData& d) {
    if (e == "Icon.Down") input().HandOverDrag(d, paw);
  };
  RunSteps(0, {{'d', {-6, -4}}, {'m', {-5, -4}}, {'u', {-5, -4}}});
  EXPECT_EQ(Log(),
            (Strings{"Icon.Down", "Icon.Up", "Body.BeginDrag", "Body.Drag", "Body.EndDrag"}));
}

// Toy is dragged onto Basket; each case acts on one object when an event arrives.
TEST_F(GestureTest, TargetsDestroyedOrSwitchedOffMidGestureAreSkipped) {
  // Destroy inside a frame waits for its end, DestroyNow removes the object while the event is
  // still being delivered, and Deactivate leaves it alive but out of play.
  enum Action { Destroy, DestroyNow, Deactivate };
  struct Case {
    // The exact log entry at which the hook acts, for example "Basket.Drop<Toy>".
    const char* when;
    const char* who;
    Action action;
    Strings expected;
  } cases[] = {
      {"Toy.Down", "Toy", Destroy, {"Toy.Down"}},
      {"Toy.BeginDrag", "Toy", DestroyNow, {"Toy.Down", "Toy.BeginDrag"}},
      {"Toy.Drag", "Toy", Deactivate, {"Toy.Down", "Toy.BeginDrag", "Toy.Drag"}},
      {"Toy.Down",
       "Basket",
       DestroyNow,
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}},
      {"Basket.Drop<Toy>",
       "Basket",
       DestroyNow,
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up", "Basket.Drop<Toy>",
        "Toy.EndDrag"}},
      {"Toy.Up",
       "Toy",
       Deactivate,
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up"}},
  };
  for (const Case& c : cases) {
    // A fresh pair of objects for each case, since the case may destroy them. The common parent
    // lets the hook find them and clears away whatever is left.
    GameObject* scene = Object("Scene");
    Handles(Box("Toy", {4, 0}, {2, 2}, scene), "press dragging");
    Handles(Box("Basket", {0, 3}, {2, 2}, scene), "drop");
    Log().clear();
    Hook() = [&](const std::string& e, PointerEventData&) {
      if (e != c.when) return;
      // Looked up by name at each matching event, as the object may already be gone; "Toy.Drag",
      // for one, can come more than once in a gesture.
      Transform* t = scene->transform().Find(c.who);
      if (!t) return;
      if (c.action == Destroy) engine.Destroy(t->gameObject());
      if (c.action == DestroyNow) engine.DestroyImmediate(t->gameObject());
      if (c.action == Deactivate) t->gameObject()->SetActive(false);
    };
    RunSteps(0, {{'d', {4, 0}}, {'m', {2, 2}}, {'m', {0, 3}}, {'u', {0, 3}}});
    EXPECT_EQ(Log(), c.expected) << c.who << " at " << c.when;
    EXPECT_EQ(input().pointersDown(), 0);
    // The hook holds references to locals of this pass through the loop, so it has to be dropped
    // before they go out of scope.
    Hook() = nullptr;
    engine.DestroyImmediate(scene);

    // Nothing stale is left: the next gesture works.
    GameObject* tile = Box("Tile", {0, 0});
    Handles(tile, "click");
    Log().clear();
    RunSteps(0, {{'d', {0, 0}}, {'u', {0, 0}}});
    EXPECT_EQ(Log(), (Strings{"Tile.Click"})) << "after " << c.who << " at " << c.when;
    engine.DestroyImmediate(tile);
  }
}

TEST_F(GestureTest, SceneLoadsMidDragKeepThePersistentDragAndDropTheRest) {
  GameObject* moffle = Box("Moffle", {4, 0});
  Handles(moffle, "press dragging");
  // Only Moffle is carried over the scene change; Toy belongs to the scene that is replaced.
  engine.DontDestroyOnLoad(moffle);
  Handles(Box("Toy", {-4, 0}), "press dragging");
  input().PointerDown(0, Screen({4, 0}));
  input().PointerDown(1, Screen({-4, 0}));
  Frame();
  input().PointerMove(0, Screen({4, 1}));
  input().PointerMove(1, Screen({-4, 1}));
  Frame();
  Log().clear();
  // Replaces the scene by an empty one while both fingers are dragging. Finger 0 goes on with
  // Moffle, while finger 1 has lost its target: its later moves and its release give no events but
  // still have to lift the pointer.
  engine.InstallScene("Next", std::make_unique<SceneDraft>());
  input().PointerMove(0, Screen({4, 2}));
  input().PointerMove(1, Screen({-4, 2}));
  Frame();
  input().PointerUp(0, Screen({4, 2}));
  input().PointerUp(1, Screen({-4, 2}));
  Frame();
  EXPECT_EQ(Log(), (Strings{"Moffle.Drag", "Moffle.Up", "Moffle.EndDrag"}));
  EXPECT_EQ(input().pointersDown(), 0);
}

TEST_F(GestureTest, ASceneReplacedByAHandlerMidDispatchDoesNotCrash) {
  Handles(Box("Toy", {4, 0}), "press dragging drag drop");
  Hook() = [&](const std::string& e, PointerEventData&) {
    // Destroys Toy from inside its own BeginDrag. The Drag that the same move would deliver next,
    // and the later Up and EndDrag, have no target any more and must be dropped.
    if (e == "Toy.BeginDrag") engine.InstallScene("Next", std::make_unique<SceneDraft>());
  };
  RunSteps(0, {{'d', {4, 0}}, {'m', {5, 0}}, {'m', {6, 0}}, {'u', {6, 0}}});
  EXPECT_EQ(Log(), (Strings{"Toy.Down", "Toy.BeginDrag"}));
  EXPECT_EQ(input().pointersDown(), 0);
}

// Two overlapping boxes; the frontmost takes the tap, whichever was created first.
TEST_F(PointerTest, WorldHitsGoToTheFrontmostByLayerThenOrderThenNearestZ) {
  // Layers are listed from back to front, so "Front" beats "Back" whatever the order within the
  // layer is.
  SortingLayerTable::Set({"Default", "Back", "Front"});
  struct Look {
    const char* layer;  // null: no renderer
    int order;
    float z;
    bool onChild = false;        // the renderer sits on a child
    bool childInactive = false;  // … which is switched off
  };
  struct Case {
    const char* name;
    Look a, b;
    const char* winner;
  } cases[] = {
      {"layer beats order", {"Front", 0, 0}, {"Back", 50, 0}, "A"},
      {"order within a layer", {"Default", 1, 0}, {"Default", 5, 0}, "B"},
      {"nearest z breaks a tie", {"Default", 3, 0}, {"Default", 3, -1}, "B"},
      {"no renderer comes behind any renderer", {nullptr, 0, -5}, {"Back", -100, 0}, "B"},
      {"a child's renderer counts for an object without one",
       {"Front", 9, 0, true},
       {"Front", 3, 0},
       "A"},
      {"an inactive child's renderer does not", {"Front", 9, 0, true, true}, {"Back", 3, 0}, "B"},
      {"without renderers the nearest wins", {nullptr, 0, 2}, {nullptr, 0, 1}, "B"},
  };
  // Builds one of the two boxes at the same spot, so only the look can decide the hit. With
  // onChild the renderer goes on a child object, and childInactive then switches off that child
  // while the box itself stays active.
  auto make = [&](const char* name, const Look& l) {
    GameObject* go = Box(name, {0, 0});
    go->transform().SetLocalPosition({0, 0, l.z});
    Handles(go, "click");
    if (!l.layer) return go;
    GameObject* holder = go;
    if (l.onChild) holder = Object(std::string(name) + "Art", go);
    auto* r = holder->AddComponent<SpriteRenderer>();
    r->SetSortingLayerName(l.layer);
    r->sortingOrder = l.order;
    if (l.childInactive) holder->SetActive(false);
    return go;
  };
  for (const Case& c : cases) {
    // Each case runs with both creation orders, so a winner picked by age would fail one of them.
    for (bool aFirst : {true, false}) {
      GameObject *a, *b;
      if (aFirst) {
        a = make("A", c.a);
        b = make("B", c.b);
      } else {
        b = make("B", c.b);
        a = make("A", c.a);
      }
      Log().clear();
      Down({0, 0});
      Up({0, 0});
      EXPECT_EQ(Log(), (Strings{std::string(c.winner) + ".Click"})) << c.name;
      engine.DestroyImmediate(a);
      engine.DestroyImmediate(b);
    }
  }
  // The table is set through a static call and outlives this test's objects, so it is reduced to
  // the single default layer again.
  SortingLayerTable::Set({"Default"});
}

TEST_F(PointerTest, TriggersAreHitAndDisabledCollidersAreNot) {
  GameObject* trigger = Box("Trigger", {0, 0});
  trigger->GetComponent<BoxCollider2D>()->isTrigger = true;
  Handles(trigger, "click");
  GameObject* off = Box("Off", {4, 0});
  off->GetComponent<BoxCollider2D>()->SetEnabled(false);
  Handles(off, "click");
  Down({0, 0});
  Up({0, 0});
  // This tap lands on Off, which does have a click handler; with its collider disabled it can't be
  // found, so the log holds only the first tap.
  Down({4, 0});
  Up({4, 0});
  EXPECT_EQ(Log(), (Strings{"Trigger.Click"}));
}

}  // namespace

// The background target takes the taps that nothing under the finger would: a bare spot, or a
// thing with no pointer handler (a landing zone); never a press, a drag, or a tap on a handler.
TEST_F(GestureTest, TheBackgroundTargetTakesOnlyTheTapsNothingElseTakes) {
  Handles(Box("Tile", {0, 0}), "press click");
  Handles(Box("Toy", {4, 0}), "press click dragging");
  Box("Zone", {-4, 0});  // a collider with no handlers
  // Bare has no collider, so a tap can reach it only as the background target.
  GameObject* bare = Object("Bare");
  Handles(bare, "click");
  input().SetBackgroundTarget(bare);
  struct Case {
    const char* name;
    std::vector<GestureStep> steps;
    Strings expected;
  } cases[] = {
      {"tap on nothing", {{'d', {0, -4}}, {'u', {0, -4}}}, {"Bare.Click"}},
      {"tap on a thing without handlers", {{'d', {-4, 0}}, {'u', {-4, 0}}}, {"Bare.Click"}},
      {"tap on a handler", {{'d', {0, 0}}, {'u', {0, 0}}}, {"Tile.Down", "Tile.Up", "Tile.Click"}},
      {"a drag from a toy released on nothing",
       {{'d', {4, 0}}, {'m', {5, 0}}, {'m', {6, -4}}, {'u', {6, -4}}},
       {"Toy.Down", "Toy.BeginDrag", "Toy.Drag", "Toy.Drag", "Toy.Up", "Toy.EndDrag"}},
      {"pressed on nothing, released on a handler", {{'d', {0, -4}}, {'u', {0, 0}}}, {}},
      {"pressed on a handler, released on nothing", {{'d', {0, 0}}, {'u', {0, -4}}}, {"Tile.Down", "Tile.Up"}},
  };
  // Both ends of the tap have to be free of handlers: a press on nothing that is released on Tile
  // gives no event, and a press on Tile released on nothing stays with Tile and gives no click.
  for (const Case& c : cases) {
    Log().clear();
    RunSteps(0, c.steps);
    EXPECT_EQ(Log(), c.expected) << c.name;
  }
  // Clearing the target brings back the default, where a tap on nothing is dropped.
  input().SetBackgroundTarget(nullptr);
  Log().clear();
  RunSteps(0, {{'d', {0, -4}}, {'u', {0, -4}}});
  EXPECT_TRUE(Log().empty()) << "none by default";
}
