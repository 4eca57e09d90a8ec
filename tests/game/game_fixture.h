// A running house for tests: the engine on the headless front end with the fixture's first scene
// loaded (the game controller, its canvas and its six content holders) and its intro started.
#pragma once

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/headless/Headless.h"

namespace moffles::test {

struct GameWorld {
  Engine engine;
  Headless headless{engine};

  explicit GameWorld(const std::string& contentRoot = MOFFLES_FIXTURES "/game") {
    engine.SetContentRoot(contentRoot);
    engine.LoadScene("Init");
    EXPECT_EQ(engine.lastLoadError(), nullptr) << engine.lastLoadError()->what();
    headless.Frames(2);  // the controller's start loads the intro at the end of its frame
  }
  GameController& gc() { return *GameController::Instance(); }
  // Names of the clips started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& s : engine.audio().TakeStartedSounds()) out.push_back(s.clip);
    return out;
  }
};

}  // namespace moffles::test
