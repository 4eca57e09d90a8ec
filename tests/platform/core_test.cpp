// Objects, lifecycle order, weak handles, events, routines, delayed calls and chance.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/TypeRegistry.h"

using namespace moffles;

namespace {

// Checks the engine from the outside: a test builds objects, moves time on only through
// engine.Step, and compares what was recorded with an exact expected order. Lifecycle tests record
// through Logger, whose callbacks append "label.Callback" to this shared vector. It outlives each
// test, so the CoreTest fixture empties it in SetUp and supplies a fresh Engine. The event,
// routine and chance tests keep their records in local vectors or in the component itself.
std::vector<std::string> g_log;

class Logger : public Component {
 public:
  std::string label = "?";
  void Awake() override { g_log.push_back(label + ".Awake"); }
  void OnEnable() override { g_log.push_back(label + ".OnEnable"); }
  void Start() override { g_log.push_back(label + ".Start"); }
  void Update() override { g_log.push_back(label + ".Update"); }
  void OnDisable() override { g_log.push_back(label + ".OnDisable"); }
  void OnDestroy() override { g_log.push_back(label + ".OnDestroy"); }
  void Ping() { g_log.push_back(label + ".Ping"); }
  void PingWith(int n) { g_log.push_back(label + ".Ping" + std::to_string(n)); }
  // The strings registered here are the names that Invoke, IsInvoking, CancelInvoke and CallMethod
  // are given in the tests below.
  static void Describe(TypeInfo<Logger>& t) {
    t.Field("label", &Logger::label);
    t.Method("Ping", &Logger::Ping);
    t.Method("PingWith", &Logger::PingWith);
  }
};
MOFFLES_COMPONENT(Logger);

// The object's earlier state is put back at the end, so on an inactive object nothing is logged
// until someone activates it. On a live object the toggle also disables and re-enables the
// components already there, though it does not awaken them again.
Logger* AddLogger(GameObject* go, const std::string& label) {
  // Set the label before the lifecycle sees it: add to an inactive object, then activate.
  bool wasActive = go->activeSelf();
  go->SetActive(false);
  auto* l = go->AddComponent<Logger>();
  l->label = label;
  go->SetActive(wasActive);
  return l;
}

class CoreTest : public ::testing::Test {
 protected:
  void SetUp() override { g_log.clear(); }
  Engine engine;
};

TEST_F(CoreTest, AwakeAndEnableAtActivationStartBeforeFirstUpdate) {
  GameObject* go = engine.CreateGameObject("A");
  AddLogger(go, "a");
  // No step has run yet, so both entries come from the activation inside AddLogger.
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable"}));
  engine.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(CoreTest, InactiveObjectAwakesWhenFirstActivated) {
  GameObject* parent = engine.CreateGameObject("P");
  GameObject* child = engine.CreateGameObject("C", &parent->transform());
  parent->SetActive(false);
  // The inactive parent holds back Awake, which is why the label can still be set after the
  // component is added.
  child->AddComponent<Logger>()->label = "c";
  engine.Step(0.1f);
  EXPECT_TRUE(g_log.empty());
  EXPECT_FALSE(child->activeInHierarchy());
  parent->SetActive(true);
  EXPECT_EQ(g_log, (std::vector<std::string>{"c.Awake", "c.OnEnable"}));
  // A second round of off and on repeats OnEnable but not Awake, hence the count of one below.
  parent->SetActive(false);
  parent->SetActive(true);
  EXPECT_EQ(g_log.back(), "c.OnEnable");
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "c.Awake"), 1);
}

TEST_F(CoreTest, DisabledComponentAwakesButIsNotEnabledStartedOrUpdated) {
  GameObject* go = engine.CreateGameObject("A");
  go->SetActive(false);
  auto* l = go->AddComponent<Logger>();
  l->label = "a";
  // Disabled before the first activation, so that activation brings Awake alone.
  l->SetEnabled(false);
  go->SetActive(true);
  engine.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake"}));
  l->SetEnabled(true);
  engine.Step(0.1f);
  EXPECT_EQ(g_log, (std::vector<std::string>{"a.Awake", "a.OnEnable", "a.Start", "a.Update"}));
}

