// Animators: conditions and transitions, property tracks, key-frame calls, state callbacks,
// freezing and holding the pose, and the content errors of broken controllers.
#include "platform/Animator.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <functional>
#include <iomanip>
#include <sstream>

#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SceneLoader.h"

using namespace moffles;

namespace {

constexpr float kDt = 0.125f;  // exact in binary, so clip times land on keys

// Shared by the probes of a test in the order of their calls, so it shows order across objects as
// well as counts. It outlives a single test, and SetUp has to clear it.
std::vector<std::string> g_calls;

// Records the operations the animator calls on its object.
class AnimProbe : public Component {
 public:
  std::string label = "p";
  bool haltOnCount = false;  // switches the animator off from inside a key-frame call

  void Say(std::string s) { g_calls.push_back(label + ":" + s); }
  void Count(int n) {
    g_calls.push_back(label + ":" + std::to_string(n));
    // The call is recorded before the animator is switched off, so the halting call itself still
    // appears in the list.
    if (haltOnCount) GetComponent<Animator>()->SetEnabled(false);
  }
  void Left() { g_calls.push_back(label + ":Left"); }
  void Entered() { g_calls.push_back(label + ":Entered"); }

  // These strings are the names by which the fixture controllers reach the methods. Say takes a
  // text and Count a number, which covers both kinds of argument a key-frame call can carry.
  static void Describe(TypeInfo<AnimProbe>& t) {
    t.Method("Say", &AnimProbe::Say);
    t.Method("Count", &AnimProbe::Count);
    t.Method("Left", &AnimProbe::Left);
    t.Method("Entered", &AnimProbe::Entered);
  }
};
MOFFLES_COMPONENT(AnimProbe);

class AnimatorTest : public ::testing::Test {
 protected:
  // The content root has to be set before Attach, which loads controllers by bare name from below
  // it.
  void SetUp() override {
    engine.SetContentRoot(MOFFLES_FIXTURES);
    g_calls.clear();
  }

  // Attaching does not enter the entry state; that happens in the first step. Tests that need a
  // known state therefore run one step before they act.
  Animator* Attach(GameObject* go, const char* controller) {
    auto* a = go->AddComponent<Animator>();
    a->SetController(AnimatorController::Load(controller));
    return a;
  }
  AnimProbe* Probe(GameObject* go, const char* label) {
    auto* p = go->AddComponent<AnimProbe>();
    p->label = label;
    return p;
  }
  // Eight steps make one second. The step counts in the tests are clip times in this unit: Run(4)
  // is half a second.
  void Run(int steps) {
    for (int i = 0; i < steps; ++i) engine.Step(kDt);
  }

  // Root → Body (renderer) → Arm (renderer) → Hand, as the Tracks controller expects.
  struct Rig {
    GameObject *root, *body, *arm, *hand;
    SpriteRenderer *bodyRenderer, *armRenderer;
  };
  Rig MakeRig() {
    Rig r;
    r.root = engine.CreateGameObject("Rig");
    r.body = engine.CreateGameObject("Body", &r.root->transform());
    r.arm = engine.CreateGameObject("Arm", &r.body->transform());
    r.hand = engine.CreateGameObject("Hand", &r.arm->transform());
    r.bodyRenderer = r.body->AddComponent<SpriteRenderer>();
    r.armRenderer = r.arm->AddComponent<SpriteRenderer>();
    // The z of the position, the x and y rotation and the z of the scale get values that the
    // Tracks clip does not animate. A track that wrote more than its own axes would overwrite them
    // and show up in the pose checks.
    r.root->transform().SetLocalPosition({0, 0, 3});
    r.arm->transform().SetLocalEulerAngles({0, 180, 0});
    r.arm->transform().SetLocalScale({1, 1, 5});
    return r;
  }

