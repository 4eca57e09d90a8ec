// One tappable part of a bigger object (an oven button, a window pane): a click on it raises
// clickedEvent, so the object's main component can listen to each of its parts.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;

class ClickedOnObjectPart : public Component, public IPointerClickHandler {
 public:
  using Clicked = Event<>;

  Clicked clickedEvent;

  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<ClickedOnObjectPart>& t) {
    t.Field("_shouldIgnoreColliderCallback", &ClickedOnObjectPart::_shouldIgnoreColliderCallback);
  }

 private:
  Ref<BoxCollider2D> _collider;
  // Keeps the collider as it is when all object colliders are switched (tappable in a close-up).
  bool _shouldIgnoreColliderCallback = false;
};

}  // namespace moffles
