/*
 * Turns the finger's press, drag and release on one hole into calls on the Phone above it. A press
 * claims the dial, a drag passes the finger's position with the hole's own angles, and the end of
 * the drag sends the disk home. The trigger callbacks keep _isInsideReleaseZone, which decides at
 * release whether the digit counts.
 */
#include "game/objects/living_room/DialButton.h"

#include <cmath>

#include "game/core/GameController.h"
#include "game/objects/living_room/Phone.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void DialButton::Describe(TypeInfo<DialButton>& t) {
  t.Field("_thisButtonValue", &DialButton::_thisButtonValue);
  t.Field("_stopAngel", &DialButton::_stopAngel);
}
MOFFLES_COMPONENT(DialButton);

void DialButton::Awake() {
  _thisPhone = gameObject()->GetComponentInParent<Phone>();
  _thisDraggingMarker = GetComponent<SpriteRenderer>();
  _thisCircleCollider2D = GetComponent<CircleCollider2D>();
  Vec3 p = transform().localPosition();
  // The hole's resting angle about its parent's origin, in degrees counter-clockwise from the
  // right: a hole at (0, 1) has 90. The Phone subtracts it from the finger's angle to get the turn
  // of the disk.
  _buttonAngel = std::atan2(p.y, p.x) * 180.0f / 3.1415927f;
}

void DialButton::Start() {
  if (Phone* phone = _thisPhone.Get()) phone->pressedButtonEvent.Add(this, &DialButton::UpdateColliderOnButtons);
  if (SpriteRenderer* m = _thisDraggingMarker.Get()) m->SetShown(false);
}

void DialButton::UpdateColliderOnButtons(bool isPressing, int buttonValue) {
  // During a press only the hole with the matching value stays live. The Phone sends true with -1
  // during a call, which matches no digit and so holds them all off.
  if (CircleCollider2D* c = _thisCircleCollider2D.Get()) c->SetEnabled(!isPressing || buttonValue == _thisButtonValue);
}

void DialButton::OnPointerDown(PointerEventData&) {
  _isPressed = true;
  if (SpriteRenderer* m = _thisDraggingMarker.Get()) m->SetShown(true);
  if (Phone* phone = _thisPhone.Get()) phone->TriggerColliderEvent(true, _thisButtonValue);
}

void DialButton::OnDrag(PointerEventData& data) {
  Phone* phone = _thisPhone.Get();
  GameController* gc = GameController::Instance();
  if (!phone || !gc || !_isPressed) return;
  _draggingPosition = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  _draggingPosition.z = 0;
  phone->DragDialDiskToRotate(_draggingPosition, _buttonAngel, _stopAngel);
}

void DialButton::OnPointerUp(PointerEventData&) {
  if (!_isPressed) return;
  _isPressed = false;
  if (SpriteRenderer* m = _thisDraggingMarker.Get()) m->SetShown(false);
  Phone* phone = _thisPhone.Get();
  if (!phone) return;
  // The holes are freed before dialling, because the fourth digit makes the Phone hold them all
  // off for the call, and freeing them afterwards would undo that.
  phone->TriggerColliderEvent(false, _thisButtonValue);
  if (_isInsideReleaseZone) {
    // Cleared before dialling, so one visit to the zone gives at most one digit.
    _isInsideReleaseZone = false;
    phone->DialNumber(_thisButtonValue);
  }
}

void DialButton::OnEndDrag(PointerEventData&) {
  if (Phone* phone = _thisPhone.Get()) phone->SetToTurnBack();
}

void DialButton::OnTriggerEnter2D(Collider2D&) {
  // Set for whichever collider is entered: the other one is not checked, so the layout of the
  // scene decides what counts as the zone.
  _isInsideReleaseZone = true;
  // The other holes pass the stop as the dial runs home: only the one under the finger knocks.
  if (_isPressed)
    if (Phone* phone = _thisPhone.Get()) phone->ReachedEndOfDialDisk();
}

void DialButton::OnTriggerExit2D(Collider2D&) { _isInsideReleaseZone = false; }

}  // namespace moffles
