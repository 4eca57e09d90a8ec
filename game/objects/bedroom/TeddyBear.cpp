/*
 * Switches the bear between lying free and sitting in a toy. SetTeddyBearInToy hides its sprite
 * and lends it the toy's collider shape; a drag that is really under way undoes each of those
 * steps and tells the toy. Awake has to run first, since it stores the shape that is put back.
 */
#include "game/objects/bedroom/TeddyBear.h"

#include "game/interaction/ColliderSwitch.h"
#include "game/interaction/MovableObject.h"
#include "game/objects/bedroom/BedroomToy.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void TeddyBear::Describe(TypeInfo<TeddyBear>&) {}
MOFFLES_COMPONENT(TeddyBear);

void TeddyBear::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisMovableObject = GetComponent<MovableObject>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisColliderSwitch = gameObject()->GetComponentInChildren<ColliderSwitch>();
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    _normalColliderOffset = c->offset;
    _normalColliderSize = c->size;
  }
}

void TeddyBear::SetTeddyBearInToy(BedroomToy* toy, Vec2 colliderOffset, Vec2 colliderSize) {
  _lastPlacedInBedroomToy = toy;
  _isPlacedInToy = true;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->SetShown(false);
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    c->offset = colliderOffset;
    c->size = colliderSize;
    c->SetEnabled(true);
  }
  // Stays set for as long as the bear sits in the toy; OnBeginDrag clears it.
  if (MovableObject* m = _thisMovableObject.Get()) m->shouldIgnoreDeselect = true;
  if (ColliderSwitch* s = _thisColliderSwitch.Get()) s->AllowColliderToBeEnable(false);
}

// Runs after the movable object's own drag begin (it comes later on the object).
void TeddyBear::OnBeginDrag(PointerEventData&) {
  if (!_isPlacedInToy) return;
  MovableObject* m = _thisMovableObject.Get();
  // Leaving here keeps the bear seated, with its sprite hidden and the toy not told. A bear
  // without a movable object goes on and is taken out.
  if (m && !m->IsBeingDragged()) return;  // the drag was refused
  // Cleared before the toy is told, so IsPlacedInToy already answers false during that call.
  _isPlacedInToy = false;
  if (BedroomToy* toy = _lastPlacedInBedroomToy.Get()) toy->TookTeaddyBearOutOfToy();
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    c->offset = _normalColliderOffset;
    c->size = _normalColliderSize;
  }
  if (ColliderSwitch* s = _thisColliderSwitch.Get()) s->AllowColliderToBeEnable(true);
  if (m) m->shouldIgnoreDeselect = false;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->SetShown(true);
}

}  // namespace moffles