  Engine engine;
};

void ExpectVec(Vec3 actual, Vec3 expected) {
  EXPECT_NEAR(actual.x, expected.x, 1e-4f);
  EXPECT_NEAR(actual.y, expected.y, 1e-4f);
  EXPECT_NEAR(actual.z, expected.z, 1e-4f);
}

// ---- Conditions and transitions ----------------------------------------------------------------

struct TransitionCase {
  const char* name;
  std::function<void(Animator&)> act;
  // Counted from the moment act has run; the step that enters Idle has already been taken by then.
  int steps;
  const char* expected;
};

// A step takes at most one transition, and a state reached that way starts at time 0. So "1 + 7"
// is one step to enter Wave and seven to reach 0.875 s, still inside it, while the eighth reaches
// its exit time and returns to Idle.
TEST_F(AnimatorTest, ConditionsPickTheTransition) {
  const TransitionCase cases[] = {
      {"a flag that holds walks", [](Animator& a) { a.SetBool("walking", true); }, 1, "Walk"},
      {"a flag that does not hold stays", [](Animator& a) { a.SetBool("walking", false); }, 3,
       "Idle"},
      {"a trigger waves", [](Animator& a) { a.SetTrigger("wave"); }, 1, "Wave"},
      {"a clip that does not loop plays up to its exit time",
       [](Animator& a) { a.SetTrigger("wave"); }, 1 + 7, "Wave"},
      {"and leaves when it is reached", [](Animator& a) { a.SetTrigger("wave"); }, 1 + 8, "Idle"},
      {"a number above the threshold", [](Animator& a) { a.SetFloat("mood", 0.75f); }, 1, "Happy"},
      {"a number below the threshold", [](Animator& a) { a.SetFloat("mood", -0.75f); }, 1, "Sad"},
      {"a number at the threshold is neither", [](Animator& a) { a.SetFloat("mood", 0.5f); }, 2,
       "Idle"},
      {"a whole number is a number", [](Animator& a) { a.SetInteger("mood", 1); }, 1, "Happy"},
      {"any-state transitions win over the state's own", [](Animator& a) { a.SetTrigger("fall"); },
       1, "Fall"},
      {"a state entered this step waits for the next",
       [](Animator& a) {
         a.SetBool("walking", true);
         a.SetBool("hurry", true);
       },
       1, "Walk"},
      {"and then follows its own transition",
       [](Animator& a) {
         a.SetBool("walking", true);
         a.SetBool("hurry", true);
       },
       2, "Run"},
      {"unknown and mistyped names change nothing",
       [](Animator& a) {
         // Machine has no "running", its "walking" is a flag and not a trigger, and its "wave" is
         // a trigger and not a number. None of the three calls may touch a parameter of another
         // type.
         a.SetBool("running", true);
         a.SetTrigger("walking");
         a.SetFloat("wave", 3);
       },
       2, "Idle"},
  };
  for (const TransitionCase& c : cases) {
    SCOPED_TRACE(c.name);
    // A new animator for each case keeps flags and unused triggers of one case out of the next. It
    // is destroyed at the end so that later steps do not go on running it.
    Animator* a = Attach(engine.CreateGameObject(c.name), "Machine");
    Run(1);
    ASSERT_EQ(a->currentStateName(), "Idle");
    c.act(*a);
    Run(c.steps);
    EXPECT_EQ(a->currentStateName(), c.expected);
    engine.Destroy(a->gameObject());
  }
}

TEST_F(AnimatorTest, EntryStateTakesItsTransitionsFromTheSecondStep) {
  // The two steps show the order inside a step: the entry state is entered first, and conditions
  // that already hold have to wait for the following step.
  Animator* a = Attach(engine.CreateGameObject("M"), "Machine");
  a->SetBool("walking", true);  // already true when the entry state is entered
  Run(1);
  EXPECT_TRUE(a->IsInState("Idle"));
  Run(1);
  EXPECT_TRUE(a->IsInState("Walk"));
}

TEST_F(AnimatorTest, TriggerStaysSetUntilATransitionUsesIt) {
  Animator* a = Attach(engine.CreateGameObject("M"), "Machine");
  Run(1);
  a->SetBool("walking", true);
  Run(1);
  ASSERT_TRUE(a->IsInState("Walk"));
  a->SetTrigger("wave");  // Walk has no use for it
  Run(3);
  EXPECT_TRUE(a->IsInState("Walk"));
  // Leaving Walk and starting to wave take two steps, because the state entered in the first does
  // not look at its own transitions until the second. The trigger has to survive both.
  a->SetBool("walking", false);
  Run(1);
  EXPECT_TRUE(a->IsInState("Idle"));
  Run(1);
  EXPECT_TRUE(a->IsInState("Wave"));  // still set from before
  Run(8);
  EXPECT_TRUE(a->IsInState("Idle"));
  Run(4);
  EXPECT_TRUE(a->IsInState("Idle"));  // used up: no second wave

  a->SetTrigger("wave");
  // Taken back before a step has seen it, so no transition can use it.
  a->ResetTrigger("wave");
  Run(2);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, LoopingStateLeavesAtTheNextPassOfItsExitTime) {
  Animator* a = Attach(engine.CreateGameObject("M"), "Machine");
  Run(1);
  a->Play("Pace");
  // Pace leaves when the flag is off, so keeping it on carries the animator past the first exit
  // time at 0.5 without a change.
  a->SetBool("walking", true);
  Run(6);
  // The clip is one second long, so six steps give 0.75. The normalized time goes on counting
  // passes instead of falling back to 0, which is how 1.375 and then the exit at 1.5 can be told
  // from the first pass.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.75f);
  a->SetBool("walking", false);  // past this pass's exit time (0.5): wait for 1.5
  Run(5);
  EXPECT_TRUE(a->IsInState("Pace"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.375f);
  Run(1);
  EXPECT_TRUE(a->IsInState("Idle"));
}

TEST_F(AnimatorTest, PlayJumpsAndUnknownStatesAreIgnored) {
  Animator* a = Attach(engine.CreateGameObject("M"), "Machine");
  Run(3);
  // Play takes effect at once, before a step, and puts the clock at 0. A name the controller does
  // not know must leave both the state and its clock as they were.
  a->Play("Happy");
  EXPECT_EQ(a->currentStateName(), "Happy");
  EXPECT_EQ(a->normalizedTime(), 0);
  Run(2);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  a->Play("Nowhere");
  EXPECT_TRUE(a->IsInState("Happy"));
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
}

TEST_F(AnimatorTest, AnimatorsShareOneControllerButNotTheirState) {
  // The addresses are compared: a second Load of a name returns the same controller. Whatever
  // changes while playing therefore has to live in the Animator, as the second animator's
  // untouched flag shows.
  EXPECT_EQ(AnimatorController::Load("Machine"), AnimatorController::Load("Machine"));
  Animator* a = Attach(engine.CreateGameObject("A"), "Machine");
  Animator* b = Attach(engine.CreateGameObject("B"), "Machine");
  Run(1);
  a->SetBool("walking", true);
  Run(1);
  EXPECT_TRUE(a->IsInState("Walk"));
  EXPECT_TRUE(b->IsInState("Idle"));
  EXPECT_FALSE(b->GetBool("walking"));
}

TEST_F(AnimatorTest, UnknownParameterIsReportedOnce) {
  static int run = 0;  // a fresh name each run: reports are remembered for the whole process
  std::string name = "sleepy" + std::to_string(run++);
  Animator* a = Attach(engine.CreateGameObject("M"), "Machine");
  testing::internal::CaptureStderr();
  for (int i = 0; i < 3; ++i) a->SetBool(name, true);
  // Reading the unknown name gives false although true was set three times, so nothing was stored
  // under it. The read falls inside the captured stretch and must not add a second report either.
  EXPECT_FALSE(a->GetBool(name));
  std::string err = testing::internal::GetCapturedStderr();
  size_t first = err.find(name);
  ASSERT_NE(first, std::string::npos);
  EXPECT_EQ(err.find(name, first + 1), std::string::npos) << err;
}

// ---- Property tracks ---------------------------------------------------------------------------

struct PoseRow {
  float time;
  // Two numbers where the track animates x and y and leaves z to the object; body has three
  // because its track carries a depth.
  Vec2 root;
  Vec3 body;
  float armRotation;
  Vec2 armScale;
  Color bodyColor;
  const char* picture;
  Vec2 pivot;
  bool armShown, handActive;
};

TEST_F(AnimatorTest, TracksInterpolateOrStepAtTheirTimes) {
  // Rows in time order; the clip is two seconds long and does not loop, so 3 s holds the end.
  const PoseRow rows[] = {
      {0.25f,
       {0.5f, -0.25f},
       {0.25f, 0.25f, 0.25f},
       22.5f,
       {1.25f, 0.75f},
       {0.875f, 0, 0.125f, 0.125f},
       "anim/a",
       {0.5f, 0.5f},
       true,
       false},
      {0.5f,
       {1, -0.5f},
       {0.5f, 0.5f, 0.5f},
       45,
       {1.5f, 0.5f},
       {0.75f, 0, 0.25f, 0.25f},
       "anim/a",
       {0.5f, 0.5f},
       false,
       false},
      {0.875f,
       {1.75f, -0.875f},
       {0.875f, 0.875f, 0.875f},
       78.75f,
       {1.875f, 0.125f},
       {0.5625f, 0, 0.4375f, 0.4375f},
       "anim/a",
       {0.5f, 0.5f},
       false,
       false},
      {1, {2, -1}, {1, 1, 1}, 90, {2, 0}, {0.5f, 0, 0.5f, 0.5f}, "anim/b", {0.5f, 0}, false, true},
      {1.5f,
       {3, -1.5f},
       {1, 1, 1},
       0,
       {2.5f, -0.5f},
       {0.25f, 0, 0.75f, 0.75f},
       "anim/b",
       {0.5f, 0},
       true,
       true},
      {2, {4, -2}, {1, 1, 1}, -90, {3, -1}, {0, 0, 1, 1}, "anim/b", {0.5f, 0}, true, true},
      {3, {4, -2}, {1, 1, 1}, -90, {3, -1}, {0, 0, 1, 1}, "anim/b", {0.5f, 0}, true, true},
  };
  // Numbers run in straight lines between keys: the root covers (4, -2) in two seconds, so at 0.25
  // s it stands at (0.5, -0.25). The arm's angle goes from 90 to -90 by value and passes 0 at 1.5
  // s. Pictures, visibility and active flags do not blend; they switch when their key is reached.
  Rig rig = MakeRig();
  Animator* a = Attach(rig.root, "Tracks");
  int steps = 0;
  for (const PoseRow& r : rows) {
    // Advances to the row's time from wherever the last row ended, so the rows must be in rising
    // order. The comparison can be exact because the times are multiples of kDt.
    while (steps * kDt < r.time) {
      engine.Step(kDt);
      ++steps;
    }
    SCOPED_TRACE(testing::Message() << "at " << r.time << " s");
    // The clock runs on after the clip has ended: at 3 s it reads 1.5 while the pose remains that
    // of the last key.
    EXPECT_FLOAT_EQ(a->normalizedTime(), r.time / 2);
    ExpectVec(rig.root->transform().localPosition(), {r.root.x, r.root.y, 3});  // keeps its z
    ExpectVec(rig.body->transform().localPosition(), r.body);
    ExpectVec(rig.arm->transform().localEulerAngles(), {0, 180, r.armRotation});
    ExpectVec(rig.arm->transform().localScale(), {r.armScale.x, r.armScale.y, 5});
    Color c = rig.bodyRenderer->color;
    ExpectVec({c.r, c.g, c.b}, {r.bodyColor.r, r.bodyColor.g, r.bodyColor.b});
    EXPECT_NEAR(c.a, r.bodyColor.a, 1e-4f);
    // Stops here if no picture was set, since the next lines read through the pointer. The pivot
    // is checked as well because it changes together with the picture.
    ASSERT_NE(rig.bodyRenderer->sprite, nullptr);
    EXPECT_EQ(rig.bodyRenderer->sprite->picture, r.picture);
    EXPECT_EQ(rig.bodyRenderer->sprite->pivot, r.pivot);
    EXPECT_EQ(rig.armRenderer->shown(), r.armShown);
    EXPECT_EQ(rig.hand->activeSelf(), r.handActive);
  }
}

TEST_F(AnimatorTest, LoopingClipWrapsItsPose) {
  Rig rig = MakeRig();
  Animator* a = Attach(rig.root, "Tracks");
  a->Play("Spin");
  Run(8);  // exactly one pass: back at the start, not at 360
  EXPECT_NEAR(rig.root->transform().localEulerAngles().z, 0, 1e-4f);
  // Ten steps are 1.25 passes. A quarter of the turn is 90 degrees, so the pose comes from the
  // position within the pass while the normalized time keeps the full count.
  Run(2);
  EXPECT_NEAR(rig.root->transform().localEulerAngles().z, 90, 1e-4f);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 1.25f);
}

TEST_F(AnimatorTest, DestroyedTargetIsSkipped) {
  Rig rig = MakeRig();
  Attach(rig.root, "Tracks");
  Run(2);
  // Tracks whose object is gone are passed over and the others go on: after four steps, half a
  // second, root and body stand where the clip puts them.
  engine.Destroy(rig.arm);  // takes the hand with it
  Run(2);
  ExpectVec(rig.root->transform().localPosition(), {1, -0.5f, 3});
  ExpectVec(rig.body->transform().localPosition(), {0.5f, 0.5f, 0.5f});
}

// ---- Freezing and holding
// ------------------------------------------------------------------------

TEST_F(AnimatorTest, SpeedZeroFreezesThePoseAndItsCalls) {
  Rig rig = MakeRig();
  Animator* a = Attach(rig.root, "Tracks");
  GameObject* caller = engine.CreateGameObject("Caller");
  Probe(caller, "p");
  Animator* b = Attach(caller, "Events");
  // Half a second: a quarter of the two-second Tracks clip, but half of the one-second Events
  // loop, which is why the two frozen clocks differ below.
  Run(4);
  a->speed = 0;
  b->speed = 0;
  size_t calls = g_calls.size();
  // The nudge includes z, which the root's track does not write. So x and y return to the frozen
  // pose and z stays at 9.
  rig.root->transform().SetLocalPosition({9, 9, 9});
  // At normal speed these 1.5 seconds would take the Events loop past its calls at 1, 1.5 and 2;
  // with speed 0 the list must not grow.
  Run(12);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  // Still written every step: the nudge is undone, the frozen pose stays.
  ExpectVec(rig.root->transform().localPosition(), {1, -0.5f, 9});
  EXPECT_EQ(g_calls.size(), calls);
  EXPECT_FLOAT_EQ(b->normalizedTime(), 0.5f);
}

TEST_F(AnimatorTest, DisabledAnimatorHoldsItsPoseAndResumes) {
  Rig rig = MakeRig();
  Animator* a = Attach(rig.root, "Tracks");
  Run(4);
  a->SetEnabled(false);
  // Unlike speed 0, a disabled animator writes nothing, so the moved root stays where it was put
  // until the animator is enabled again.
  rig.root->transform().SetLocalPosition({9, 9, 3});
  Run(5);
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.25f);
  ExpectVec(rig.root->transform().localPosition(), {9, 9, 3});  // nothing written
  a->SetEnabled(true);
  Run(1);
  // The five steps spent disabled are not made up for. The clock goes from 0.5 s to 0.625 s, which
  // is 0.3125 of the clip, and the root moves to 2 × 0.625 = 1.25.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 0.3125f);
  ExpectVec(rig.root->transform().localPosition(), {1.25f, -0.625f, 3});
}

