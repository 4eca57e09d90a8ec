// A game object: name, tag, active flag, a transform, its components and its children. Objects are
// owned by the engine; every other holder keeps a Ref. The active flag in the hierarchy is cached
// and kept up to date, so the enable and disable callbacks fire on every change.
#pragma once

#include <memory>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Object.h"
#include "platform/Transform.h"

namespace moffles {

class Component;
class Engine;

class GameObject final : public Object {
 public:
  ~GameObject() override;

  const std::string& name() const { return _name; }
  void SetName(std::string n) { _name = std::move(n); }
  const std::string& tag() const { return _tag; }
  void SetTag(std::string t) { _tag = std::move(t); }
  bool CompareTag(std::string_view t) const { return _tag == t; }

  bool activeSelf() const { return _activeSelf; }
  bool activeInHierarchy() const { return _activeInHierarchy; }
  void SetActive(bool active);

  Transform& transform() { return _transform; }
  const Transform& transform() const { return _transform; }

  // The scene this object belongs to; persistent roots (DontDestroyOnLoad) and their children
  // report kPersistentScene.
  int scene() const;
  static constexpr int kPersistentScene = -1;

  // "Parent/Child/Grandchild" from the root.
  std::string Path() const;

  // The new component, or null when its Awake destroyed it (or its object).
  template <class T>
  T* AddComponent();
  Component* AddComponent(std::unique_ptr<Component> c);

  template <class T>
  T* GetComponent() const;
  template <class T>
  void GetComponents(std::vector<T*>& out) const;
  // Self first, then children depth first; inactive objects only when asked.
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  std::vector<T*> GetComponentsInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  const std::vector<std::unique_ptr<Component>>& components() const { return _components; }
  bool destroyed() const { return _destroyRequested; }

  // Finders over every active object of every loaded scene (persistent ones included).
  static GameObject* Find(std::string_view name);
  static GameObject* FindWithTag(std::string_view tag);

 private:
  friend class Engine;
  friend class Transform;
  friend class Component;
  GameObject(Engine* engine, std::string name);

  void UpdateActiveInHierarchy(bool parentActive);
  template <class T, class F>
  void VisitChildren(bool includeInactive, F&& f) const;

  Engine* _engine;
  std::string _name;
  std::string _tag = "Untagged";
  Transform _transform{this};
  std::vector<std::unique_ptr<Component>> _components;
  int _scene = 0;
  size_t _engineIndex = 0;
  bool _activeSelf = true;
  bool _activeInHierarchy = false;  // becomes true once attached to a live scene
  bool _attached = false;           // part of the running world (not a loader's draft)
  bool _destroyRequested = false;
};

}  // namespace moffles

#include "platform/Component.h"

namespace moffles {

template <class T>
T* GameObject::AddComponent() {
  return static_cast<T*>(AddComponent(std::make_unique<T>()));
}

template <class T>
T* GameObject::GetComponent() const {
  for (auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get())) return t;
  return nullptr;
}

template <class T>
void GameObject::GetComponents(std::vector<T*>& out) const {
  for (auto& c : _components)
    if (auto* t = dynamic_cast<T*>(c.get())) out.push_back(t);
}

template <class T, class F>
void GameObject::VisitChildren(bool includeInactive, F&& f) const {
  if (!includeInactive && !_activeInHierarchy && _attached) return;
  if (!f(this)) return;
  for (Transform* child : _transform.children()) {
    child->gameObject()->VisitChildren<T>(includeInactive, f);
  }
}

template <class T>
T* GameObject::GetComponentInChildren(bool includeInactive) const {
  T* found = nullptr;
  VisitChildren<T>(includeInactive, [&](const GameObject* go) {
    if (found) return false;
    found = go->GetComponent<T>();
    return found == nullptr;
  });
  return found;
}

template <class T>
std::vector<T*> GameObject::GetComponentsInChildren(bool includeInactive) const {
  std::vector<T*> out;
  VisitChildren<T>(includeInactive, [&](const GameObject* go) {
    go->GetComponents<T>(out);
    return true;
  });
  return out;
}

template <class T>
T* GameObject::GetComponentInParent() const {
  for (const Transform* t = &_transform; t; t = t->parent())
    if (T* c = t->gameObject()->GetComponent<T>()) return c;
  return nullptr;
}

}  // namespace moffles
