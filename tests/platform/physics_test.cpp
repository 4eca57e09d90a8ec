// Collider shapes, trigger contacts and point and ray queries.
#include <gtest/gtest.h>

#include <cmath>
#include <functional>
#include <limits>

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

using namespace moffles;

namespace {

// One list for all recorders, so that a test sees the order of calls across objects and not only
// within one.
std::vector<std::string> g_log;

// Logs every contact call as "label.Enter(OtherObject)" and runs an optional action on it.
class Recorder : public Component {
 public:
  std::string label = "?";
  // Optional actions, run after the call has been logged. Tests use them to destroy, disable or
  // move things in the middle of a delivery.
  std::function<void(Collider2D&)> onEnter, onStay, onExit;
  void OnTriggerEnter2D(Collider2D& o) override { Log("Enter", o, onEnter); }
  void OnTriggerStay2D(Collider2D& o) override { Log("Stay", o, onStay); }
  void OnTriggerExit2D(Collider2D& o) override { Log("Exit", o, onExit); }

 private:
  void Log(const char* what, Collider2D& o, const std::function<void(Collider2D&)>& then) {
    // Logged before the action runs, because the action may destroy the other collider, whose name
    // is read here.
    g_log.push_back(label + "." + what + "(" + o.name() + ")");
    if (then) then(o);
  }
};

using Log = std::vector<std::string>;

class PhysicsTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }

  GameObject* Make(const std::string& name, Vec3 pos = {}, GameObject* parent = nullptr) {
    // The position is local: with a parent it is relative to that parent, without one it is the
    // world position.
    GameObject* go = engine.CreateGameObject(name, parent ? &parent->transform() : nullptr);
    go->transform().SetLocalPosition(pos);
    return go;
  }
  BoxCollider2D* Box(GameObject* go, Vec2 size = {1, 1}, bool trigger = false) {
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = trigger;
    return c;
  }
  CircleCollider2D* Circle(GameObject* go, float radius = 0.5f, bool trigger = false) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = radius;
    c->isTrigger = trigger;
    return c;
  }
  Recorder* Rec(GameObject* go, const std::string& label) {
    // Adds one more recorder each time. Several on one object are told apart by label, and
    // GetComponent<Recorder> is used in the tests to reach the first.
    auto* r = go->AddComponent<Recorder>();
    r->label = label;
    return r;
  }
  // A trigger zone "Zone" (no body) and a body "Mover" with a solid box; both record.
  void ZoneAndMover(Vec3 moverAt) {
    // Fills the fixture's zone and mover, so a second call replaces both pointers. The zone's
    // collider is made first, which is why its calls come first in the expected logs. At the
    // default position the two overlap fully.
    zone = Make("Zone");
    Box(zone, {1, 1}, true);
    Rec(zone, "zone");
    mover = Make("Mover", moverAt);
    mover->AddComponent<Rigidbody2D>();
    Box(mover);
    Rec(mover, "mover");
  }
  Log Step() {
    // Drops what was logged before, so the result holds the calls of this one step only.
    g_log.clear();
    engine.Step(0.02f);
    return g_log;
  }
  Log Take() {
    // For calls that arrive outside a step; unlike Step it lets no time pass.
    Log l = g_log;
    g_log.clear();
    return l;
  }

  Engine engine;
  GameObject* zone = nullptr;
  GameObject* mover = nullptr;
};

// ---- Shapes ---------------------------------------------------------------------------------

struct PointCase {
  const char* name;
  Vec3 rotation;
  Vec3 scale;
  Vec2 offset;
  Vec2 size;
  Vec2 point;
  bool inside;
};
// GoogleTest finds this by argument type and prints the case name in failures instead of the raw
// bytes of the struct.
void PrintTo(const PointCase& k, std::ostream* os) {
  *os << k.name;
}

class BoxPointTest : public PhysicsTest, public ::testing::WithParamInterface<PointCase> {};

// A 2×1 box at (1, 1). Rotated points are chosen inside the world bounds, so a test that only
// looked at the bounds would get them wrong.
TEST_P(BoxPointTest, PointInWorldBox) {
  const PointCase& k = GetParam();
  GameObject* go = Make("B", {1, 1, 0});
  go->transform().SetLocalEulerAngles(k.rotation);
  go->transform().SetLocalScale(k.scale);
  BoxCollider2D* box = Box(go, k.size);
  box->offset = k.offset;
  // Each point is checked twice, against the shape itself and through the world query, so a query
  // that loses a collider before the exact test fails as well.
  EXPECT_EQ(box->OverlapPoint(k.point), k.inside);
  std::vector<Collider2D*> hits;
  engine.physics().OverlapPointAll(k.point, hits);
  EXPECT_EQ(hits.size(), k.inside ? 1u : 0u);
}

