// Pointer events as components see them: the data of one pointer's gesture and the handler
// interfaces a component implements to receive its parts. The pointer system (Input.h) finds the
// handler of an event by walking from the object under the pointer up its ancestors; the first
// object with an active, enabled component implementing the interface receives it, on every such
// component in component order.
//
// Every object a gesture remembers is a weak handle: a target destroyed or switched off halfway
// through a gesture is skipped, never dereferenced.
#pragma once

#include "platform/GameObject.h"
#include "platform/Math.h"
#include "platform/Object.h"

namespace moffles {

struct PointerEventData {
  int pointerId = 0;   // finger id 0..N, or PointerSystem::kMousePointer
  Vec2 position;       // screen pixels, origin top left, y down
  Vec2 pressPosition;  // where the press began
  Vec2 delta;          // movement of the last step, screen pixels
  Vec2 worldPosition;  // the world point under `position` (main camera)
  Vec2 pressWorldPosition;
  bool dragging = false;  // the press turned into a drag
  bool eligibleForClick = false;

  Ref<GameObject> pointerEnter;       // hovered: the object under the pointer
  Ref<GameObject> pointerPress;       // receives pointer up
  Ref<GameObject> pointerClick;       // the click handler found at the press
  Ref<GameObject> pointerDrag;        // the dragged object
  Ref<GameObject> rawPointerPress;    // the object hit at the press, handler or not
  Ref<GameObject> pointerCurrentHit;  // the object hit at the latest step
};

class IPointerDownHandler {
 public:
  virtual ~IPointerDownHandler() = default;
  virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
 public:
  virtual ~IPointerUpHandler() = default;
  virtual void OnPointerUp(PointerEventData& data) = 0;
};

class IPointerClickHandler {
 public:
  virtual ~IPointerClickHandler() = default;
  virtual void OnPointerClick(PointerEventData& data) = 0;
};

class IBeginDragHandler {
 public:
  virtual ~IBeginDragHandler() = default;
  virtual void OnBeginDrag(PointerEventData& data) = 0;
};

class IDragHandler {
 public:
  virtual ~IDragHandler() = default;
  virtual void OnDrag(PointerEventData& data) = 0;
};

class IEndDragHandler {
 public:
  virtual ~IEndDragHandler() = default;
  virtual void OnEndDrag(PointerEventData& data) = 0;
};

class IDropHandler {
 public:
  virtual ~IDropHandler() = default;
  virtual void OnDrop(PointerEventData& data) = 0;
};

class IPointerEnterHandler {
 public:
  virtual ~IPointerEnterHandler() = default;
  virtual void OnPointerEnter(PointerEventData& data) = 0;
};

class IPointerExitHandler {
 public:
  virtual ~IPointerExitHandler() = default;
  virtual void OnPointerExit(PointerEventData& data) = 0;
};

// Sending events by hand, the way the pointer system does.
struct ExecuteEvents {
  // A live, active object that is not waiting to be destroyed.
  static bool Usable(const GameObject* go) {
    return go && go->activeInHierarchy() && !go->destroyed();
  }

  // True when the object has an active, enabled component implementing I.
  template <class I>
  static bool CanHandle(const GameObject* go) {
    if (!Usable(go)) return false;
    for (auto& c : go->components())
      if (dynamic_cast<I*>(c.get()) && c->isActiveAndEnabled()) return true;
    return false;
  }

  // The first object from `hit` up its ancestors that handles I; null when none does.
  template <class I>
  static GameObject* GetEventHandler(GameObject* hit) {
    for (GameObject* go = hit; go;) {
      if (CanHandle<I>(go)) return go;
      Transform* p = go->transform().parent();
      go = p ? p->gameObject() : nullptr;
    }
    return nullptr;
  }

  // Calls `fn` on every active, enabled component of the target implementing I, in component
  // order. A handler may destroy or switch off the target; the rest are then skipped. Returns
  // whether any component was called.
  template <class I>
  static bool Execute(GameObject* target, void (I::*fn)(PointerEventData&),
                      PointerEventData& data) {
    if (!Usable(target)) return false;
    Ref<GameObject> guard(target);
    bool any = false;
    const size_t n = target->components().size();
    for (size_t i = 0; i < n; ++i) {
      if (!guard || !Usable(target) || i >= target->components().size()) break;
      Component* c = target->components()[i].get();
      I* h = dynamic_cast<I*>(c);
      if (!h || !c->isActiveAndEnabled()) continue;
      any = true;
      (h->*fn)(data);
    }
    return any;
  }

  // Execute on the first handler from `hit` upwards; returns the object that received it.
  template <class I>
  static GameObject* ExecuteHierarchy(GameObject* hit, void (I::*fn)(PointerEventData&),
                                      PointerEventData& data) {
    GameObject* target = GetEventHandler<I>(hit);
    if (target) Execute<I>(target, fn, data);
    return target;
  }
};

}  // namespace moffles
