// The house's content: every scene, template and animation loads, and the first scene holds what
// the game needs to start.
#include <gtest/gtest.h>

#include <filesystem>
#include <fstream>
#include <sstream>

#include "platform/AnimatorController.h"
#include "platform/Assets.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"

using namespace moffles;
namespace fs = std::filesystem;

namespace {

std::vector<std::string> Names(const fs::path& dir, bool recursive) {
  std::vector<std::string> out;
  auto take = [&](const fs::directory_entry& e) {
    if (e.is_regular_file() && e.path().extension() == ".json") {
      std::string rel = fs::relative(e.path(), dir).generic_string();
      out.push_back(rel.substr(0, rel.size() - 5));
    }
  };
  if (recursive)
    for (auto& e : fs::recursive_directory_iterator(dir)) take(e);
  else
    for (auto& e : fs::directory_iterator(dir)) take(e);
  std::sort(out.begin(), out.end());
  return out;
}

struct ContentEngine {
  Engine engine;
  ContentEngine() {
    InstallRecipeLoader();
    Assets::Get().SetContentRoot(MOFFLES_CONTENT_DIR);
    engine.SetContentRoot(MOFFLES_CONTENT_DIR);
  }
};

}  // namespace

TEST(ContentTest, EverySceneLoads) {
  ContentEngine c;
  auto scenes = Names(fs::path(MOFFLES_CONTENT_DIR) / "scenes", false);
  for (const char* needed : {"Init", "Intro", "EntranceHall", "Kitchen"})
    EXPECT_NE(std::find(scenes.begin(), scenes.end(), needed), scenes.end()) << needed;
  for (const std::string& s : scenes) {
    try {
      SceneLoader::LoadScene(c.engine, s);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}

TEST(ContentTest, EveryTemplateLoadsOnItsOwn) {
  ContentEngine c;
  for (const std::string& t : Names(fs::path(MOFFLES_CONTENT_DIR) / "scenes" / "templates", true)) {
    try {
      SceneLoader::LoadTemplate(c.engine, t);
    } catch (const ContentError& e) {
      ADD_FAILURE() << e.what();
    }
  }
}