INSTANTIATE_TEST_SUITE_P(
    Shapes, BoxPointTest,
    ::testing::Values(
        PointCase{"Centre", {}, {1, 1, 1}, {}, {2, 1}, {1, 1}, true},
        PointCase{"OnEdge", {}, {1, 1, 1}, {}, {2, 1}, {2, 1.5f}, true},
        PointCase{"JustOutside", {}, {1, 1, 1}, {}, {2, 1}, {2.01f, 1}, false},
        // Turned 45°: the long axis runs along the diagonal.
        PointCase{"Rotated45AlongLongAxis", {0, 0, 45}, {1, 1, 1}, {}, {2, 1}, {1.6f, 1.6f}, true},
        PointCase{"Rotated45InBoundsOnly", {0, 0, 45}, {1, 1, 1}, {}, {2, 1}, {1.9f, 1}, false},
        PointCase{"Rotated90", {0, 0, 90}, {1, 1, 1}, {}, {2, 1}, {1, 1.9f}, true},
        PointCase{"Rotated90OldLongAxis", {0, 0, 90}, {1, 1, 1}, {}, {2, 1}, {1.9f, 1}, false},
        PointCase{"ScaledUp", {}, {2, 3, 1}, {}, {2, 1}, {2.9f, 2.4f}, true},
        // Offset (1, 0) turned by 90° lands above the object.
        PointCase{"OffsetTurns", {0, 0, 90}, {1, 1, 1}, {1, 0}, {1, 1}, {1, 2}, true},
        PointCase{"OffsetTurnsNotUnturned", {0, 0, 90}, {1, 1, 1}, {1, 0}, {1, 1}, {2, 1}, false},
        PointCase{"NegativeScaleMirrorsOffset", {}, {-1, 1, 1}, {1, 0}, {1, 1}, {0, 1}, true},
        PointCase{"NegativeScaleNotUnmirrored", {}, {-1, 1, 1}, {1, 0}, {1, 1}, {2, 1}, false},
        // Squashed to a segment along x: only the segment itself is inside.
        PointCase{"ZeroHeightOnSegment", {}, {1, 0, 1}, {}, {2, 1}, {1.5f, 1}, true},
        PointCase{"ZeroHeightBeyondEnd", {}, {1, 0, 1}, {}, {2, 1}, {2.5f, 1}, false}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, CornersStayCounterClockwiseUnderMirroringAndBoundsCoverThem) {
  for (Vec3 scale : {Vec3{1, 1, 1}, Vec3{-1, 1, 1}, Vec3{1, -2, 1}, Vec3{-1, -1, 1}}) {
    GameObject* go = Make("B", {3, -1, 0});
    go->transform().SetLocalEulerAngles({0, 0, 30});
    go->transform().SetLocalScale(scale);
    BoxCollider2D* box = Box(go, {2, 1});
    Vec2 c[4];
    box->WorldCorners(c);
    float area2 = 0;
    // The shoelace sum gives twice the signed area, positive only when the corners run
    // counter-clockwise. A mirrored box whose corners weren't put in order again would give the
    // right size with a minus sign.
    for (int i = 0; i < 4; ++i) area2 += c[i].x * c[(i + 1) % 4].y - c[(i + 1) % 4].x * c[i].y;
    // The first 2 is the doubling, the second the area of the 2×1 box. For scale (1, -2) that
    // makes 2 * 2 * 2 = 8.
    EXPECT_NEAR(area2, 2 * 2 * std::fabs(scale.x * scale.y), 1e-4) << scale.x << "," << scale.y;
    Rect r = box->WorldAABB();
    // The bounds come from rounded arithmetic, so a corner may lie outside them by a hair.
    for (Vec2 p : c) {
      EXPECT_GE(p.x, r.x - 1e-5f);
      EXPECT_LE(p.x, r.x + r.width + 1e-5f);
      EXPECT_GE(p.y, r.y - 1e-5f);
      EXPECT_LE(p.y, r.y + r.height + 1e-5f);
    }
    engine.DestroyImmediate(go);
  }
}

TEST_F(PhysicsTest, CircleFollowsParentAndScalesByLargerAbsoluteScale) {
  GameObject* parent = Make("P", {1, 0, 0});
  parent->transform().SetLocalEulerAngles({0, 0, 90});
  GameObject* go = Make("C", {2, 0, 0}, parent);  // world (1, 2)
  go->transform().SetLocalScale({-3, 2, 1});
  CircleCollider2D* c = Circle(go, 0.5f);
  c->offset = {0, 1};  // the child's y is world -x under the turned parent, scaled by 2
  // The offset (0, 1) becomes (0, 2) by the y scale and (-2, 0) by the parent's turn, which added
  // to (1, 2) gives (-1, 2).
  EXPECT_NEAR(c->WorldCenter().x, -1, 1e-5);
  EXPECT_NEAR(c->WorldCenter().y, 2, 1e-5);
  // The larger absolute scale is 3, from x, so the radius is 0.5 * 3 = 1.5. The points below lie
  // 1.45 and 1.55 above the centre, just inside and just outside.
  EXPECT_FLOAT_EQ(c->WorldRadius(), 1.5f);
  EXPECT_TRUE(c->OverlapPoint({-1, 3.45f}));
  EXPECT_FALSE(c->OverlapPoint({-1, 3.55f}));
}

// ---- Trigger contacts over frames -------------------------------------------------------------

// The zone is a trigger without a body; the visitor has a body and moves through it, one position
// per frame. Each case lists, per frame, the call both sides must get ("" for none).
struct PassCase {
  const char* name;
  // Each adds the collider to an object that has already been made and positioned; the test adds
  // the visitor's body itself.
  std::function<void(GameObject*)> zone, visitor;
  float y;
  std::vector<float> xs;
  std::vector<const char*> calls;
};
void PrintTo(const PassCase& k, std::ostream* os) {
  *os << k.name;
}

class PassThroughTest : public PhysicsTest, public ::testing::WithParamInterface<PassCase> {};

TEST_P(PassThroughTest, EnterStayExitAsVisitorMovesThrough) {
  const PassCase& k = GetParam();
  // Positions and calls are paired by index, so lists of different length would read past the end
  // of one.
  ASSERT_EQ(k.xs.size(), k.calls.size());
  GameObject* z = Make("Zone");
  k.zone(z);
  Rec(z, "zone");
  GameObject* v = Make("Visitor", {k.xs[0], k.y, 0});
  v->AddComponent<Rigidbody2D>();
  k.visitor(v);
  Rec(v, "visitor");
  for (size_t i = 0; i < k.xs.size(); ++i) {
    v->transform().SetLocalPosition({k.xs[i], k.y, 0});
    Log got = Step();
    std::string call = k.calls[i];
    Log want;
    // Both sides hear the same call, each naming the other object, and the zone comes first.
    if (!call.empty()) want = {"zone." + call + "(Visitor)", "visitor." + call + "(Zone)"};
    EXPECT_EQ(got, want) << "frame " << i << " at x = " << k.xs[i];
    // A contact exists in the frames that report Enter or Stay; in the frame of the Exit it is
    // already gone.
    EXPECT_EQ(engine.physics().contactCount(), call == "Enter" || call == "Stay" ? 1u : 0u);
  }
}

auto TriggerBox(Vec2 size, float degrees = 0) {
  // Captures by copy, because the returned function runs long after the arguments of this call are
  // gone.
  return [=](GameObject* go) {
    go->transform().SetLocalEulerAngles({0, 0, degrees});
    auto* c = go->AddComponent<BoxCollider2D>();
    c->size = size;
    c->isTrigger = true;
  };
}
auto SolidBox(Vec2 size, float degrees = 0) {
  return [=](GameObject* go) {
    go->transform().SetLocalEulerAngles({0, 0, degrees});
    go->AddComponent<BoxCollider2D>()->size = size;
  };
}
auto SolidCircle(float r) {
  return [=](GameObject* go) { go->AddComponent<CircleCollider2D>()->radius = r; };
}
auto TriggerCircle(float r) {
  return [=](GameObject* go) {
    auto* c = go->AddComponent<CircleCollider2D>();
    c->radius = r;
    c->isTrigger = true;
  };
}

// Positions sit close to the limit on both sides. In CircleZoneAndTurnedBox the circle reaches 1
// and the box's corner 0.71, together 1.71: at 1.65 they touch, at 1.75 they don't, and at 0 a new
// contact enters. With Circles the limit is 0.5 + 0.5 = 1, so 0.99 still stays and 1.01 exits.
INSTANTIATE_TEST_SUITE_P(
    Contacts, PassThroughTest,
    ::testing::Values(
        // A unit diamond (box turned 45°) against a box passing above its centre: the bounds meet
        // for |x| ≤ 1.21, the shapes only for |x| ≤ 0.71.
        PassCase{"RotatedBoxes",
                 TriggerBox({1, 1}, 45),
                 SolidBox({1, 1}),
                 1.0f,
                 {-2, -1, -0.6f, 0, 0.6f, 1, 2},
                 {"", "", "Enter", "Stay", "Stay", "Exit", ""}},
        // A long thin zone turned 30° against a box turned the other way: the bounds meet at
        // |x| = 1.5 already, the shapes only within |x| ≤ 1.18.
        PassCase{"BothTurned",
                 TriggerBox({4, 0.5f}, 30),
                 SolidBox({0.5f, 0.5f}, -30),
                 0.0f,
                 {-3, -1.5f, -1, 0, 1, 1.5f, 3},
                 {"", "", "Enter", "Stay", "Stay", "Exit", ""}},
        PassCase{"Circles",
                 TriggerCircle(0.5f),
                 SolidCircle(0.5f),
                 0.0f,
                 {-2, -1, -0.5f, 0, 0.99f, 1.01f, 2},
                 {"", "Enter", "Stay", "Stay", "Stay", "Exit", ""}},
        // A circle skimming over a 2×2 box's top: the bounds meet for |x| ≤ 1.5, the shapes for
        // |x| ≤ 1.4 (past the corner).
        PassCase{"BoxAndCircleAtCorner",
                 TriggerBox({2, 2}),
                 SolidCircle(0.5f),
                 1.3f,
                 {-2, -1.45f, -1.35f, 0, 1.35f, 1.45f, 2},
                 {"", "", "Enter", "Stay", "Stay", "Exit", ""}},
        PassCase{"CircleZoneAndTurnedBox",
                 TriggerCircle(1),
                 SolidBox({1, 1}, 45),
                 0.0f,
                 {-2, -1.65f, -1.75f, 0},
                 {"", "Enter", "Exit", "Enter"}},
        // Edge to edge counts as touching.
        PassCase{"TouchingEdges",
                 TriggerBox({1, 1}),
                 SolidBox({1, 1}),
                 0.0f,
                 {-2, -1, 0, 1, 1.001f},
                 {"", "Enter", "Stay", "Stay", "Exit"}},
        PassCase{"TouchingCircleAndBox",
                 TriggerBox({1, 1}),
                 SolidCircle(0.5f),
                 0.0f,
                 {2, 1, 1.001f},
                 {"", "Enter", "Exit"}},
        // A teleport through the zone between two frames never overlaps: nothing is reported.
        PassCase{"JumpOver", TriggerBox({1, 1}), SolidBox({1, 1}), 0.0f, {-3, 3}, {"", ""}}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, ScaleAndMirrorOfTheZoneCount) {
  GameObject* z = Make("Zone");
  z->transform().SetLocalScale({-3, 1, 1});
  BoxCollider2D* box = Box(z, {1, 1}, true);
  box->offset = {1, 0};  // mirrored: the zone spans x ∈ [-4.5, -1.5]
  Rec(z, "zone");
  // The circle's right neighbour edge doesn't matter here: its left edge is at -1.6, just past the
  // zone's edge at -1.5. Only the zone has a recorder, so one line is expected per event.
  GameObject* v = Make("Visitor", {-1.1f, 0, 0});
  v->AddComponent<Rigidbody2D>();
  Circle(v, 0.5f);
  EXPECT_EQ(Step(), (Log{"zone.Enter(Visitor)"}));
  // Here the circle reaches 1.6 and would touch the zone if the mirrored offset were ignored,
  // since that zone would start at 1.5. The exit shows that the mirroring counts.
  v->transform().SetLocalPosition({1.1f, 0, 0});
  EXPECT_EQ(Step(), (Log{"zone.Exit(Visitor)"}));
  // The right edge at -4.4 is just inside the far end of the zone at -4.5, so the width has to be
  // scaled too.
  v->transform().SetLocalPosition({-4.9f, 0, 0});
  EXPECT_EQ(Step(), (Log{"zone.Enter(Visitor)"}));
}

// ---- Which pairs report ---------------------------------------------------------------------

struct PairCase {
  const char* name;
  bool aTrigger, aBody, bTrigger, bBody;
  bool sameBody;  // both under one body object
  bool contact;
};
void PrintTo(const PairCase& k, std::ostream* os) {
  *os << k.name;
}

class PairRuleTest : public PhysicsTest, public ::testing::WithParamInterface<PairCase> {};

TEST_P(PairRuleTest, ContactNeedsATriggerABodyAndTwoBodies) {
  const PairCase& k = GetParam();
  GameObject* holder = Make("Holder");
  if (k.sameBody) holder->AddComponent<Rigidbody2D>();
  // Only the sameBody cases hang both objects under Holder; in the others Holder is an empty
  // bystander.
  GameObject* a = Make("A", {}, k.sameBody ? holder : nullptr);
  GameObject* b = Make("B", {0.3f, 0, 0}, k.sameBody ? holder : nullptr);
  if (k.aBody) a->AddComponent<Rigidbody2D>();
  if (k.bBody) b->AddComponent<Rigidbody2D>();
  Box(a, {1, 1}, k.aTrigger);
  Circle(b, 0.5f, k.bTrigger);
  Rec(a, "a");
  Rec(b, "b");
  // The first step would report the enter, so its log is dropped and the second is checked for a
  // settled contact.
  Step();
  Log got = Step();
  if (k.contact)
    EXPECT_EQ(got, (Log{"a.Stay(B)", "b.Stay(A)"}));
  else
    EXPECT_TRUE(got.empty()) << got.front();
  EXPECT_EQ(engine.physics().contactCount(), k.contact ? 1u : 0u);
}

// A contact needs at least one trigger, at least one body, and different bodies on the two sides.
// A collider belongs to the nearest body at or above it: in SameBody both sides find Holder's and
// nothing is reported, while in the last case each finds its own first.
INSTANTIATE_TEST_SUITE_P(
    Contacts, PairRuleTest,
    ::testing::Values(PairCase{"TriggerAndBody", true, false, false, true, false, true},
                      PairCase{"TriggerOnTheBody", true, true, false, false, false, true},
                      PairCase{"TwoTriggersOneBody", true, false, true, true, false, true},
                      PairCase{"TwoBodies", false, true, true, true, false, true},
                      PairCase{"NoBody", true, false, true, false, false, false},
                      PairCase{"NoTrigger", false, true, false, true, false, false},
                      PairCase{"SameBody", true, false, false, false, true, false},
                      // Each has its own body below the shared one: the nearest counts.
                      PairCase{"OwnBodiesUnderASharedOne", true, true, false, true, true, true}),
    [](const auto& info) { return std::string(info.param.name); });

// ---- Who is called, and in which order ----------------------------------------------------------

TEST_F(PhysicsTest, CallsReachColliderObjectAndBodyObjectIncludingDisabledComponents) {
  GameObject* zone = Make("Zone");
  Box(zone, {2, 2}, true);
  Rec(zone, "zone");
  GameObject* body = Make("Body", {5, 0, 0});
  body->AddComponent<Rigidbody2D>();
  Rec(body, "body");
  // Only this child has a collider, yet its contacts belong to Body's rigid body, so the
  // components on both objects are told: first those on the collider's object in the order they
  // were added, then those on the body's object.
  GameObject* hand = Make("Hand", {-5, 0, 0}, body);  // world (0, 0)
  Rec(hand, "hand");
  Box(hand);
  // A disabled recorder still gets its contact calls, so hand2 is expected in each log below.
  Rec(hand, "hand2")->SetEnabled(false);

  EXPECT_EQ(Step(),
            (Log{"zone.Enter(Hand)", "hand.Enter(Zone)", "hand2.Enter(Zone)", "body.Enter(Zone)"}));
  EXPECT_EQ(Step(),
            (Log{"zone.Stay(Hand)", "hand.Stay(Zone)", "hand2.Stay(Zone)", "body.Stay(Zone)"}));
  // Moving the body carries Hand along to x = 15, well clear of the zone.
  body->transform().SetLocalPosition({20, 0, 0});
  EXPECT_EQ(Step(),
            (Log{"zone.Exit(Hand)", "hand.Exit(Zone)", "hand2.Exit(Zone)", "body.Exit(Zone)"}));
}

TEST_F(PhysicsTest, BodyOnTheColliderObjectIsCalledOnce) {
  // Here the collider's object and the body's object are one and the same, and the recorder must
  // not be called once for each role.
  ZoneAndMover({});
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)"}));
}

// Exits first, then enters, then stays; pairs by the creation order of their colliders.
// The staying pair is the oldest, so pair order alone would put its call first.
TEST_F(PhysicsTest, OrderWithinAStepIsExitsEntersStaysInCreationOrder) {
  // Z3 and M stand apart from the rest and stay in contact throughout, to give the stay that has
  // to come last although its pair is the oldest.
  GameObject* z3 = Make("Z3", {20, 0, 0});
  Box(z3, {1, 1}, true);
  GameObject* m = Make("M", {20, 0, 0});
  m->AddComponent<Rigidbody2D>();
  Box(m);
  Rec(m, "m");
  GameObject* z1 = Make("Z1");
  Box(z1, {1, 1}, true);
  GameObject* z2 = Make("Z2", {10, 0, 0});
  Box(z2, {1, 1}, true);
  GameObject* n = Make("N");
  n->AddComponent<Rigidbody2D>();
  Box(n);
  Rec(n, "n");
  EXPECT_EQ(Step(), (Log{"m.Enter(Z3)", "n.Enter(Z1)"}));
  n->transform().SetLocalPosition({10, 0, 0});  // Z1 → Z2
  EXPECT_EQ(Step(), (Log{"n.Exit(Z1)", "n.Enter(Z2)", "m.Stay(Z3)"}));
}

TEST_F(PhysicsTest, ChangingTheTriggerFlagOrTheBodyEndsTheContactAtTheNextStep) {
  ZoneAndMover({});
  Step();
  // This is a plain field, so writing it sends no call; the step compares the pair with the rules
  // again and finds no trigger left. Disabling a collider differs in that its exits come at once.
  zone->GetComponent<BoxCollider2D>()->isTrigger = false;
  EXPECT_EQ(Step(), (Log{"zone.Exit(Mover)", "mover.Exit(Zone)"}));
  zone->GetComponent<BoxCollider2D>()->isTrigger = true;
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)"}));
  // Without a body on either side the pair no longer qualifies, although the shapes still overlap.
  // The mover still hears the exit because its recorder sits on the collider's object.
  engine.Destroy(mover->GetComponent<Rigidbody2D>());
  EXPECT_EQ(Step(), (Log{"zone.Exit(Mover)", "mover.Exit(Zone)"}));
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTest, MovingUnderAnotherBodyExitsTheOldAndEntersTheNew) {
  GameObject* zone = Make("Zone");
  Box(zone, {4, 4}, true);
  GameObject* first = Make("First");
  first->AddComponent<Rigidbody2D>();
  Rec(first, "first");
  GameObject* second = Make("Second");
  second->AddComponent<Rigidbody2D>();
  Rec(second, "second");
  GameObject* toy = Make("Toy", {}, first);
  Circle(toy);
  EXPECT_EQ(Step(), (Log{"first.Enter(Zone)"}));
  // Both bodies are at the origin, so Toy overlaps the zone all the time. The contact still ends
  // and starts anew, because the body it was reported to has changed and each enter needs an exit
  // on the same body.
  toy->transform().SetParent(&second->transform());
  EXPECT_EQ(Step(), (Log{"first.Exit(Zone)", "second.Enter(Zone)"}));
}

