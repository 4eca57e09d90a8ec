/*
 * Registers the landing zone's scene fields and lets the controller's collider event switch its
 * trigger. Awake keeps the collider that EnableCollider later sets; Start subscribes to the event.
 */
#include "game/interaction/SetLayerOnCollision.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"

namespace moffles {

void SetLayerOnCollision::Describe(TypeInfo<SetLayerOnCollision>& t) {
  t.Field("_thisTriggerBelongsToLayer", &SetLayerOnCollision::_thisTriggerBelongsToLayer);
  t.Field("_useMoffleCollision", &SetLayerOnCollision::_useMoffleCollision);
  t.Field("_thisTypeOfMoffleCollision", &SetLayerOnCollision::_thisTypeOfMoffleCollision);
}
MOFFLES_COMPONENT(SetLayerOnCollision);

void SetLayerOnCollision::Awake() { _collider = GetComponent<Collider2D>(); }

// With no controller nothing is subscribed, and the collider keeps its own state.
void SetLayerOnCollision::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &SetLayerOnCollision::EnableCollider);
}

void SetLayerOnCollision::EnableCollider(bool enable) {
  if (Collider2D* c = _collider.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
