// A running house for tests: the engine on the headless front end with the fixture's first scene
// loaded (the game controller, its canvas and its six content holders) and its intro started.
#pragma once

#include <gtest/gtest.h>

#include "game/core/GameController.h"
#include "platform/Audio.h"
#include "platform/Engine.h"
#include "platform/SceneLoader.h"
#include "platform/Synth.h"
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

// The real house on the real content, its sounds made from their recipes, entered through the
// intro into the hall with the two Moffles that live there.
struct HouseInTheHall : GameWorld {
  HouseInTheHall() : GameWorld(Prepare()) {
    headless.Wait(0.5f);
    gc().ChangeRoom(RoomName::EntranceHall);
    headless.Wait(0.5f);
    EXPECT_EQ(engine.sceneName(), "EntranceHall");
  }
  static std::string Prepare() {
    InstallRecipeLoader();
    return MOFFLES_CONTENT_DIR;
  }
  Vec2 At(const std::string& what) { return headless.Resolve(Json(what)); }
  Json Dump() { return DumpEngineState(engine); }
  // The dump's objects whose last name is `name`, shown or not.
  static std::vector<Json> Named(const Json& dump, const std::string& name) {
    std::vector<Json> out;
    for (const Json& o : dump["objects"]) {
      std::string p = o["path"];
      if (p == name || (p.size() > name.size() && p.compare(p.size() - name.size() - 1, std::string::npos, "/" + name) == 0))
        out.push_back(o);
    }
    return out;
  }
  // A tap on a door, and the room it leads to loaded.
  void Walk(const char* door, const char* room) {
    headless.Tap(At(door));
    headless.Wait(1.5f);
    ASSERT_EQ(engine.sceneName(), room);
  }
};

}  // namespace moffles::test