// ---- Key-frame calls and state callbacks -------------------------------------------------------

TEST_F(AnimatorTest, CallsFireOncePerPassWithTheirArgument) {
  GameObject* go = engine.CreateGameObject("M");
  Probe(go, "p");
  Attach(go, "Events");
  Run(16);  // two passes of the one-second loop, ending exactly on the third pass's start
  // The calls sit at 0 and 0.5 s of the loop. Sixteen steps reach exactly 2 s, and a call on that
  // boundary belongs to the pass that begins there, which gives the fifth entry.
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:start", "p:7", "p:start", "p:7", "p:start"}));
}

TEST_F(AnimatorTest, ALongStepFiresEachCallOncePerPassAndDoesNotSpin) {
  GameObject* go = engine.CreateGameObject("M");
  Probe(go, "p");
  Animator* a = Attach(go, "Events");
  // The entry state is entered and moved on within the same step, so the clock stands at 0.125 and
  // the call at time 0 has already been made.
  Run(1);
  engine.Step(3.0f);  // 0.125 → 3.125: crosses 0.5, 1, 1.5, 2, 2.5, 3
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p:start"), 4);  // with the entry's
  EXPECT_EQ(std::count(g_calls.begin(), g_calls.end(), "p:7"), 3);

  size_t before = g_calls.size();
  engine.Step(100000.0f);  // a stall: a bounded burst of the last passes, not 200 000 calls
  size_t burst = g_calls.size() - before;
  EXPECT_GT(burst, 0u);
  EXPECT_LE(burst, 10u);
  // Limiting the calls does not shorten the step: the clock still takes in the full 100000 seconds
  // on top of 3.125.
  EXPECT_FLOAT_EQ(a->normalizedTime(), 100003.125f);
}