TEST_F(CoreTest, DestroyIsDeferredToTheEndOfTheFrame) {
  GameObject* go = engine.CreateGameObject("A");
  Logger* l = AddLogger(go, "a");
  Ref<Logger> ref = l;
  Ref<GameObject> goRef = go;
  struct Killer : Component {
    GameObject* target = nullptr;
    bool sawAliveAfterDestroy = false;
    void Update() override {
      if (!target) return;
      Destroy(target);
      // A new Ref made after Destroy still resolves, because the target is removed only once the
      // frame ends. The flag is read after the step from the killer, which sits on another object
      // and survives.
      sawAliveAfterDestroy = Ref<GameObject>(target).Get() != nullptr;
      // The raw pointer dangles after this frame, and a later Update would follow it.
      target = nullptr;
    }
  };
  auto* k = engine.CreateGameObject("K")->AddComponent<Killer>();
  k->target = go;
  engine.Step(0.1f);
  EXPECT_TRUE(k->sawAliveAfterDestroy);
  EXPECT_FALSE(ref);
  EXPECT_FALSE(goRef);
  // Same frame: it was updated (it ran before the killer), then disabled and destroyed.
  std::vector<std::string> tail(g_log.end() - 2, g_log.end());
  EXPECT_EQ(tail, (std::vector<std::string>{"a.OnDisable", "a.OnDestroy"}));
}

TEST_F(CoreTest, DestroyingAParentTakesItsChildrenParentFirst) {
  GameObject* p = engine.CreateGameObject("P");
  GameObject* c = engine.CreateGameObject("C", &p->transform());
  AddLogger(p, "p");
  AddLogger(c, "c");
  g_log.clear();
  Ref<GameObject> cr = c;
  // Outside a step the destruction is complete when the call returns, so no Step is needed before
  // the checks. Both objects are disabled before either gets OnDestroy.
  engine.Destroy(p);
  EXPECT_FALSE(cr);
  EXPECT_EQ(g_log, (std::vector<std::string>{"p.OnDisable", "c.OnDisable", "p.OnDestroy", "c.OnDestroy"}));
}

TEST_F(CoreTest, RefOfAReusedSlotStaysEmpty) {
  GameObject* a = engine.CreateGameObject("A");
  Ref<GameObject> ra = a;
  engine.Destroy(a);
  GameObject* b = engine.CreateGameObject("B");  // likely reuses the slot
  // Holds whether or not the slot was reused; if it was, the old handle must not begin to point at
  // the new object.
  EXPECT_FALSE(ra);
  EXPECT_EQ(Ref<GameObject>(b).Get(), b);
}

TEST_F(CoreTest, FindSeesOnlyActiveObjects) {
  GameObject* a = engine.CreateGameObject("Door");
  a->SetTag("Room");
  EXPECT_EQ(GameObject::Find("Door"), a);
  EXPECT_EQ(GameObject::FindWithTag("Room"), a);
  // Name and tag are untouched, so the two nulls below come from the inactive state alone.
  a->SetActive(false);
  EXPECT_EQ(GameObject::Find("Door"), nullptr);
  EXPECT_EQ(GameObject::FindWithTag("Room"), nullptr);
}

