// The base of every behaviour. The engine calls the lifecycle in a fixed order (see Engine.h):
// Awake once when the object first becomes active, OnEnable/OnDisable on every change of
// "active and enabled", Start once before the first Update, OnDestroy last.
#pragma once

#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "platform/Object.h"
#include "platform/Routine.h"

namespace moffles {

class GameObject;
class Transform;
class Collider2D;
class SpriteRenderer;
struct Sprite;
struct TypeDesc;
struct Vec2;

class Component : public Object {
 public:
  Component() = default;
  ~Component() override;

  GameObject* gameObject() const { return _gameObject; }
  Transform& transform() const;
  const std::string& name() const;

  bool enabled() const { return _enabled; }
  void SetEnabled(bool e);
  bool isActiveAndEnabled() const;

  template <class T>
  T* GetComponent() const;
  template <class T>
  T* GetComponentInChildren(bool includeInactive = false) const;
  template <class T>
  T* GetComponentInParent() const;

  // The picture this component gives its object's sprite renderer when its scene starts, if it
  // chooses one there; null if it does not. A renderer making a coming scene's pictures ahead of
  // time asks, since a scene not yet started still shows what its file says.
  virtual const Sprite* SpriteOnArrival() const { return nullptr; }
  // An object this component hides when its scene starts (a close-up waiting to be opened), if
  // any: the same renderer leaves its pictures for when it is shown.
  virtual const GameObject* HiddenOnArrival() const { return nullptr; }
  // Pictures it gives sprite renderers of other objects (its children) when its scene starts,
  // added to `given`.
  using GivenSprites = std::vector<std::pair<const SpriteRenderer*, const Sprite*>>;
  virtual void SpritesGivenOnArrival(GivenSprites& /*given*/) const {}
  // The tiling this component gives the textured surface of its object or of a child when its
  // scene starts, if it sets one there (a window scrolling its weather); false if it does not.
  virtual bool TilingOnArrival(Vec2& /*tiling*/) const { return false; }

  // Lifecycle.
  virtual void Awake() {}
  virtual void OnEnable() {}
  virtual void Start() {}
  virtual void Update() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}

  // Trigger contacts, for components of the collider's object and of its body's object.
  virtual void OnTriggerEnter2D(Collider2D& /*other*/) {}
  virtual void OnTriggerStay2D(Collider2D& /*other*/) {}
  virtual void OnTriggerExit2D(Collider2D& /*other*/) {}

  // Timed routines, owned by this component. They stop when it is destroyed or its object is
  // deactivated.
  RoutineId StartCoroutine(Routine routine);
  void StopCoroutine(RoutineId id);
  void StopAllCoroutines();

  // Delayed calls of a registered operation by name.
  void Invoke(std::string_view method, float delaySeconds);
  void CancelInvoke(std::string_view method);
  void CancelInvoke();
  bool IsInvoking(std::string_view method) const;

  // Calls a registered operation of this component by name; false when it has none of that name.
  bool CallMethod(std::string_view method);
  bool CallMethod(std::string_view method, const std::string& argument);
  bool CallMethod(std::string_view method, const struct MethodArg& argument);

  const TypeDesc* typeDesc() const;

 private:
  friend class Engine;
  friend class GameObject;

  GameObject* _gameObject = nullptr;
  bool _enabled = true;
  bool _awoken = false;
  bool _enableCalled = false;  // OnEnable delivered, OnDisable not yet
  bool _started = false;
  bool _destroyRequested = false;
  size_t _engineIndex = 0;
};

}  // namespace moffles

#include "platform/GameObject.h"

namespace moffles {

template <class T>
T* Component::GetComponent() const {
  return _gameObject->GetComponent<T>();
}
template <class T>
T* Component::GetComponentInChildren(bool includeInactive) const {
  return _gameObject->GetComponentInChildren<T>(includeInactive);
}
template <class T>
T* Component::GetComponentInParent() const {
  return _gameObject->GetComponentInParent<T>();
}

}  // namespace moffles