TEST_F(AnimatorTest, StateCallbacksRunWhenLeavingAndEntering) {
  GameObject* go = engine.CreateGameObject("M");
  Probe(go, "p");
  Animator* a = Attach(go, "Events");
  Run(1);
  // Drops what entering the first state recorded, so the list starts with the transition. The
  // leaving callback has to come before the entering one.
  g_calls.clear();
  a->SetTrigger("go");
  Run(1);
  EXPECT_TRUE(a->IsInState("Once"));
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:Left", "p:Entered"}));
  Run(3);
  EXPECT_EQ(g_calls.size(), 2u);
  // The fourth step after entering Once reaches the end of its half-second clip and fires the call
  // placed there. The eight steps that follow must not repeat it.
  Run(1);  // the end of the clip, which does not loop
  Run(8);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:Left", "p:Entered", "p:end"}));
}

TEST_F(AnimatorTest, PlayLeavesTheStateAndFiresTimeZeroCallsOnTheNextStep) {
  GameObject* go = engine.CreateGameObject("M");
  Probe(go, "p");
  Animator* a = Attach(go, "Events");
  Run(4);
  g_calls.clear();
  // Playing the state that is already running still counts as leaving it. The leaving callback
  // comes from inside Play, while the call at time 0 waits for the step that follows.
  a->Play("Loop");
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:Left"}));
  Run(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:Left", "p:start"}));
}

TEST_F(AnimatorTest, EveryComponentOfTheAnimatorsObjectGetsTheCall) {
  GameObject* go = engine.CreateGameObject("M");
  GameObject* child = engine.CreateGameObject("Child", &go->transform());
  // Two probes on the animator's own object are both called, in the order they were added. The one
  // on the child must stay silent, because calls do not go down the hierarchy.
  Probe(go, "a");
  Probe(go, "b");
  Probe(child, "c");
  Attach(go, "Events");
  Run(1);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"a:start", "b:start"}));
}

