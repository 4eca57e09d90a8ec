/*
 * Passes a press straight on to the subscribers of pressDownEvent, and lets the controller's
 * collider event switch the pressable area.
 */
#include "game/interaction/PressedDownOnObject.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"

namespace moffles {

MOFFLES_COMPONENT(PressedDownOnObject);

void PressedDownOnObject::Awake() {
  _collider = GetComponent<BoxCollider2D>();
}

void PressedDownOnObject::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &PressedDownOnObject::EnableCollider);
}

void PressedDownOnObject::EnableCollider(bool enable) {
  // With this flag set the collider keeps its state, even when EnableCollider is called directly.
  if (_shouldIgnoreColliderCallback) return;
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void PressedDownOnObject::OnPointerDown(PointerEventData&) {
  pressDownEvent();
}

}  // namespace moffles
