/*
 * Joins two conditions for one box collider: the controller's object collider event and a
 * permission set through AllowColliderToBeEnable.
 */
#include "game/interaction/ColliderSwitch.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"

namespace moffles {

MOFFLES_COMPONENT(ColliderSwitch);

void ColliderSwitch::Awake() { _collider = GetComponent<BoxCollider2D>(); }

void ColliderSwitch::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &ColliderSwitch::EnableCollider);
  _isAllowedToBeEnabled = true;
}

void ColliderSwitch::EnableCollider(bool enable) {
  // Without the permission, an enable from the event leaves the collider off; a disable takes
  // effect either way.
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable && _isAllowedToBeEnabled);
}

void ColliderSwitch::AllowColliderToBeEnable(bool canBeEnabled) {
  _isAllowedToBeEnabled = canBeEnabled;
  EnableCollider(canBeEnabled);
}

}  // namespace moffles