// ---- Exits when a collider leaves the world
// -------------------------------------------------------

struct LeaveCase {
  const char* name;
  // A null back marks a leave that can't be undone. Those cases destroy the object or its
  // collider, so nothing is left to switch on again.
  std::function<void(GameObject*zone, GameObject*mover)> leave, back;
};
void PrintTo(const LeaveCase& k, std::ostream* os) {
  *os << k.name;
}

class LeaveTest : public PhysicsTest, public ::testing::WithParamInterface<LeaveCase> {};

TEST_P(LeaveTest, ContactExitsAtOnceToBothSidesAndOnlyOnce) {
  const LeaveCase& k = GetParam();
  ZoneAndMover({});
  Step();
  g_log.clear();
  // Called between steps, so the exits have to come from the change itself; Take reads them before
  // any step has run.
  k.leave(zone, mover);
  EXPECT_EQ(Take(), (Log{"zone.Exit(Mover)", "mover.Exit(Zone)"}));
  EXPECT_EQ(engine.physics().contactCount(), 0u);
  // The next step must not report the same exit again.
  EXPECT_TRUE(Step().empty());
  if (k.back) {
    k.back(zone, mover);
    EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)"}));
  }
}

// The actions are plain lambdas outside the fixture and have no engine member, so they reach the
// engine through Engine::Current().
INSTANTIATE_TEST_SUITE_P(
    Contacts, LeaveTest,
    ::testing::Values(
        LeaveCase{
            "DisableCollider",
            [](GameObject*, GameObject* m) { m->GetComponent<BoxCollider2D>()->SetEnabled(false); },
            [](GameObject*, GameObject* m) { m->GetComponent<BoxCollider2D>()->SetEnabled(true); }},
        LeaveCase{"DeactivateObject", [](GameObject*, GameObject* m) { m->SetActive(false); },
                  [](GameObject*, GameObject* m) { m->SetActive(true); }},
        LeaveCase{"DeactivateTheZone", [](GameObject* z, GameObject*) { z->SetActive(false); },
                  [](GameObject* z, GameObject*) { z->SetActive(true); }},
        LeaveCase{"DestroyObject", [](GameObject*, GameObject* m) { Engine::Current().Destroy(m); },
                  nullptr},
        LeaveCase{"DestroyImmediate",
                  [](GameObject*, GameObject* m) { Engine::Current().DestroyImmediate(m); },
                  nullptr},
        LeaveCase{"DestroyCollider",
                  [](GameObject*, GameObject* m) {
                    Engine::Current().Destroy(m->GetComponent<BoxCollider2D>());
                  },
                  nullptr}),
    [](const auto& info) { return std::string(info.param.name); });

