// The headless front end: scripted fingers in world coordinates, point resolution and the dump.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/EventSystem.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

// Follows the finger that drags it, like every draggable thing in the house.
class HeadlessFollower : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  int begun = 0, ended = 0;
  int tag = 0;
  void OnBeginDrag(PointerEventData&) override { ++begun; }
  void OnDrag(PointerEventData& d) override {
    // Puts the object's centre right under the finger, keeping no grab offset, so the last
    // scripted position of a finger is also where its object ends up.
    Vec2 w = Camera::Main().ScreenToWorld(d.position);
    transform().SetPosition({w, -1});
  }
  void OnEndDrag(PointerEventData&) override { ++ended; }
  static void Describe(TypeInfo<HeadlessFollower>& t) { t.Field("tag", &HeadlessFollower::tag); }
};
MOFFLES_COMPONENT(HeadlessFollower);

// The engine is declared first because Headless takes a reference to it: members are built in this
// order and torn down in reverse.
struct Scene {
  Engine engine;
  Headless headless{engine};
  HeadlessFollower* Add(const char* name, Vec2 at, int tag) {
    GameObject* go = engine.CreateGameObject(name);
    go->transform().SetPosition({at, 0});
    go->AddComponent<BoxCollider2D>()->size = {1, 1};
    auto* f = go->AddComponent<HeadlessFollower>();
    f->tag = tag;
    go->AddComponent<SpriteRenderer>();
    return f;
  }
};

TEST(HeadlessTest, TwoFingersDragTwoThingsAtOnce) {
  Scene s;
  HeadlessFollower* a = s.Add("A", {-4, 0}, 1);
  HeadlessFollower* b = s.Add("B", {4, 0}, 2);
  s.headless.Frames(1);
  // A is picked by name and B by a component field, so both ways of naming a target are used.
  // Finger 0 ends at (-2, 2) and finger 1 at (2, -2), which is where A and B are looked for below.
  s.headless.Run(ParseScript(
      "{\"down\": \"A\", \"finger\": 0}\n"
      "{\"down\": {\"component\": \"HeadlessFollower\", \"where\": {\"tag\": 2}}, \"finger\": 1}\n"
      "{\"move\": [-3, 1], \"finger\": 0}\n"
      "{\"move\": [3, -1], \"finger\": 1}\n"
      "{\"move\": [-2, 2], \"finger\": 0}\n"
      "{\"move\": [2, -2], \"finger\": 1}\n"
      "{\"up\": [-2, 2], \"finger\": 0}\n"
      "{\"up\": [2, -2], \"finger\": 1}\n"));
  // Each finger moves twice, yet a gesture has one begin and one end.
  EXPECT_EQ(a->begun, 1);
  EXPECT_EQ(b->begun, 1);
  EXPECT_EQ(a->ended, 1);
  EXPECT_EQ(b->ended, 1);
  Json dump = DumpEngineState(s.engine);
  // Keyed by path so the checks don't depend on the order in which the dump lists the objects; a
  // root object's path is its bare name.
  std::map<std::string, Json> byPath;
  for (auto& o : dump["objects"]) byPath[o["path"]] = o;
  EXPECT_NEAR(byPath["A"]["position"][0].get<float>(), -2, 1e-3);
  EXPECT_NEAR(byPath["A"]["position"][1].get<float>(), 2, 1e-3);
  EXPECT_NEAR(byPath["B"]["position"][0].get<float>(), 2, 1e-3);
  EXPECT_NEAR(byPath["B"]["position"][1].get<float>(), -2, 1e-3);
  EXPECT_EQ(byPath["A"]["renderers"][0]["shown"], true);
  EXPECT_EQ(s.engine.input().pointersDown(), 0);
}

TEST(HeadlessTest, UnresolvablePointNamesTheScriptLine) {
  Scene s;
  s.Add("A", {0, 0}, 1);
  try {
    // The first line is valid, so the error must come from the second; script lines count from 1.
    s.headless.Run(ParseScript("{\"frames\": 1}\n{\"tap\": \"Nowhere\"}\n"));
    FAIL() << "tapped nothing";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(std::string(e.what()).find("Nowhere"), std::string::npos);
  }
}

TEST(HeadlessTest, WaitRunsWholeFixedSteps) {
  Scene s;
  s.headless.Wait(0.5f);
  // 30 frames for 0.5 s makes each fixed step 1/60 s.
  EXPECT_EQ(s.engine.frameCount(), 30);
  EXPECT_NEAR(s.engine.time(), 0.5f, 1e-4);
}

}  // namespace
