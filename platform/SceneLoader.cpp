#include "platform/SceneLoader.h"

#include "platform/GameObject.h"

namespace moffles {

SceneDraft::~SceneDraft() {
  for (auto it = objects.rbegin(); it != objects.rend(); ++it) delete *it;
}

std::unique_ptr<SceneDraft> SceneLoader::LoadScene(Engine&, const std::string& name) {
  throw ContentError("content/scenes/" + name + ".json", "", "", "scene loading is not built yet");
}

std::unique_ptr<SceneDraft> SceneLoader::LoadJson(Engine&, const Json&, const std::string& file) {
  throw ContentError(file, "", "", "scene loading is not built yet");
}

std::unique_ptr<SceneDraft> SceneLoader::LoadTemplate(Engine&, const std::string& name, const Json&) {
  throw ContentError("content/scenes/templates/" + name + ".json", "", "", "not built yet");
}

}  // namespace moffles