TEST_F(PhysicsTest, DeferredDestroyDuringAFrameExitsAtTheEndOfThatFrame) {
  ZoneAndMover({});
  Step();
  // The destroy is asked for during the zone's stay call. The mover lives on to the end of the
  // frame, so its own stay is still delivered, and the exits follow within the same step.
  zone->GetComponent<Recorder>()->onStay = [this](Collider2D&) { engine.Destroy(mover); };
  EXPECT_EQ(Step(),
            (Log{"zone.Stay(Mover)", "mover.Stay(Zone)", "zone.Exit(Mover)", "mover.Exit(Zone)"}));
  EXPECT_TRUE(Step().empty());
}

// ---- Handlers that change the world ----------------------------------------------------------

TEST_F(PhysicsTest, EnterHandlerDestroyingTheOtherObjectImmediately) {
  ZoneAndMover({});
  zone->GetComponent<Recorder>()->onEnter = [this](Collider2D& other) {
    engine.DestroyImmediate(other.gameObject());
  };
  // The mover is gone before its side hears the enter, so it hears nothing; the zone hears its
  // enter closed at once.
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "zone.Exit(Mover)"}));
  EXPECT_EQ(engine.physics().contactCount(), 0u);
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTest, EnterHandlerDestroyingTheOtherObjectAtTheEndOfTheFrame) {
  ZoneAndMover({});
  // The deferred counterpart of the test above: the mover is still alive when its turn comes, so
  // both sides hear the enter and both hear the exit when the frame ends.
  zone->GetComponent<Recorder>()->onEnter = [this](Collider2D& other) {
    engine.Destroy(other.gameObject());
  };
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)", "zone.Exit(Mover)",
                         "mover.Exit(Zone)"}));
  EXPECT_TRUE(Step().empty());
}

