// One pressable part of a bigger object (a roller blind's cord, the bathtub plug): a press on it
// raises pressDownEvent, without waiting for the finger to lift.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;

class PressedDownOnObject : public Component, public IPointerDownHandler {
 public:
  using PressedDown = Event<>;

  PressedDown pressDownEvent;

  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  static void Describe(TypeInfo<PressedDownOnObject>& t) {
    t.Field("_shouldIgnoreColliderCallback", &PressedDownOnObject::_shouldIgnoreColliderCallback);
  }

 private:
  Ref<BoxCollider2D> _collider;
  bool _shouldIgnoreColliderCallback = false;
};

}  // namespace moffles
