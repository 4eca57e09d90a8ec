/*
 * Handles the pitcher's half of pouring. A drag enables the stream's collider; the pouring zone
 * recognises it through IsPouringCollider and calls TurnPitcher on contact and ResetPitcher when
 * contact ends. The zone is remembered, so letting go can stop its sound too. Tilt flag, picture
 * angle and visible stream change together in those two calls.
 */
#include "game/objects/kitchen/Pitcher.h"

#include "game/interaction/MovableObject.h"
#include "game/objects/kitchen/PourLiquid.h"
#include "platform/BoxCollider2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Pitcher::Describe(TypeInfo<Pitcher>& t) {
  t.Field("_pourLiquidRenderer", &Pitcher::_pourLiquidRenderer);
  t.Field("_newSpriteRenderer", &Pitcher::_newSpriteRenderer);
  t.Field("_colorOfContent", &Pitcher::_colorOfContent);
  t.Field("_pourLiquidCollider", &Pitcher::_pourLiquidCollider);
  t.Field("_contentRenderer", &Pitcher::_contentRenderer);
}
MOFFLES_COMPONENT(Pitcher);

void Pitcher::Awake() {
  _thisMovableObject = GetComponent<MovableObject>();
  if (SpriteRenderer* r = _pourLiquidRenderer.Get()) {
    r->SetShown(false);
    // The stream and the juice in the glass take one colour, the same one the zone reads for the
    // cup.
    r->color = _colorOfContent;
  }
  if (SpriteRenderer* r = _contentRenderer.Get()) r->color = _colorOfContent;
  // Off until a drag begins, so a pitcher merely standing under a zone does not pour.
  if (BoxCollider2D* c = _pourLiquidCollider.Get()) c->SetEnabled(false);
}

void Pitcher::Start() {
  if (MovableObject* m = _thisMovableObject.Get()) {
    m->beganDragEvent.Add(this, &Pitcher::BeganDrag);
    m->endedDragEvent.Add(this, &Pitcher::EndedDrag);
    m->lostDragEvent.Add(this, &Pitcher::EndedDrag);
  }
}

bool Pitcher::IsPouringCollider(const Collider2D* c) const {
  // Compares identity, not type: another collider on the same pitcher gives false, and so does
  // null.
  return c && c == static_cast<const Collider2D*>(_pourLiquidCollider.Get());
}

void Pitcher::TurnPitcher(PourLiquid* zone) {
  _currentPourLiquid = zone;
  _isTilted = true;
  // The picture turns about its own pivot, the stream's collider stays where it was, so the
  // pouring doesn't move the contact it was started by.
  if (SpriteRenderer* r = _newSpriteRenderer.Get())
    r->transform().SetLocalEulerAngles({0, 0, kPouringAngle});
  if (SpriteRenderer* r = _pourLiquidRenderer.Get()) r->SetShown(true);
}

// Puts the angle back to zero and hides the stream but keeps the remembered zone, which EndedDrag
// still needs after calling this.
void Pitcher::ResetPitcher() {
  _isTilted = false;
  if (SpriteRenderer* r = _newSpriteRenderer.Get()) r->transform().SetLocalEulerAngles({0, 0, 0});
  if (SpriteRenderer* r = _pourLiquidRenderer.Get()) r->SetShown(false);
}

void Pitcher::BeganDrag() {
  if (BoxCollider2D* c = _pourLiquidCollider.Get()) c->SetEnabled(true);
}

void Pitcher::EndedDrag() {
  ResetPitcher();
  // Silences the zone directly instead of counting on an exit call once the collider goes off.
  if (PourLiquid* zone = _currentPourLiquid.Get()) zone->PlaySound(false);
  if (BoxCollider2D* c = _pourLiquidCollider.Get()) c->SetEnabled(false);
}

}  // namespace moffles