TEST_F(AnimatorTest, ACallThatSwitchesTheAnimatorOffEndsItsStep) {
  GameObject* go = engine.CreateGameObject("M");
  AnimProbe* p = Probe(go, "p");
  Animator* a = Attach(go, "Events");
  Run(1);
  p->haltOnCount = true;
  // The step would cross several calls. The first one, at 0.5, switches the animator off, and the
  // rest of the same step has to be dropped instead of finished.
  engine.Step(3.0f);
  EXPECT_EQ(g_calls, (std::vector<std::string>{"p:start", "p:7"}));
  EXPECT_FALSE(a->enabled());
  Run(3);
  EXPECT_EQ(g_calls.size(), 2u);
}

// ---- Content errors
// --------------------------------------------------------------------------------

struct BrokenCase {
  const char* controller;
  // The field within the controller's JSON that the error must name, down to the index; empty
  // where the error gives no field.
  const char* place;
  const char* problem;
};

// What a renderer making pictures ahead asks: may this animator make a picture below it bigger?
TEST_F(AnimatorTest, MayScaleWhatIsAtOrBelowAScaleTrack) {
  Rig r = MakeRig();
  GameObject* armour =
      engine.CreateGameObject("Armour", &r.body->transform());  // "Arm" as a prefix
  // Has the right name but is not below the rig. With Armour, whose name begins with "Arm", it
  // shows that the path must match by whole names from the animator's object downwards. The hand
  // counts because a scaled parent enlarges its children too.
  GameObject* elsewhere = engine.CreateGameObject("Arm");
  Animator* a = Attach(r.root, "Tracks");  // scales Body/Arm
  const std::pair<GameObject*, bool> cases[] = {{r.root, false}, {r.body, false},
                                                {r.arm, true},   {r.hand, true},
                                                {armour, false}, {elsewhere, false}};
  for (auto [go, expected] : cases) EXPECT_EQ(a->MayScale(*go), expected) << go->name();
  a->SetController(AnimatorController::Load("Machine"));  // moves nothing's scale
  EXPECT_FALSE(a->MayScale(*r.hand));
  // Without a controller there are no tracks to ask, and the answer has to be false.
  a->SetController(nullptr);
  EXPECT_FALSE(a->MayScale(*r.arm));
}

TEST_F(AnimatorTest, BrokenControllersAreContentErrors) {
  const BrokenCase cases[] = {
      {"bad_malformed", "", "malformed JSON"},
      {"NoSuchController", "", "missing animation controller"},
      {"../animations/Machine", "", "not a controller name"},
      {"bad_duplicate_state", "", "\"Idle\" appears twice"},
      {"bad_unknown_parameter", "states.Idle.transitions[0].when[0].flag",
       "unknown parameter \"running\""},
      {"bad_parameter_type", "states.Idle.transitions[0].when[0].flag", "is a trigger, not a flag"},
      {"bad_number_condition", "states.Idle.transitions[0].when[0]", "exactly one of"},
      {"bad_unknown_state", "states.Idle.transitions[0].to", "unknown state \"Nowhere\""},
      {"bad_unknown_entry", "entry", "unknown state \"Sleep\""},
      {"bad_unknown_any_state", "any[0].to", "unknown state \"Fall\""},
      {"bad_unknown_clip", "states.Idle.clip", "unknown clip \"Breathe\""},
      {"bad_no_condition", "states.Idle.transitions[0]", "needs a condition"},
      {"bad_typo", "states.Idle", "unknown key \"lop\""},
      {"bad_unknown_property", "clips.Idle.tracks[0].property", "unknown property \"wobble\""},
      {"bad_path", "clips.Idle.tracks[0].path", "not a path"},
      {"bad_length", "clips.Idle.length", "more than 0"},
      {"bad_key_value", "clips.Idle.tracks[0].keys[1].value", "expected [x, y]"},
      {"bad_key_order", "clips.Idle.tracks[0].keys[1].time", "time order"},
      {"bad_key_time", "clips.Idle.tracks[0].keys[0].time", "outside the clip"},
      {"bad_mixed_depth", "clips.Idle.tracks[0].keys[1].value", "every key"},
      {"bad_sprite", "clips.Idle.tracks[0].keys[1].value", "missing picture"},
      {"bad_event", "clips.Idle.events[0].argument", "a number or a text"},
  };
  for (const BrokenCase& c : cases) {
    SCOPED_TRACE(c.controller);
    try {
      AnimatorController::Load(c.controller);
      // Reached when Load returned normally. Without it, a broken file that is accepted would let
      // its case pass.
      ADD_FAILURE() << "loaded";
    } catch (const ContentError& e) {
      // The name goes into the expected path just as given. For "../animations/Machine" that path
      // leads to an existing controller, so the error comes from the form of the name and not from
      // a missing file.
      EXPECT_EQ(e.file, std::string(MOFFLES_FIXTURES) + "/animations/" + c.controller + ".json");
      EXPECT_EQ(e.field, c.place);
      EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.problem;
    }
  }
}

// The controller as a scene field: its track targets are checked once the draft's objects exist.
struct SceneCase {
  const char* name;
  const char* controller;
  // Which of the optional targets the draft gets: the renderer that the colour track on Body
  // needs, and the Hand object at the end of the longest path.
  bool bodyRenderer, hand;
  const char* problem;  // null: loads
};