TEST_F(CoreTest, ReparentingKeepsTheWorldPosition) {
  GameObject* p = engine.CreateGameObject("P");
  p->transform().SetLocalPosition({2, 1, 0});
  p->transform().SetLocalScale({2, 2, 1});
  p->transform().SetLocalEulerAngles({0, 0, 90});
  GameObject* c = engine.CreateGameObject("C");
  c->transform().SetPosition({3, 3, -1});
  // With one argument the world position stays and the local one is worked out anew: the offset
  // (1, 2) turned back by 90° is (2, -1), and halved it is (1, -0.5).
  c->transform().SetParent(&p->transform());
  Vec3 w = c->transform().position();
  EXPECT_NEAR(w.x, 3, 1e-5);
  EXPECT_NEAR(w.y, 3, 1e-5);
  EXPECT_NEAR(w.z, -1, 1e-5);
  // (3,3) relative to (2,1), unrotated by 90°, halved: local (1, -0.5).
  EXPECT_NEAR(c->transform().localPosition().x, 1, 1e-5);
  EXPECT_NEAR(c->transform().localPosition().y, -0.5, 1e-5);
  // Passing false keeps the local values instead, so without the parent the world x goes from 3 to
  // 1.
  c->transform().SetParent(nullptr, false);
  EXPECT_NEAR(c->transform().position().x, 1, 1e-5);
}

TEST_F(CoreTest, NegativeScaleMirrors) {
  GameObject* p = engine.CreateGameObject("P");
  p->transform().SetLocalScale({-1, 1, 1});
  GameObject* c = engine.CreateGameObject("C", &p->transform());
  c->transform().SetLocalPosition({1, 0, 0});
  EXPECT_NEAR(c->transform().position().x, -1, 1e-6);
}

// ---- Events ----

class Listener : public Component {
 public:
  // Borrowed from the test and must be set before the first event, as OnValue does not check for
  // null.
  std::vector<int>* log = nullptr;
  void OnValue(int v) { log->push_back(v); }
};

TEST(EventTest, CallsInOrderAndSkipsHandlersRemovedDuringTheCall) {
  Event<int> e;
  std::vector<std::string> calls;
  e.Add(nullptr, [&](int) { calls.push_back("first"); });
  struct Holder : Object {} h2;
  e.Add(&h2, [&](int v) {
    calls.push_back("second");
    e.RemoveAll(&h2);  // itself: already running, fine
    // A handler added during a call waits for the next one and goes to the end of the list:
    // Invoke(1) does not reach it, Invoke(2) runs it last.
    if (v == 1) e.Add(nullptr, [&](int) { calls.push_back("added"); });
  });
  struct Holder3 : Object {} h3;
  e.Add(&h3, [&](int) { calls.push_back("third"); });
  // The first handler removes the third before it runs.
  Event<int> f;
  // RemoveAll acts on this event only, so the handler that h3 owns in e still runs and logs
  // "third".
  f.Add(nullptr, [&](int) { f.RemoveAll(&h3); });
  f.Add(&h3, [&](int) { calls.push_back("never"); });
  f.Invoke(0);
  e.Invoke(1);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "second", "third"}));
  calls.clear();
  e.Invoke(2);
  EXPECT_EQ(calls, (std::vector<std::string>{"first", "third", "added"}));
}

TEST_F(CoreTest, SubscriptionEndsWithTheDestroyedComponent) {
  Event<int> e;
  std::vector<int> log;
  auto* l = engine.CreateGameObject("L")->AddComponent<Listener>();
  l->log = &log;
  e.Add(l, &Listener::OnValue);
  e.Invoke(1);
  engine.Destroy(l->gameObject());
  e.Invoke(2);
  EXPECT_EQ(log, std::vector<int>{1});
  // The dead owner's handler has left the list by now and is not merely skipped.
  EXPECT_TRUE(e.Empty());
}

TEST_F(CoreTest, RemoveByMemberFunction) {
  Event<int> e;
  std::vector<int> log;
  auto* l = engine.CreateGameObject("L")->AddComponent<Listener>();
  l->log = &log;
  e.Add(l, &Listener::OnValue);
  e.Remove(l, &Listener::OnValue);
  e.Invoke(1);
  EXPECT_TRUE(log.empty());
}

// ---- Routines and delayed calls ----

