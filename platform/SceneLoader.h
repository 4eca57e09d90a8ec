// Scenes and templates from JSON. A load builds a draft: every object with its components and
// fields set, references resolved, nothing live yet. Only a complete draft is installed, so a
// content error leaves nothing half-loaded.
//
// A scene file, content/scenes/NAME.json:
//   { "objects": [ OBJECT, … ] }
// OBJECT:
//   { "name": "Door", "tag": "Room", "active": true,
//     "position": [x, y] or [x, y, z],
//     "rotation": degrees, [z] or [x, y, z] (Euler degrees),
//     "scale": [x, y] or [x, y, z],
//     "components": [ { "type": "BoxCollider2D", "enabled": false, "size": [1, 2], … }, … ],
//     "children": [ OBJECT, … ] }
// Only "name" is required; any other key is a content error. A component's keys besides "type"
// and "enabled" are the fields its type registered.
//
// An instance of a template from content/scenes/templates/NAME.json (one OBJECT, which may itself
// be an instance of another template):
//   { "template": "Door", "name": "DoorLeft", "position": […],
//     "components": [ { "type": "Door", "_doorDirection": "Left" } ],
//     "children": [ { "name": "Arrow", "active": false } ] }
// The instance's keys are merged into the template's: plain keys replace; the n-th component of a
// type merges (key by key) into the template's n-th component of that type, extra ones are added;
// children merge by name (the n-th of a name into the n-th of that name), others are added.
//
// References are object paths, resolved once every object of the draft exists:
//   "Hall/DoorLeft/Knob"   absolute: the draft's roots first, then the live roots. A scene load
//                          looks only at persistent roots, since the rest of the live scene is
//                          about to go; a template instance looks at every live root.
//   ".", "./Knob", "../DoorRight", "../../Hall"   relative to the object holding the field.
//
// Scene and template names are plain names: letters, digits, "_" and "-", and for templates "/"
// between sub-folder names. Anything else (such as "..") is a content error, so no text from a
// scene or a caller can point the loader at a file outside the content folders.
#pragma once

#include <memory>
#include <string>
#include <vector>

#include "platform/TypeRegistry.h"

namespace moffles {

class Engine;
class GameObject;
class Transform;

class SceneDraft {
 public:
  ~SceneDraft();                     // deletes what was never installed, with no lifecycle calls
  std::vector<GameObject*> roots;    // in file order
  std::vector<GameObject*> objects;  // every object, parents before children, in file order
};

class SceneLoader {
 public:
  // content/scenes/NAME.json below the engine's content root. Throws ContentError.
  static std::unique_ptr<SceneDraft> LoadScene(Engine& engine, const std::string& name);
  // A scene from parsed JSON; `file` names it in errors.
  static std::unique_ptr<SceneDraft> LoadJson(Engine& engine, const Json& scene,
                                              const std::string& file);
  // One object from content/scenes/templates/NAME.json, with optional overrides (an OBJECT
  // without "template"). `installParent` is where the draft will go: "../…" paths from its root
  // climb into it.
  static std::unique_ptr<SceneDraft> LoadTemplate(Engine& engine, const std::string& name,
                                                  const Json& overrides = Json::object(),
                                                  Transform* installParent = nullptr);

  // Letters, digits, "_" and "-"; with `folders`, also "/" between non-empty parts.
  static bool IsPlainName(std::string_view name, bool folders);
};

// Loads a template and puts it live into the loaded scene under `parent` (a root when null): its
// components get Awake/OnEnable at once and Start before their first Update. Throws ContentError,
// leaving nothing behind.
GameObject* Instantiate(Engine& engine, const std::string& templateName,
                        Transform* parent = nullptr, const Json& overrides = Json::object());

}  // namespace moffles
