// Scenes and templates from JSON. A load builds a draft: every object with its components and
// fields set, references resolved, nothing live yet. Only a complete draft is installed, so a
// content error leaves nothing half-loaded.
//
// A scene file:
//   { "objects": [ OBJECT, … ] }
// OBJECT:
//   { "name": "Door", "tag": "Room", "active": true,
//     "position": [x, y, z], "rotation": [0, 0, degrees], "scale": [x, y, z],
//     "components": [ { "type": "BoxCollider2D", "size": [1, 2], … }, … ],
//     "children": [ OBJECT, … ] }
// or an instance of a template from content/scenes/templates/NAME.json (one OBJECT):
//   { "template": "Door", "name": "DoorLeft", "position": […],
//     "components": [ { "type": "Door", "_doorDirection": "Left" } ],   // merged by type
//     "children": [ { "name": "Arrow", "active": false } ] }            // merged by name
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"

namespace moffles {

class Engine;
class GameObject;

class SceneDraft {
 public:
  ~SceneDraft();  // deletes what was never installed, with no lifecycle calls
  std::vector<GameObject*> roots;    // in file order
  std::vector<GameObject*> objects;  // every object, parents before children
};

class SceneLoader {
 public:
  // content/scenes/NAME.json below the engine's content root. Throws ContentError.
  static std::unique_ptr<SceneDraft> LoadScene(Engine& engine, const std::string& name);
  // A scene from parsed JSON; `file` names it in errors.
  static std::unique_ptr<SceneDraft> LoadJson(Engine& engine, const Json& scene,
                                              const std::string& file);
  // One object from content/scenes/templates/NAME.json, with optional overrides.
  static std::unique_ptr<SceneDraft> LoadTemplate(Engine& engine, const std::string& name,
                                                  const Json& overrides = Json::object());
};

}  // namespace moffles