TEST_F(AnimatorTest, SceneFieldLoadsTheControllerAndChecksItsTargets) {
  const SceneCase cases[] = {
      {"every target present", "Tracks", true, true, nullptr},
      {"a missing child", "Tracks", true, false, "\"Body/Arm/Hand\", which is not under"},
      {"a colour track without a renderer", "Tracks", false, true, "has no SpriteRenderer"},
      {"a broken controller", "bad_typo", true, true, "wanted by scenes/Test.json: Rig"},
  };
  for (const SceneCase& c : cases) {
    SCOPED_TRACE(c.name);
    auto draft = std::make_unique<SceneDraft>();
    // The draft's list must hold each object made here, children included; roots takes the
    // parentless one in addition.
    auto add = [&](const char* name, GameObject* parent) {
      GameObject* go = engine.CreateDraftObject(name, parent);
      draft->objects.push_back(go);
      return go;
    };
    GameObject* root = add("Rig", nullptr);
    draft->roots.push_back(root);
    GameObject* body = add("Body", root);
    GameObject* arm = add("Arm", body);
    if (c.hand) add("Hand", arm);
    if (c.bodyRenderer) body->AddComponent<SpriteRenderer>();
    arm->AddComponent<SpriteRenderer>();
    auto* a = root->AddComponent<Animator>();

    LoadContext ctx;
    ctx.file = "scenes/Test.json";
    ctx.objectPath = "Rig";
    ctx.object = root;
    const TypeDesc* desc = Registry::Find("Animator");
    ASSERT_NE(desc, nullptr);
    try {
      // Reads the fields as a scene load does. The check that the tracks find their targets is put
      // off until RunDeferred, since objects may be listed after the component that needs them.
      ReadFields(*desc, desc->fromComponent(a), Json{{"controller", c.controller}, {"speed", 2}},
                 ctx);
      ctx.RunDeferred();
      // Gets this far when nothing was thrown, so a case that names a problem fails here; the
      // catch does the reverse for a case that should load.
      EXPECT_EQ(c.problem, nullptr) << "loaded";
    } catch (const ContentError& e) {
      ASSERT_NE(c.problem, nullptr) << e.what();
      EXPECT_NE(std::string(e.what()).find(c.problem), std::string::npos) << e.what();
      continue;
    }
    // The engine takes over the draft here. Cases that end in an error skip this, and their draft
    // is dropped without being installed.
    engine.InstallScene("Test", std::move(draft));
    Run(4);  // twice the speed: one second into the clip
    EXPECT_FLOAT_EQ(a->normalizedTime(), 0.5f);
    // One second into the clip the root is at (2, -1). Its z is 0 because this rig is built
    // without the offsets MakeRig sets.
    ExpectVec(root->transform().localPosition(), {2, -1, 0});
  }
}

TEST_F(AnimatorTest, SceneErrorsForTargetsNameTheObjectAndField) {
  auto draft = std::make_unique<SceneDraft>();
  GameObject* root = engine.CreateDraftObject("Rig");
  draft->objects.push_back(root);
  auto* a = root->AddComponent<Animator>();
  LoadContext ctx;
  ctx.file = "scenes/Test.json";
  ctx.objectPath = "Rig";
  ctx.object = root;
  const TypeDesc* desc = Registry::Find("Animator");
  // Reading the field must succeed by itself: the rig has no children, but that comes to light in
  // RunDeferred. The error then names the scene and the field holding the controller, not the
  // controller's own file.
  ReadFields(*desc, desc->fromComponent(a), Json{{"controller", "Tracks"}}, ctx);
  try {
    ctx.RunDeferred();
    ADD_FAILURE() << "no error";
  } catch (const ContentError& e) {
    EXPECT_EQ(e.file, "scenes/Test.json");
    EXPECT_EQ(e.objectPath, "Rig");
    EXPECT_EQ(e.field, "controller");
  }
}

// Everything a controller holds, as text, to compare two readings of one file.
std::string Describe(const AnimatorController& c) {
  std::ostringstream o;
  // Nine significant digits tell any two floats apart, so equal texts mean equal numbers and not
  // merely equal rounding.
  o << std::setprecision(9);
  o << "entry " << c.entryState() << " tracks " << c.trackCount() << "\n";
  for (auto& p : c.parameters()) o << "p " << p.name << int(p.type) << p.defaultValue << "\n";
  // Of the transitions just their number goes into the text, and below events appear without their
  // arguments. A test that needs those has to compare them itself, as the quick reader's test
  // does.
  for (auto& s : c.states())
    o << "s " << s.name << s.clip << s.speed << s.loop << s.onEnter << s.onExit
      << s.transitions.size() << "\n";
  for (auto& clip : c.clips()) {
    o << "c " << clip.name << clip.length << clip.firstBinding << "\n";
    for (auto& t : clip.tracks) {
      o << " t " << t.path << int(t.property) << t.hasZ;
      for (auto& k : t.keys)
        o << " " << k.time << ":" << k.value[0] << "," << k.value[1] << "," << k.value[2] << ","
          << k.value[3] << (k.sprite ? k.sprite->name : "");
      o << "\n";
    }
    for (auto& e : clip.events) o << " e " << e.time << e.method << "\n";
  }
  return o.str();
}

