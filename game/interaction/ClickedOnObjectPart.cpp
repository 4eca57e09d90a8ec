#include "game/interaction/ClickedOnObjectPart.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"

namespace moffles {

MOFFLES_COMPONENT(ClickedOnObjectPart);

void ClickedOnObjectPart::Awake() {
  _collider = GetComponent<BoxCollider2D>();
}

void ClickedOnObjectPart::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &ClickedOnObjectPart::EnableCollider);
}

void ClickedOnObjectPart::EnableCollider(bool enable) {
  if (_shouldIgnoreColliderCallback) return;
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

// The listeners decide for themselves what a tap that ended a drag means.
void ClickedOnObjectPart::OnPointerClick(PointerEventData&) {
  clickedEvent();
}

}  // namespace moffles
