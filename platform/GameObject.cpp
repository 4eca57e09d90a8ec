/*
 * Flips an object's own active flag, walks up its parents and takes ownership of components,
 * reporting each active change and each new component to the engine, which runs the lifecycle
 * callbacks.
 */
#include "platform/GameObject.h"

#include "platform/Engine.h"

namespace moffles {

GameObject::GameObject(Engine* engine, std::string name) : _engine(engine), _name(std::move(name)) {}

GameObject::~GameObject() = default;

void GameObject::SetActive(bool active) {
  if (_activeSelf == active) return;
  _activeSelf = active;
  _engine->OnActiveChanged(this);
}

int GameObject::scene() const {
  // Only the root's _scene is read, so a child moved under a persistent root answers -1 whatever
  // its own field holds.
  const Transform* t = &_transform;
  while (t->parent()) t = t->parent();
  return t->gameObject()->_scene;
}

std::string GameObject::Path() const {
  std::string path = _name;
  for (const Transform* t = _transform.parent(); t; t = t->parent())
    path = t->gameObject()->name() + "/" + path;
  return path;
}

Component* GameObject::AddComponent(std::unique_ptr<Component> c) {
  // The move below empties c, so the pointer is taken first; _gameObject is set before the engine
  // can run Awake.
  Component* raw = c.get();
  raw->_gameObject = this;
  _components.push_back(std::move(c));
  // Its Awake may destroy it, or this whole object: hand back only what still lives.
  Ref<Component> ref = raw;
  _engine->OnComponentAdded(raw);
  return ref.Get();
}

GameObject* GameObject::Find(std::string_view name) { return Engine::Current().Find(name); }

GameObject* GameObject::FindWithTag(std::string_view tag) {
  return Engine::Current().FindWithTag(tag);
}

void GameObject::UpdateActiveInHierarchy(bool parentActive) {
  _activeInHierarchy = parentActive && _activeSelf;
  for (Transform* c : _transform.children()) c->gameObject()->UpdateActiveInHierarchy(_activeInHierarchy);
}

}  // namespace moffles