// The quick pass reads the house's controllers as the careful reader does, and leaves to it what it
// is not sure of (the fixtures' broken ones among them).
TEST(AnimatorControllerQuickly, ReadsWhatTheCarefulReaderReadsAndLeavesItTheRest) {
  namespace fs = std::filesystem;
  const fs::path content = fs::path(MOFFLES_FIXTURES) / ".." / ".." / "content";
  // The content root belongs to the whole process, so it is remembered here and put back at the
  // end; otherwise later tests would look for their files in the last directory visited.
  std::string oldRoot = Assets::Get().contentRoot();
  int quick = 0;
  for (const fs::path& dir : {content, fs::path(MOFFLES_FIXTURES)}) {
    Assets::Get().SetContentRoot(dir.string());
    for (auto& entry : fs::directory_iterator(dir / "animations")) {
      if (entry.path().extension() != ".json") continue;
      std::string name = entry.path().stem().string(), file = entry.path().string();
      SCOPED_TRACE(name);
      std::ifstream in(file);
      std::stringstream ss;
      ss << in.rdbuf();
      const std::string text = ss.str();
      std::unique_ptr<AnimatorController> careful;
      try {
        // A file the careful reader rejects leaves this null, and that serves below as the verdict
        // that it is broken.
        careful = AnimatorController::ParseCarefully(text, file, name);
      } catch (const ContentError&) {
      }
      std::unique_ptr<AnimatorController> fast = AnimatorController::ParseQuickly(text, file, name);
      // The quick reader may decline a good file by returning null, but it may not accept a broken
      // one: that would hide the error the careful reader reports.
      if (!careful) {
        EXPECT_EQ(fast, nullptr) << "read what is broken";
        continue;
      }
      // Tests for a name beginning with "Moffle". For these, declining is a failure too, so a
      // change that sends them down the slow path is noticed.
      if (name.rfind("Moffle", 0) == 0) {
        EXPECT_NE(fast, nullptr) << "a Moffle's controller read with care";
      }
      if (!fast) continue;
      ++quick;
      EXPECT_EQ(Describe(*fast), Describe(*careful));
      for (size_t i = 0; i < fast->clips().size(); ++i)
        for (size_t e = 0; e < fast->clips()[i].events.size(); ++e) {
          const MethodArg& a = fast->clips()[i].events[e].argument;
          const MethodArg& b = careful->clips()[i].events[e].argument;
          EXPECT_EQ(a.present, b.present);
          EXPECT_EQ(a.text, b.text);
        }
      for (size_t i = 0; i < fast->states().size(); ++i) {
        const auto& ta = fast->states()[i].transitions;
        const auto& tb = careful->states()[i].transitions;
        // Fatal when the counts differ, because the loop below indexes both lists with one
        // counter. The conditions are guarded in the same way.
        ASSERT_EQ(ta.size(), tb.size());
        for (size_t t = 0; t < ta.size(); ++t) {
          EXPECT_EQ(ta[t].to, tb[t].to);
          EXPECT_EQ(ta[t].hasExitTime, tb[t].hasExitTime);
          EXPECT_EQ(ta[t].exitTime, tb[t].exitTime);
          ASSERT_EQ(ta[t].conditions.size(), tb[t].conditions.size());
          for (size_t c = 0; c < ta[t].conditions.size(); ++c) {
            EXPECT_EQ(ta[t].conditions[c].kind, tb[t].conditions[c].kind);
            EXPECT_EQ(ta[t].conditions[c].parameter, tb[t].conditions[c].parameter);
            EXPECT_EQ(ta[t].conditions[c].flag, tb[t].conditions[c].flag);
            EXPECT_EQ(ta[t].conditions[c].threshold, tb[t].conditions[c].threshold);
          }
        }
      }
    }
  }
  // Since declined files are skipped, the comparison could pass without comparing anything. This
  // demands at least five controllers read by both readers.
  EXPECT_GT(quick, 4);
  Assets::Get().SetContentRoot(oldRoot);
}

// A content root of its own whose controllers are all read in the background, so none of them is
// cached yet and Load hands each out unread.
class ReadAheadTest : public AnimatorTest {
 protected:
  // Replaces the base SetUp and so has to clear the calls itself. The order matters: the files are
  // copied before the root is switched, and the root is switched before the background reading
  // starts from it.
  void SetUp() override {
    namespace fs = std::filesystem;
    root = fs::temp_directory_path() /
           ("moffles-readahead-" + std::to_string(::testing::UnitTest::GetInstance()->random_seed()) +
            "-" + ::testing::UnitTest::GetInstance()->current_test_info()->name());
    // Clears leftovers of an earlier run that had the same seed and test name, so the copy starts
    // from an empty directory.
    fs::remove_all(root);
    fs::create_directories(root);
    fs::copy(fs::path(MOFFLES_FIXTURES) / "animations", root / "animations");
    fs::copy(fs::path(MOFFLES_FIXTURES) / "art", root / "art", fs::copy_options::recursive);
    engine.SetContentRoot(root.string());
    g_calls.clear();
    AnimatorController::StartReadingAll(0);
  }
  // The root goes back to the fixtures before the directory is deleted, so that the engine is not
  // left pointing at files that are gone.
  void TearDown() override {
    engine.SetContentRoot(MOFFLES_FIXTURES);
    std::filesystem::remove_all(root);
  }
  std::filesystem::path root;
};

TEST_F(ReadAheadTest, ControllersReadInTheBackgroundAreTheOnesLoadWouldRead) {
  namespace fs = std::filesystem;
  int good = 0, broken = 0;
  for (auto& entry : fs::directory_iterator(root / "animations")) {
    std::string name = entry.path().stem().string(), file = entry.path().string();
    SCOPED_TRACE(name);
    std::ifstream in(file);
    std::stringstream text;
    text << in.rdbuf();
    // Each file is also parsed directly, which yields either a controller or an error text. The
    // one read in the background has to end the same way.
    std::unique_ptr<AnimatorController> direct;
    std::string directError;
    try {
      direct = AnimatorController::Parse(text.str(), file, name);
    } catch (const ContentError& e) {
      directError = e.what();
    }
    const AnimatorController* loaded = AnimatorController::Load(name);
    EXPECT_FALSE(loaded->ready());  // handed out unread, even when a reader is done with it
    EXPECT_EQ(loaded, AnimatorController::Load(name));  // kept, not read again
    loaded->Wait();
    ASSERT_TRUE(loaded->ready());
    // A fault met in the background is kept on the controller instead of being thrown from Load.
    // Such a controller must be left without states, and its message must equal the direct one
    // word for word.
    if (const ContentError* e = loaded->error()) {
      EXPECT_EQ(e->what(), directError);
      EXPECT_TRUE(loaded->states().empty());
      ++broken;
    } else {
      ASSERT_TRUE(direct) << "loaded what does not parse";
      EXPECT_EQ(Describe(*loaded), Describe(*direct));
      ++good;
    }
  }
  // Both kinds must have occurred, or one half of the comparison would have gone unused.
  EXPECT_GT(good, 0);
  EXPECT_GT(broken, 0);
}

