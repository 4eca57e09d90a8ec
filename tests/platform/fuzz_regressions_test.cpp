// Inputs the fuzzers (fuzz/, tools/fuzz) found to crash, hang or misbehave, kept under
// tests/fixtures/fuzz so every ordinary run checks they now fail cleanly.
#include <gtest/gtest.h>

#include <fstream>
#include <memory>
#include <sstream>
#include <string>

#include "platform/Animator.h"
#include "platform/AnimatorController.h"
#include "platform/Component.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
#include "platform/headless/Script.h"

namespace moffles {
namespace {

const std::string kFuzz = MOFFLES_FIXTURES "/fuzz";

std::string ReadFixture(const std::string& relative) {
  std::ifstream in(kFuzz + "/" + relative, std::ios::binary);
  EXPECT_TRUE(in) << relative;
  std::stringstream text;
  text << in.rdbuf();
  return text.str();
}

// A number beyond a double's range is the JSON library's out_of_range, not its parse_error; it
// escaped both readers and ended the program.
TEST(FuzzRegressions, RecipeWithANumberBeyondADoubleIsARecipeError) {
  const std::string file = kFuzz + "/recipes/number_overflow.json";
  try {
    RenderRecipeFile(file);
    ADD_FAILURE() << "rendered";
  } catch (const RecipeError& e) {
    EXPECT_EQ(e.file, file);
    EXPECT_NE(e.problem.find("not valid JSON: number overflow"), std::string::npos) << e.problem;
  }
}

TEST(FuzzRegressions, ScriptLineWithANumberBeyondADoubleIsAScriptError) {
  try {
    ParseScript(ReadFixture("scripts/number_overflow.jsonl"));
    ADD_FAILURE() << "parsed";
  } catch (const ScriptError& e) {
    EXPECT_EQ(e.line, 2);
    EXPECT_NE(std::string(e.what()).find("number overflow"), std::string::npos) << e.what();
  }
}

// Recipes that every per-layer limit allowed but that took seconds to make: the work bound has
// to count what is really made, tones and filter passes included, not only ringing notes.
TEST(FuzzRegressions, CheapLookingRecipesThatAreSlowToMakeAreRefused) {
  struct Case {
    const char* file;
    const char* element;  // the first layer past the bound
  };
  const Case cases[] = {
      {"long_swept_tones.json", "layers[2]"},
      {"filtered_rests.json", "layers[2]"},
  };
  for (const Case& c : cases) {
    SCOPED_TRACE(c.file);
    try {
      RenderRecipeFile(kFuzz + "/recipes/" + c.file);
      ADD_FAILURE() << "rendered";
    } catch (const RecipeError& e) {
      EXPECT_EQ(e.element, c.element);
      EXPECT_EQ(e.problem.rfind("too much to make", 0), 0u) << e.problem;
    }
  }
}

class KeyFrameCounter : public Component {
 public:
  int ticks = 0;
  void Tick() { ++ticks; }
  static void Describe(TypeInfo<KeyFrameCounter>& t) { t.Method("Tick", &KeyFrameCounter::Tick); }
};
MOFFLES_COMPONENT(KeyFrameCounter);

// A looping clip whose passes outnumber what a 64-bit integer holds (a tiny length, a huge
// speed): counting them overflowed. Such a step keeps to its cap of five passes, as any long
// step does, so the key frame at time 0 is called five times a step.
TEST(FuzzRegressions, LoopsWithMorePassesThanAnIntegerHoldsKeepToTheCapPerStep) {
  for (const char* file : {"tiny_loop.json", "huge_speed.json"}) {
    SCOPED_TRACE(file);
    auto controller =
        AnimatorController::Parse(ReadFixture(std::string("animations/") + file), file, "fuzz");
    Engine engine;
    GameObject* go = engine.CreateGameObject("Spinner");
    auto* counter = go->AddComponent<KeyFrameCounter>();
    go->AddComponent<Animator>()->SetController(controller.get());
    engine.Step(0.125f);  // enters the state; its time-0 call waits for the next step
    for (int step = 1; step <= 3; ++step) {
      int before = counter->ticks;
      engine.Step(0.125f);
      EXPECT_EQ(counter->ticks - before, 5) << "step " << step;
    }
  }
}

// Like the game's controller: the first one stays, any later one removes its object in Awake.
class FuzzOnlyOne : public Component {
 public:
  static inline Ref<FuzzOnlyOne> kept;
  static inline int awake = 0;
  void Awake() override {
    ++awake;
    if (kept.Get() && kept.Get() != this)
      Destroy(gameObject());
    else
      kept = this;
  }
  static void Describe(TypeInfo<FuzzOnlyOne>&) {}
};
MOFFLES_COMPONENT(FuzzOnlyOne);

// Outside a frame a destroy took effect at once, so an object that removed itself in Awake was
// freed while the install was still walking it and the objects after it.
TEST(FuzzRegressions, ObjectsThatDestroyThemselvesWhileInstalledGoOnceTheInstallIsDone) {
  Engine engine;
  engine.SetContentRoot(kFuzz);
  FuzzOnlyOne::kept = nullptr;
  FuzzOnlyOne::awake = 0;

  GameObject* first = engine.InstallObjects(SceneLoader::LoadScene(engine, "two_singletons"));
  ASSERT_NE(first, nullptr);
  EXPECT_EQ(first->name(), "First");
  EXPECT_EQ(FuzzOnlyOne::awake, 4);  // every one had its Awake, as within a frame
  EXPECT_EQ(FuzzOnlyOne::kept.Get(), first->GetComponent<FuzzOnlyOne>());
  EXPECT_EQ(engine.FindRoot("Second"), nullptr);
  EXPECT_EQ(engine.FindRoot("Third"), nullptr);

  // Installed again, even the first root goes, and the caller hears of it.
  EXPECT_EQ(engine.InstallObjects(SceneLoader::LoadScene(engine, "two_singletons")), nullptr);
  EXPECT_EQ(engine.AllObjects().size(), 1u);
}

}  // namespace
}  // namespace moffles