// An enter cut short is closed by exits to exactly the components that heard it.
TEST_F(PhysicsTest, HandlerDestroyingItsOwnObjectStopsTheRestOfItsCalls) {
  ZoneAndMover({});
  Rec(mover, "mover2");
  // GetComponent returns the recorder that was added first, "mover". It destroys the object before
  // "mover2" has had its enter, so "mover2" must hear neither the enter nor an exit.
  mover->GetComponent<Recorder>()->onEnter = [this](Collider2D&) {
    engine.DestroyImmediate(mover);
  };
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)", "zone.Exit(Mover)",
                         "mover.Exit(Zone)"}));
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTest, HandlerDisablingTheOtherColliderStopsTheRestOfTheEnter) {
  ZoneAndMover({});
  Rec(zone, "zone2");
  // The first recorder on the zone ends the contact in the middle of its delivery. Neither "zone2"
  // nor the mover has heard the enter, so only "zone" gets the closing exit.
  zone->GetComponent<Recorder>()->onEnter = [this](Collider2D&) {
    mover->GetComponent<BoxCollider2D>()->SetEnabled(false);
  };
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "zone.Exit(Mover)"}));
  EXPECT_TRUE(Step().empty());
  zone->GetComponent<Recorder>()->onEnter = nullptr;
  mover->GetComponent<BoxCollider2D>()->SetEnabled(true);
  // The contact cut short leaves nothing behind: once the collider is back on, all three recorders
  // hear a full enter.
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "zone2.Enter(Mover)", "mover.Enter(Zone)"}));
}