TEST_F(ReadAheadTest, AnAnimatorHoldsItsPoseUntilItsControllerIsReadThenMakesTheCallsKept) {
  Rig r = MakeRig();
  Animator* a = Attach(r.root, "Tracks");
  GameObject* go = engine.CreateGameObject("M");
  Animator* m = Attach(go, "Machine");
  ASSERT_FALSE(m->controller->ready());
  // None of these calls can act yet, as the controller is unread. They are kept in order and the
  // later ones win: the flag ends up false and the state Run, although true and Wave came first.
  m->SetBool("walking", true);
  m->Play("Wave");
  m->SetBool("walking", false);
  m->Play("Run");
  // One step short of the limit. The controller may well have been read in the background by now,
  // but it does not count as ready until somebody has waited for it.
  Run(Animator::kHeldSteps - 1);
  EXPECT_FALSE(a->controller->ready());
  ExpectVec(r.root->transform().localPosition(), {0, 0, 3});  // the scene's pose
  Run(1);  // the wait comes here at the latest
  EXPECT_TRUE(a->controller->ready());
  EXPECT_NE(r.root->transform().localPosition().x, 0.0f);  // posed by its clip
  EXPECT_EQ(m->currentStateName(), "Run");  // the last Play, not the entry state
  EXPECT_FALSE(m->GetBool("walking"));
}

TEST_F(ReadAheadTest, AGetterWaitsForTheControllerAndSeesTheCallsBeforeIt) {
  GameObject* go = engine.CreateGameObject("M");
  Animator* m = Attach(go, "Machine");
  EXPECT_EQ(m->currentStateName(), "");  // nothing asked: no state yet, and no wait
  EXPECT_FALSE(m->controller->ready());
  m->SetFloat("mood", 0.75f);
  m->Play("Walk");
  // Setting can be put off, but an answer cannot: the getter waits for the controller, applies the
  // calls made before it and then reads. That is why the state is Walk without a step having run.
  EXPECT_FLOAT_EQ(m->GetFloat("mood"), 0.75f);
  EXPECT_TRUE(m->controller->ready());
  EXPECT_TRUE(m->IsInState("Walk"));
  // The game asks a controller itself too.
  const AnimatorController* events = AnimatorController::Load("Events");
  ASSERT_FALSE(events->ready());
  // Lookups on the controller wait in the same way, so they are good to use straight after Load.
  EXPECT_GE(events->FindState("Once"), 0);
  EXPECT_EQ(events->FindParameter("go"), 0);
}

// A fault found once the scene has loaded is said as the scene's load would have said it.
struct LateCase {
  const char* name;
  const char* controller;
  bool hand;
  const char* file;  // relative to the content root, or the scene's
  const char* problem;
};

TEST_F(ReadAheadTest, FaultsOfAControllerReadLateAreReportedWhenItIsNeeded) {
  // The order of the cases matters. The first has Tracks read, so the last finds it ready and gets
  // its targets checked during the load; put first, it would test the late path instead.
  const LateCase cases[] = {
      {"a missing child", "Tracks", false, "scenes/Test.json", "\"Body/Arm/Hand\", which is not under"},
      {"a broken controller", "bad_typo", true, "animations/bad_typo.json",
       "unknown key \"lop\" (wanted by scenes/Test.json: Rig)"},
      // Read by now: checked as the scene loads, as always.
      {"every target present", "Tracks", true, nullptr, nullptr},
  };
  std::vector<ContentError> reported;
  // Nobody is left to catch an exception once the scene is running, so late faults arrive through
  // this event.
  engine.loadFailed.Add(nullptr, [&](const ContentError& e) { reported.push_back(e); });
  for (const LateCase& c : cases) {
    SCOPED_TRACE(c.name);
    reported.clear();
    auto draft = std::make_unique<SceneDraft>();
    auto add = [&](const char* name, GameObject* parent) {
      GameObject* go = engine.CreateDraftObject(name, parent);
      draft->objects.push_back(go);
      return go;
    };
    GameObject* rig = add("Rig", nullptr);
    draft->roots.push_back(rig);
    GameObject* body = add("Body", rig);
    GameObject* arm = add("Arm", body);
    if (c.hand) add("Hand", arm);
    body->AddComponent<SpriteRenderer>();
    arm->AddComponent<SpriteRenderer>();
    auto* a = rig->AddComponent<Animator>();
    LoadContext ctx;
    ctx.file = "scenes/Test.json";
    ctx.objectPath = "Rig";
    ctx.object = rig;
    const TypeDesc* desc = Registry::Find("Animator");
    ReadFields(*desc, desc->fromComponent(a), Json{{"controller", c.controller}}, ctx);
    ctx.RunDeferred();  // nothing read, nothing thrown
    if (c.problem) {
      EXPECT_FALSE(a->controller->ready());
    }
    engine.InstallScene("Test", std::move(draft));
    // One step beyond the longest hold, so the animator must have waited for its controller and
    // either played or reported.
    Run(Animator::kHeldSteps + 1);
    if (!c.problem) {
      EXPECT_TRUE(reported.empty());
      EXPECT_GT(a->normalizedTime(), 0.0f);
      continue;
    }
    // Exactly one report although steps went on after the fault: it must not be repeated with each
    // step.
    ASSERT_EQ(reported.size(), 1u);
    const ContentError& e = reported[0];
    // The first letter tells the two kinds of path apart: "animations/..." lies below the
    // temporary root and is made absolute, while the scene's name is compared as it stands.
    std::string file = c.file[0] == 'a' ? (root / c.file).string() : c.file;
    EXPECT_EQ(e.file, file);
    EXPECT_NE(e.problem.find(c.problem), std::string::npos) << e.what();
    if (file == "scenes/Test.json") {
      EXPECT_EQ(e.objectPath, "Rig");
      EXPECT_EQ(e.field, "controller");
    }
  }
}

}  // namespace
