/*
 * Shows a hidden piece on press, moves it with the pointer and returns it to its start. Begin,
 * drag and end share _hasBeenMoved, which also decides whether pointer-up or end-drag does the
 * reset. The controller's collider event is remembered, so that a reset restores the collider only
 * as far as allowed.
 */
#include "game/interaction/DragableObject.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void DragableObject::Describe(TypeInfo<DragableObject>& t) {
  t.Field("_soundToPlayOnDrag", &DragableObject::_soundToPlayOnDrag);
}
MOFFLES_COMPONENT(DragableObject);

void DragableObject::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  // Must be stored before the reset below, which moves the piece to this position.
  _startPosition = transform().position();
  ResetDragableObject();
}

void DragableObject::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &DragableObject::EnableCollider);
    // The event reports only later switches, so a piece that starts while the colliders are off
    // takes the current state here.
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void DragableObject::ResetDragableObject() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->SetShown(false);
  transform().SetPosition(_startPosition);
  _hasBeenMoved = false;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(_collidersAllowed);
}

void DragableObject::EnableCollider(bool enable) {
  _collidersAllowed = enable;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void DragableObject::OnPointerDown(PointerEventData&) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->SetShown(true);
  if (_soundToPlayOnDrag)
    if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_soundToPlayOnDrag);
}

void DragableObject::OnPointerUp(PointerEventData&) {
  // A press without a drag is put back here; after a drag OnEndDrag does it.
  if (!_hasBeenMoved) ResetDragableObject();
}

void DragableObject::OnBeginDrag(PointerEventData&) {
  _hasBeenMoved = true;
  // Off, so that the drop reaches what lies beneath the piece.
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(false);
}

void DragableObject::OnDrag(PointerEventData& data) {
  // A reset clears the flag, so a drag call arriving after it cannot pull the hidden piece away
  // from its start.
  if (!_hasBeenMoved) return;
  if (GameController* gc = GameController::Instance())
    transform().SetPosition(gc->ConvertScreenToWorldCoordinate({data.position, 0}));
}

void DragableObject::OnEndDrag(PointerEventData&) { ResetDragableObject(); }

}  // namespace moffles