class Waiter : public Component {
 public:
  std::vector<std::string> steps;
  // The part before the first co_await runs inside StartCoroutine, the rest from engine.Step. The
  // body writes to a member, so it must not resume once the component is gone.
  Routine Run() {
    steps.push_back("begin@" + std::to_string(Time::frameCount()));
    co_await WaitForSeconds(0.25f);
    steps.push_back("seconds@" + std::to_string(Time::frameCount()));
    co_await NextFrame();
    steps.push_back("next@" + std::to_string(Time::frameCount()));
    co_await EndOfFrame();
    steps.push_back("end@" + std::to_string(Time::frameCount()));
  }
};

TEST_F(CoreTest, RoutineWaitsSecondsFramesAndEndOfFrame) {
  auto* w = engine.CreateGameObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  EXPECT_EQ(w->steps, std::vector<std::string>{"begin@0"});
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  // 0.25 s: due at the frame where time reaches 0.3 (frame 3); then 4; end of frame 4.
  EXPECT_EQ(w->steps, (std::vector<std::string>{"begin@0", "seconds@3", "next@4", "end@4"}));
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(CoreTest, TimedWaitsStillEndAfterDaysOfPlay) {
  // Past 2^19 s (six days) a 60 Hz step no longer moves a float clock.
  for (float days : {0.0f, 7.0f, 60.0f}) {
    SCOPED_TRACE(days);
    // One huge step moves the clock, and the rounds add up: the last runs near day 67, where
    // neighbouring floats lie 0.5 s apart, more than the whole wait.
    engine.Step(days * 86400.0f);
    auto* w = engine.CreateGameObject("W")->AddComponent<Waiter>();
    w->StartCoroutine(w->Run());
    int frames = 0;
    // The cap turns a wait that never ends into a failed check instead of an endless loop.
    while (w->steps.size() < 2 && frames < 600) {
      engine.Step(1.0f / 60);
      ++frames;
    }
    EXPECT_NEAR(frames, 15, 1) << "a quarter of a second at 60 Hz";
    // The routine is still suspended at its next wait here, so the object is removed before the
    // following round.
    engine.DestroyImmediate(w->gameObject());
  }
}

TEST_F(CoreTest, RoutineStopsWithItsObjectDeactivatedOrDestroyed) {
  auto* w = engine.CreateGameObject("W")->AddComponent<Waiter>();
  w->StartCoroutine(w->Run());
  w->gameObject()->SetActive(false);
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_EQ(w->steps.size(), 1u);
  w->gameObject()->SetActive(true);
  w->StartCoroutine(w->Run());
  // The component is gone after this call, so only the engine's routine count may be looked at,
  // not w.
  engine.Destroy(w->gameObject());
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_EQ(engine.routineCount(), 0u);
}

TEST_F(CoreTest, StoppedRoutineNeverResumes) {
  auto* w = engine.CreateGameObject("W")->AddComponent<Waiter>();
  RoutineId id = w->StartCoroutine(w->Run());
  EXPECT_TRUE(engine.RoutineRunning(id));
  w->StopCoroutine(id);
  EXPECT_FALSE(engine.RoutineRunning(id));
  for (int i = 0; i < 6; ++i) engine.Step(0.1f);
  EXPECT_EQ(w->steps.size(), 1u);
}

TEST_F(CoreTest, DelayedCallRunsTheNamedOperationOnce) {
  Logger* l = AddLogger(engine.CreateGameObject("A"), "a");
  engine.Step(0.1f);
  g_log.clear();
  l->Invoke("Ping", 0.3f);
  EXPECT_TRUE(l->IsInvoking("Ping"));
  // Two steps reach 0.2 s of the 0.3 s delay. The three after them go past it, leaving room for
  // rounding and showing that the call does not repeat.
  for (int i = 0; i < 2; ++i) engine.Step(0.1f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Ping"), 0);
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Ping"), 1);
  EXPECT_FALSE(l->IsInvoking("Ping"));
  l->Invoke("Ping", 0.1f);
  // Cancelled before any step, so the count stays at the one call made earlier.
  l->CancelInvoke("Ping");
  for (int i = 0; i < 3; ++i) engine.Step(0.1f);
  EXPECT_EQ(std::count(g_log.begin(), g_log.end(), "a.Ping"), 1);
}

TEST_F(CoreTest, OperationByNameWithArgument) {
  Logger* l = AddLogger(engine.CreateGameObject("A"), "a");
  // The argument is passed as text and arrives as the int 7. The unknown name after it returns
  // false and logs nothing, so the last entry is still Ping7.
  EXPECT_TRUE(l->CallMethod("PingWith", "7"));
  EXPECT_FALSE(l->CallMethod("NoSuchThing"));
  EXPECT_EQ(g_log.back(), "a.Ping7");
}

// ---- Chance ----

TEST_F(CoreTest, RandomRangesAndSeeds) {
  Random::InitState(42);
  std::vector<int> first;
  bool sawLow = false, sawHigh = false;
  for (int i = 0; i < 2000; ++i) {
    int v = Random::Range(0, 4);
    ASSERT_GE(v, 0);
    ASSERT_LT(v, 4);  // upper bound excluded
    if (i < 20) first.push_back(v);
    float f = Random::Range(0.0f, 1.0f);
    ASSERT_GE(f, 0.0f);
    // The float range may return its upper bound, unlike the int range above.
    ASSERT_LE(f, 1.0f);
    sawLow |= v == 0;
    sawHigh |= v == 3;
  }
  EXPECT_TRUE(sawLow && sawHigh);
  // An empty range gives back its bound.
  EXPECT_EQ(Random::Range(5, 5), 5);
  Random::InitState(42);
  for (int i = 0; i < 20; ++i) {
    EXPECT_EQ(Random::Range(0, 4), first[static_cast<size_t>(i)]);
    // The result is unused, but the draw keeps this loop's calls in the same order as the first
    // loop's, so the int draws can be compared one by one.
    Random::Range(0.0f, 1.0f);
  }
}

}  // namespace

namespace {

// Destroys its own object as soon as it wakes, like a second single instance.
class SelfDestroyer : public Component {
 public:
  // Static because the instances are already destroyed when the test reads the count. It also
  // outlives a test, so the test resets it first.
  static int awoken;
  void Awake() override {
    ++awoken;
    Destroy(gameObject());
  }
  static void Describe(TypeInfo<SelfDestroyer>&) {}
};
int SelfDestroyer::awoken = 0;
MOFFLES_COMPONENT(SelfDestroyer);

TEST_F(CoreTest, AnObjectDestroyingItselfInAwakeOutsideAFrameGoesCleanly) {
  SelfDestroyer::awoken = 0;
  // Added to a live object: the object goes after the add, not inside it.
  GameObject* a = engine.CreateGameObject("A");
  AddLogger(a, "a");
  Ref<GameObject> ra = a;
  // The returned pointer is not kept, since the component and its object are gone by the time the
  // call returns.
  a->AddComponent<SelfDestroyer>();
  EXPECT_FALSE(ra);
  // Activated with more components after it on the same object and on a child.
  GameObject* b = engine.CreateGameObject("B");
  b->SetActive(false);
  b->AddComponent<SelfDestroyer>();
  b->AddComponent<Logger>()->label = "b";
  GameObject* child = engine.CreateGameObject("Child", &b->transform());
  child->AddComponent<Logger>()->label = "child";
  Ref<GameObject> rb = b, rc = child;
  g_log.clear();
  // Destruction is asked for while b is still being activated, with a Logger and a child yet to
  // come. All of it must be gone when this returns, without a step.
  b->SetActive(true);
  EXPECT_FALSE(rb);
  EXPECT_FALSE(rc);
  EXPECT_EQ(SelfDestroyer::awoken, 2);
  // A step would start and update anything of b still queued, which the loop below would find in
  // the log.
  engine.Step(0.1f);
  // Nothing of B ever updated.
  for (auto& line : g_log) EXPECT_EQ(line.find(".Update"), std::string::npos) << line;
}

}  // namespace
