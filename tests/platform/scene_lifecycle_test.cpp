// A real scene load through the engine: the order of lifecycle calls around the swap, loads asked
// for during a frame, persistent roots, and a failed load that changes nothing.
#include <gtest/gtest.h>

#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/TypeRegistry.h"

using namespace moffles;

namespace {

std::vector<std::string> g_events;

class LoaderLog : public Component {
 public:
  std::string _label = "?";
  std::string _loadOnUpdate;  // asks for this scene from its first Update

  void Awake() override { g_events.push_back(_label + ".Awake"); }
  void OnEnable() override { g_events.push_back(_label + ".OnEnable"); }
  void Start() override { g_events.push_back(_label + ".Start"); }
  void Update() override {
    g_events.push_back(_label + ".Update");
    if (!_loadOnUpdate.empty()) {
      SceneManager::LoadScene(_loadOnUpdate);
      _loadOnUpdate.clear();
      g_events.push_back(_label + ".LoadScene");
    }
  }
  void OnDisable() override { g_events.push_back(_label + ".OnDisable"); }
  void OnDestroy() override { g_events.push_back(_label + ".OnDestroy"); }

  static void Describe(TypeInfo<LoaderLog>& t) {
    t.Field("_label", &LoaderLog::_label);
    t.Field("_loadOnUpdate", &LoaderLog::_loadOnUpdate);
  }
};
MOFFLES_COMPONENT(LoaderLog);

using Events = std::vector<std::string>;

class SceneLifecycleTest : public ::testing::Test {
 protected:
  void SetUp() override {
    g_events.clear();
    engine.SetContentRoot(MOFFLES_FIXTURES);
    engine.sceneLoaded.Add(
        nullptr, [](const std::string& name) { g_events.push_back("sceneLoaded " + name); });
  }

  // A persistent root made in code, labelled before its Awake.
  GameObject* MakeKeeper() {
    GameObject* keeper = engine.CreateGameObject("Keeper");
    keeper->SetActive(false);
    keeper->AddComponent<LoaderLog>()->_label = "p";
    keeper->SetActive(true);
    engine.DontDestroyOnLoad(keeper);
    return keeper;
  }

  Engine engine;
};

TEST_F(SceneLifecycleTest, LoadOutsideAFrameRunsTheWholeSequenceAtOnce) {
  engine.LoadScene("loader_life_b");
  ASSERT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
  // Awake/OnEnable in file order, parents before children; the disabled component wakes but is not
  // enabled; the inactive object sleeps; the notification comes before any Start.
  EXPECT_EQ(g_events, (Events{"b1.Awake", "b1.OnEnable", "b1off.Awake", "b1c.Awake", "b1c.OnEnable",
                              "b2.Awake", "b2.OnEnable", "sceneLoaded loader_life_b", "b1.Start",
                              "b1c.Start", "b2.Start"}));
  EXPECT_EQ(engine.sceneName(), "loader_life_b");
  g_events.clear();
  engine.Step(0.1f);
  EXPECT_EQ(g_events, (Events{"b1.Update", "b1c.Update", "b2.Update"}));
}

TEST_F(SceneLifecycleTest, LoadDuringAFrameSwapsScenesAtItsEnd) {
  GameObject* keeper = MakeKeeper();
  engine.LoadScene("loader_life_a");
  ASSERT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
  g_events.clear();

  engine.Step(0.1f);  // a's Update asks for loader_life_b
  EXPECT_EQ(
      g_events,
      (Events{// the frame runs on with the old scene
              "p.Update", "a.Update", "a.LoadScene", "ac.Update",
              // then the old scene goes, the persistent root stays
              "a.OnDisable", "ac.OnDisable", "a.OnDestroy", "ac.OnDestroy",
              // then the new one comes
              "b1.Awake", "b1.OnEnable", "b1off.Awake", "b1c.Awake", "b1c.OnEnable", "b2.Awake",
              "b2.OnEnable", "sceneLoaded loader_life_b", "b1.Start", "b1c.Start", "b2.Start"}));
  EXPECT_EQ(engine.sceneName(), "loader_life_b");
  EXPECT_EQ(engine.FindRoot("A"), nullptr);
  EXPECT_EQ(engine.FindRoot("Keeper"), keeper);

  g_events.clear();
  engine.Step(0.1f);
  EXPECT_EQ(g_events, (Events{"p.Update", "b1.Update", "b1c.Update", "b2.Update"}));
}

// The web page holds a room's load while the room's files are still coming: the old scene runs
// on, frame after frame, and the load happens at the end of the first frame it is let go.
TEST_F(SceneLifecycleTest, AHeldLoadWaitsWithTheOldSceneRunningAndThenHappens) {
  engine.LoadScene("loader_life_a");
  bool hold = true;
  std::vector<std::string> asked;
  engine.holdLoad = [&](const std::string& scene) {
    asked.push_back(scene);
    return hold;
  };
  engine.Step(0.1f);  // a's Update asks for loader_life_b
  engine.Step(0.1f);
  EXPECT_EQ(engine.sceneName(), "loader_life_a");
  EXPECT_TRUE(engine.loadPending());
  EXPECT_EQ(asked, (std::vector<std::string>{"loader_life_b", "loader_life_b"}));
  g_events.clear();
  hold = false;
  engine.Step(0.1f);
  EXPECT_EQ(engine.sceneName(), "loader_life_b");
  EXPECT_FALSE(engine.loadPending());
  ASSERT_FALSE(g_events.empty());
  EXPECT_EQ(g_events.front(), "a.Update") << "the old scene ran the frame it was let go";
}

TEST_F(SceneLifecycleTest, AFailedLoadKeepsTheRunningSceneAndReportsWhy) {
  engine.LoadScene("loader_life_b");
  GameObject* b1 = engine.FindRoot("B1");
  std::string reported;
  engine.loadFailed.Add(nullptr, [&](const ContentError& e) { reported = e.what(); });
  size_t live = Object::LiveCount();
  g_events.clear();

  engine.LoadScene("broken_unknown_key");
  engine.Step(0.1f);
  EXPECT_EQ(g_events, (Events{"b1.Update", "b1c.Update", "b2.Update"}));
  ASSERT_NE(engine.lastLoadError(), nullptr);
  EXPECT_EQ(reported, engine.lastLoadError()->what());
  EXPECT_EQ(engine.lastLoadError()->objectPath, "Hall/Door");
  EXPECT_EQ(engine.lastLoadError()->field, "colour");
  EXPECT_EQ(engine.sceneName(), "loader_life_b");
  EXPECT_EQ(engine.FindRoot("B1"), b1);
  EXPECT_EQ(Object::LiveCount(), live);

  // The next good load clears the error.
  engine.LoadScene("loader_life_b");
  EXPECT_EQ(engine.lastLoadError(), nullptr);
}

}  // namespace
