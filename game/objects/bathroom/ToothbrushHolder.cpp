/*
 * Takes objects dropped on the holder, ignores those without a Toothbrush, and moves a brush to
 * the slot that matches its colour. The brush itself records that it hangs here, while this class
 * works out the position. The holder's collider follows the game controller's switch for object
 * colliders.
 */
#include "game/objects/bathroom/ToothbrushHolder.h"

#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/bathroom/Toothbrush.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace moffles {

void ToothbrushHolder::Describe(TypeInfo<ToothbrushHolder>& t) {
  t.Field("_redToothbrushOffsetPosition", &ToothbrushHolder::_redToothbrushOffsetPosition);
  t.Field("_greenToothbrushOffsetPosition", &ToothbrushHolder::_greenToothbrushOffsetPosition);
  t.Field("_blueToothbrushOffsetPosition", &ToothbrushHolder::_blueToothbrushOffsetPosition);
  t.Field("_yellowToothbrushOffsetPosition", &ToothbrushHolder::_yellowToothbrushOffsetPosition);
}
MOFFLES_COMPONENT(ToothbrushHolder);

void ToothbrushHolder::Awake() { _thisBoxCollider2D = GetComponent<BoxCollider2D>(); }

void ToothbrushHolder::Start() {
  if (ReceiveDropEffect* d = GetComponent<ReceiveDropEffect>()) d->dropObjectEvent.Add(this, &ToothbrushHolder::PlaceToothbrush);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &ToothbrushHolder::EnableCollider);
    // The event reports only later changes, so the present state is fetched once by hand.
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void ToothbrushHolder::PlaceToothbrush(GameObject* object) {
  Toothbrush* brush = object ? object->GetComponent<Toothbrush>() : nullptr;
  if (!brush) return;
  // The brush is marked as hanging before it is moved, and its own DragEnded returns early once
  // that mark is set.
  brush->PlaceToothbrushOnHolder();
  if (GameController* gc = GameController::Instance()) gc->PlayRandomPlaceObjectSound();
  // A slot is the holder's world position plus an offset: a holder at (2, 1, 0) with a red offset
  // of (0.3, 0.5, 0) puts the red brush at (2.3, 1.5, 0).
  Vec3 at = transform().position();
  switch (brush->ToothbrushColor()) {
    case MoffleColor::Red: at += _redToothbrushOffsetPosition; break;
    case MoffleColor::Green: at += _greenToothbrushOffsetPosition; break;
    case MoffleColor::Blue: at += _blueToothbrushOffsetPosition; break;
    case MoffleColor::Yellow: at += _yellowToothbrushOffsetPosition; break;
    default: return;  // no slot of its colour: it stays where it was dropped
  }
  object->transform().SetPosition(at);
}

void ToothbrushHolder::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
