/*
 * Lifts and drops a door flap in answer to a hovering object, a drop and a tap. All three end in
 * SetFlap, which keeps picture, sound and _isOpen in step. A tap runs a timed routine whose id is
 * kept in _flip; hover and drop stop that routine first, so the latest event decides how the flap
 * stands.
 */
#include "game/objects/entrance/MailSlot.h"

#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void MailSlot::Describe(TypeInfo<MailSlot>& t) {
  t.Field("_openMailSlot", &MailSlot::_openMailSlot);
  t.Field("_closedMailSlot", &MailSlot::_closedMailSlot);
  t.Field("_openMailSlotSound", &MailSlot::_openMailSlotSound);
  t.Field("_closeMailSlotSound", &MailSlot::_closeMailSlotSound);
}
MOFFLES_COMPONENT(MailSlot);

void MailSlot::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisAudioSource = GetComponent<AudioSource>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _closedMailSlot;
  _isOpen = false;
}

void MailSlot::Start() {
  if (ReceiveHoverEffect* h = GetComponent<ReceiveHoverEffect>()) h->hoverObjectEvent.Add(this, &MailSlot::HoverObject);
  if (ReceiveDropEffect* d = GetComponent<ReceiveDropEffect>()) d->dropObjectEvent.Add(this, &MailSlot::DropObject);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &MailSlot::EnableCollider);
    // The event only reports later changes, so a slot that starts while colliders are switched off
    // has to take over that state here.
    if (!gc->ObjectCollidersEnabled()) EnableCollider(false);
  }
}

void MailSlot::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void MailSlot::SetFlap(bool open) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = open ? _openMailSlot : _closedMailSlot;
  if (AudioSource* a = _thisAudioSource.Get())
    if (const AudioClip* clip = open ? _openMailSlotSound : _closeMailSlotSound) a->PlayOneShot(clip);
  _isOpen = open;
}

void MailSlot::HoverObject(GameObject*, bool isOver) {
  // A tap's routine that is still waiting would shut the flap under an object that has just come
  // over it, so it is stopped before the new state is set.
  if (_flip != 0) {
    StopCoroutine(_flip);
    _flip = 0;
  }
  SetFlap(isOver);
}

void MailSlot::DropObject(GameObject*) {
  if (_flip != 0) {
    StopCoroutine(_flip);
    _flip = 0;
  }
  SetFlap(false);
}

void MailSlot::OnPointerClick(PointerEventData& data) {
  // An open flap ignores taps, so a second tap within the 0.35 seconds cannot start a second
  // routine and overwrite _flip.
  if (data.dragging || _isOpen) return;
  _flip = StartCoroutine(FlipOnce());
}

Routine MailSlot::FlipOnce() {
  SetFlap(true);
  co_await WaitForSeconds{0.35f};
  SetFlap(false);
  _flip = 0;
}

}  // namespace moffles