// Two visitors leave the zone in one step; the first exit's handler destroys the second visitor
// before its exit was delivered. It must still be told exactly once, while it is alive.
TEST_F(PhysicsTest, PendingExitOfAColliderDestroyedByAnotherExitIsDeliveredOnce) {
  GameObject* zone = Make("Zone");
  // The body is on the zone this time, so X and Y are bare colliders and each makes a contact with
  // it.
  zone->AddComponent<Rigidbody2D>();
  Box(zone, {2, 2}, true);
  Recorder* zr = Rec(zone, "zone");
  GameObject* x = Make("X");
  Box(x);
  GameObject* y = Make("Y");
  Box(y);
  Rec(y, "y");
  // Opens both contacts; their enter calls aren't looked at.
  Step();
  x->transform().SetLocalPosition({9, 0, 0});
  y->transform().SetLocalPosition({-9, 0, 0});
  zr->onExit = [this, y](Collider2D& other) {
    // X is the older of the two, so its exit is delivered first and Y's is still pending here.
    // Destroying Y has to send that exit at once, and the step must then not send it again.
    if (other.gameObject()->name() == "X") engine.DestroyImmediate(y);
  };
  EXPECT_EQ(Step(), (Log{"zone.Exit(X)", "zone.Exit(Y)", "y.Exit(Zone)"}));
  EXPECT_TRUE(Step().empty());
}

TEST_F(PhysicsTest, PendingCallsOfADisabledColliderAreDropped) {
  GameObject* zone = Make("Zone");
  Box(zone, {2, 2}, true);
  Recorder* zr = Rec(zone, "zone");
  GameObject* x = Make("X");
  x->AddComponent<Rigidbody2D>();
  Box(x);
  GameObject* y = Make("Y");
  y->AddComponent<Rigidbody2D>();
  BoxCollider2D* yBox = Box(y);
  zr->onEnter = [yBox](Collider2D& other) {
    // Both enters belong to the same step, and X's comes first because its collider is older.
    if (other.gameObject()->name() == "X") yBox->SetEnabled(false);
  };
  // Y's enter was due after X's; it never happened, so there is no exit for it either.
  EXPECT_EQ(Step(), (Log{"zone.Enter(X)"}));
  EXPECT_EQ(Step(), (Log{"zone.Stay(X)"}));
  zr->onEnter = nullptr;
  yBox->SetEnabled(true);
  // Y's contact counts as new after the collider is switched on again, and enters are delivered
  // before stays, so it comes ahead of the older pair with X.
  EXPECT_EQ(Step(), (Log{"zone.Enter(Y)", "zone.Stay(X)"}));
}

TEST_F(PhysicsTest, CollidersCreatedOrMovedByHandlersCountFromTheNextStep) {
  ZoneAndMover({});
  // Overlaps are found before any handler runs. The mover therefore still gets its enter after
  // being moved to x = 30, and Extra, made right on the zone, isn't noticed until the next step.
  zone->GetComponent<Recorder>()->onEnter = [this](Collider2D&) {
    GameObject* extra = Make("Extra");
    extra->AddComponent<Rigidbody2D>();
    Box(extra);
    mover->transform().SetLocalPosition({30, 0, 0});
  };
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)"}));
  // Otherwise Extra's own enter would make yet another object.
  zone->GetComponent<Recorder>()->onEnter = nullptr;
  EXPECT_EQ(Step(), (Log{"zone.Exit(Mover)", "mover.Exit(Zone)", "zone.Enter(Extra)"}));
}

