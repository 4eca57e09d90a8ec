/*
 * Lets one Moffle at a time wash its hands at the basin. Start ties the hover and drop events to
 * the two methods that preview the pose and place the Moffle. A single flag marks the basin as
 * taken, from a successful drop until RemoveMoffleFromObject clears it.
 */
#include "game/characters/Washbasin.h"

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "platform/Physics2D.h"

namespace moffles {

void Washbasin::Describe(TypeInfo<Washbasin>& t) {
  t.Field("_offsetPosition", &Washbasin::_offsetPosition);
}
MOFFLES_COMPONENT(Washbasin);

void Washbasin::Awake() {
  _haveMoffleWashingHands = false;
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
}

void Washbasin::Start() {
  // Either effect may be absent; the basin then just doesn't answer to hovering or to drops.
  if (ReceiveHoverEffect* h = GetComponent<ReceiveHoverEffect>())
    h->moffleHoverEvent.Add(this, &Washbasin::ShowMoffleWashingHands);
  if (ReceiveDropEffect* d = GetComponent<ReceiveDropEffect>())
    d->moffleDropEvent.Add(this, &Washbasin::PlaceMoffleAtWashbasin);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &Washbasin::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void Washbasin::ShowMoffleWashingHands(Moffle* moffle, bool isOver) {
  if (!moffle) return;
  // A taken basin gives no preview, just as if the Moffle had moved away, since a drop would be
  // turned down too.
  if (!isOver || _haveMoffleWashingHands)
    moffle->ShowMoffleNotOverObject();
  else
    moffle->ShowMoffleWashingHands();
}

void Washbasin::PlaceMoffleAtWashbasin(Moffle* moffle) {
  // A Moffle still placed elsewhere (bouncing on a bed) can't be at two places at once.
  if (!moffle || _haveMoffleWashingHands || moffle->IsCurrentlyPlacedOnObject()) return;
  // The basin passes itself along, then puts the Moffle at its own position plus the offset from
  // the scene.
  moffle->PlaceMoffleTooWashHands(this);
  moffle->SetMoffleAtPosition(StandPosition());
  if (GameController* gc = GameController::Instance())
    gc->PlayPlaceMoffleOnInteractibeObjectSound();
  _haveMoffleWashingHands = true;
}

void Washbasin::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
