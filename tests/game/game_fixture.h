// A running house for tests: the engine on the headless front end with the fixture's first scene
// loaded (the game controller, its canvas and its six content holders) and its intro started.
#pragma once

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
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
  // Puts objects written as scene JSON into the loaded scene and starts them.
  GameObject* Spawn(const std::string& objectsJson) {
    Json scene = Json::parse("{\"objects\": [" + objectsJson + "]}");
    GameObject* first = engine.InstallObjects(SceneLoader::LoadJson(engine, scene, "test scene"));
    headless.Frames(1);
    return first;
  }
  template <class T>
  T* Get(const std::string& name) {
    GameObject* go = GameObject::Find(name);
    return go ? go->GetComponent<T>() : nullptr;
  }
  // Names of the clips started since the last call.
  std::vector<std::string> Sounds() {
    std::vector<std::string> out;
    for (auto& s : engine.audio().TakeStartedSounds()) out.push_back(s.clip);
    return out;
  }
};

}  // namespace moffles::test