TEST_F(PhysicsTest, ManyMovingCollidersMatchABruteForceCount) {
  // Enough colliders, spread wide, that only a correct sweep finds every pair.
  std::vector<GameObject*> objs;
  for (int i = 0; i < 60; ++i) {
    GameObject* go = Make("O" + std::to_string(i));
    // Every third object has a body, the even ones are boxes and the odd ones circles, and the
    // triggers are spread over both, so the mix holds pairs that break each of the rules.
    if (i % 3 == 0) go->AddComponent<Rigidbody2D>();
    if (i % 2 == 0)
      Box(go, {0.5f + (i % 5) * 0.3f, 0.6f}, i % 4 == 0);
    else
      Circle(go, 0.2f + (i % 7) * 0.1f, i % 3 == 1);
    objs.push_back(go);
  }
  for (int frame = 0; frame < 5; ++frame) {
    for (int i = 0; i < 60; ++i) {
      // 37 and 60 share no factor, so i * 37 % 60 takes each value from 0 to 59 once and scatters
      // the objects; the frame number then shifts them all. The remainders below keep x within -6
      // to 6 and y within -2 to 2, dense enough for overlaps.
      float t = static_cast<float>(i * 37 % 60 + frame * 7);
      objs[i]->transform().SetLocalPosition(
          {std::fmod(t * 0.41f, 12.0f) - 6, std::fmod(t * 0.23f, 4.0f) - 2, 0});
      objs[i]->transform().SetLocalEulerAngles({0, 0, t * 11});
    }
    engine.physics().Step();
    size_t expected = 0;
    auto& cs = engine.physics().colliders();
    for (size_t i = 0; i < cs.size(); ++i)
      for (size_t j = i + 1; j < cs.size(); ++j) {
        Rigidbody2D* bi = cs[i]->attachedRigidbody();
        Rigidbody2D* bj = cs[j]->attachedRigidbody();
        // The reference answer tests each pair directly: a trigger on one side, a body on one
        // side, different bodies, and shapes that overlap.
        if ((cs[i]->isTrigger || cs[j]->isTrigger) && (bi || bj) && bi != bj &&
            cs[i]->Overlaps(*cs[j]))
          ++expected;
      }
    EXPECT_EQ(engine.physics().contactCount(), expected) << "frame " << frame;
    // Without this, a layout with no overlaps at all would let the comparison pass with 0 on both
    // sides.
    EXPECT_GT(expected, 0u);
  }
}

TEST_F(PhysicsTest, ColliderWithABrokenTransformTouchesNothingAndSpoilsNoOtherPair) {
  ZoneAndMover({});
  // Comparisons with a NaN are false, so a sort or range test fed with one could lose its order
  // and drop healthy pairs. The broken objects are triggers, and this one has a body, so only
  // their positions keep them from making contacts.
  GameObject* broken = Make("Broken", {std::nanf(""), 0, 0});
  broken->AddComponent<Rigidbody2D>();
  Box(broken, {1, 1}, true);
  GameObject* far = Make("Far", {std::numeric_limits<float>::infinity(), 0, 0});
  Circle(far, 1, true);
  EXPECT_EQ(Step(), (Log{"zone.Enter(Mover)", "mover.Enter(Zone)"}));
  EXPECT_EQ(engine.physics().contactCount(), 1u);
}

// ---- Queries ---------------------------------------------------------------------------------

class QueryTest : public PhysicsTest {
 protected:
  void SetUp() override {
    PhysicsTest::SetUp();
    // With a fixed screen size and the camera at the origin, the screen points computed by
    // ScreenOf don't depend on what the camera was set to before.
    Camera::Main().SetScreenSize(1920, 1080);
    Camera::Main().center = {0, 0};
  }
  void TearDown() override { Camera::Main().center = {0, 0}; }
  Vec2 ScreenOf(Vec2 world) { return Camera::Main().WorldToScreen(world); }
};

TEST_F(QueryTest, RaycastPicksTheSmallestWorldZ) {
  GameObject* back = Make("Back", {2, 1, 5});
  Box(back, {4, 4});
  GameObject* parent = Make("Parent", {0, 0, -1});
  GameObject* front = Make("Front", {2, 1, -2}, parent);  // world z -3
  Circle(front, 1, true);
  GameObject* middle = Make("Middle", {2, 1, 0});
  Box(middle);

  // Raycast takes a screen point and returns the hit in world coordinates. Front wins with world z
  // -3, its own -2 plus its parent's -1, ahead of 0 for Middle and 5 for Back.
  RaycastHit2D hit = engine.physics().Raycast(ScreenOf({2.2f, 1.1f}));
  ASSERT_TRUE(hit);
  EXPECT_EQ(hit.collider->gameObject(), front);
  EXPECT_NEAR(hit.point.x, 2.2f, 1e-3);
  EXPECT_NEAR(hit.point.y, 1.1f, 1e-3);
  EXPECT_EQ(Physics2D::Raycast(ScreenOf({2.2f, 1.1f})).collider->gameObject(), front);

  // Passing false leaves triggers out. Front is one, so the next nearest solid collider is found.
  EXPECT_EQ(engine.physics().Raycast(ScreenOf({2.2f, 1.1f}), false).collider->gameObject(), middle);
  // Outside the circle and the small box only the back one is hit.
  EXPECT_EQ(engine.physics().Raycast(ScreenOf({3.8f, 2.8f})).collider->gameObject(), back);
  EXPECT_FALSE(engine.physics().Raycast(ScreenOf({-5, -4})));

  // Takes away the nearest collider one at a time, once by its object and once by the component,
  // and the query has to fall back to the next in z.
  front->SetActive(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), middle->GetComponent<Collider2D>());
  middle->GetComponent<BoxCollider2D>()->SetEnabled(false);
  EXPECT_EQ(Physics2D::OverlapPoint({2, 1}), back->GetComponent<Collider2D>());
}

TEST_F(QueryTest, RaycastFollowsTheCameraAndTiesGoToTheOlderCollider) {
  Camera::Main().center = {10, 0};
  GameObject* first = Make("First", {10, 0, 1});
  Box(first);
  GameObject* second = Make("Second", {10, 0, 1});
  Box(second);
  // (960, 540) is the middle of the screen, which shows world (10, 0) now that the camera is
  // centred there. Both boxes have the same z, so age decides.
  EXPECT_EQ(engine.physics().Raycast({960, 540}).collider->gameObject(), first);
  first->GetComponent<BoxCollider2D>()->SetEnabled(false);
  first->GetComponent<BoxCollider2D>()->SetEnabled(true);  // re-registering keeps its age
  EXPECT_EQ(engine.physics().Raycast({960, 540}).collider->gameObject(), first);
}

TEST_F(QueryTest, OverlapPointAllListsEveryHitInCreationOrder) {
  GameObject* a = Make("A");
  Box(a, {2, 2}, true);
  // B is much nearer than A, yet it is listed second: this query goes by creation order, where
  // Raycast goes by depth.
  GameObject* b = Make("B", {0.5f, 0, -4});
  Circle(b, 1);
  GameObject* c = Make("C", {5, 0, 0});
  Box(c);
  std::vector<Collider2D*> hits{c->GetComponent<Collider2D>()};  // stale contents are replaced
  engine.physics().OverlapPointAll({0.2f, 0.2f}, hits);
  EXPECT_EQ(hits, (std::vector<Collider2D*>{a->GetComponent<Collider2D>(),
                                            b->GetComponent<Collider2D>()}));
  engine.physics().OverlapPointAll({0.2f, 0.2f}, hits, false);
  EXPECT_EQ(hits, (std::vector<Collider2D*>{b->GetComponent<Collider2D>()}));
}

// ---- Scene data ------------------------------------------------------------------------------

TEST_F(PhysicsTest, SceneFieldsAreReadAndBadSizesAreContentErrors) {
  const TypeDesc* box = Registry::Find("BoxCollider2D");
  const TypeDesc* circle = Registry::Find("CircleCollider2D");
  ASSERT_TRUE(box && circle && Registry::Find("Rigidbody2D"));
  LoadContext ctx;
  ctx.file = "scene.json";
  auto b = box->create();
  // The component is made on its own, without an object; fromComponent gives the address that the
  // field table writes to.
  ReadFields(*box, box->fromComponent(b.get()),
             Json::parse(R"({"offset": [1, 2], "size": [3, 4], "isTrigger": true})"), ctx);
  auto* bc = static_cast<BoxCollider2D*>(b.get());
  EXPECT_EQ(bc->offset, (Vec2{1, 2}));
  EXPECT_EQ(bc->size, (Vec2{3, 4}));
  EXPECT_TRUE(bc->isTrigger);
  auto c = circle->create();
  ReadFields(*circle, circle->fromComponent(c.get()), Json::parse(R"({"radius": 2.5})"), ctx);
  EXPECT_FLOAT_EQ(static_cast<CircleCollider2D*>(c.get())->radius, 2.5f);

  // A negative size or radius is turned down while reading, so it doesn't reach the shape code.
  EXPECT_THROW(
      ReadFields(*box, box->fromComponent(b.get()), Json::parse(R"({"size": [-1, 1]})"), ctx),
      ContentError);
  EXPECT_THROW(
      ReadFields(*circle, circle->fromComponent(c.get()), Json::parse(R"({"radius": -0.5})"), ctx),
      ContentError);
}

}  // namespace

// Switches a collider on as its own object is switched off, as a thing giving a door back its
// collider does when its room unloads.
class ColliderReviver : public Component {
 public:
  Ref<Collider2D> target;
  void OnDisable() override {
    // The Ref gives null once its target has been destroyed, in which case there is nothing to
    // switch on.
    if (Collider2D* c = target.Get()) c->SetEnabled(true);
  }
};

TEST_F(PhysicsTest, AColliderSwitchedOnWhileItsObjectIsBeingDestroyedStaysOutOfTheWorld) {
  for (bool reviverOnChild : {true, false}) {
    SCOPED_TRACE(reviverOnChild ? "the child switches on the root's collider" : "the root switches on the child's");
    GameObject* room = Make("Room");
    GameObject* door = Make("Door", {}, room);
    // The collider and the component that revives it sit on opposite ends of the parent and child
    // pair, so both orders are covered whichever object is switched off first.
    GameObject* colliderOwner = reviverOnChild ? room : door;
    BoxCollider2D* box = Box(colliderOwner, {2, 2}, true);
    // Starts switched off, so it can only get into the world through the reviver's OnDisable,
    // which runs while the room is being destroyed.
    box->SetEnabled(false);
    (reviverOnChild ? door : room)->AddComponent<ColliderReviver>()->target = box;
    engine.DestroyImmediate(room);
    EXPECT_EQ(engine.physics().OverlapPoint({0, 0}), nullptr);
    // A visitor walking through where the room was meets nothing; the step reads no freed collider.
    ZoneAndMover({0, 0});
    Step();
    // The zone goes first because it shares the mover's spot and depth and has the older collider,
    // so it would win the tie in the query below.
    engine.DestroyImmediate(zone);
    EXPECT_EQ(engine.physics().OverlapPoint({0, 0}), mover->GetComponent<Collider2D>());
    engine.DestroyImmediate(mover);
  }
}
