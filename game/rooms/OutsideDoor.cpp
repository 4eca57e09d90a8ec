#include "game/rooms/OutsideDoor.h"

#include "game/core/GameController.h"
#include "game/rooms/DoorGuard.h"
#include "game/rooms/RoomTransition.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void OutsideDoor::Describe(TypeInfo<OutsideDoor>& t) { t.Field("_onTheDoor", &OutsideDoor::_onTheDoor); }
MOFFLES_COMPONENT(OutsideDoor);

void OutsideDoor::Awake() {
  _animator = gameObject()->GetComponentInChildren<Animator>(true);
  _collider = GetComponent<BoxCollider2D>();
}

void OutsideDoor::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &OutsideDoor::EnableCollider);
  // The front door is one of the hall's doors: a finger on a side door keeps it shut, and a
  // finger on it keeps the others shut.
  DoorGuard::Register(_collider.Get());
}

void OutsideDoor::SetOpen(bool open) {
  if (Animator* a = _animator.Get()) a->SetBool("Open", open);
  for (const Ref<SpriteRenderer>& r : _onTheDoor)
    if (SpriteRenderer* s = r.Get()) s->SetShown(!open);
}

void OutsideDoor::OnPointerDown(PointerEventData&) {
  GameController* gc = GameController::Instance();
  RoomTransition* passage = RoomTransition::Instance();
  // The child is on the way elsewhere already.
  if (gc && (gc->IsRoomChangePending() || (passage && passage->IsPlaying()))) return;
  SetOpen(true);
  if (gc) gc->ForeseeRoom(RoomName::Intro);
}

void OutsideDoor::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  GameController* gcNow = GameController::Instance();
  RoomTransition* passage = RoomTransition::Instance();
  if (gcNow && (!gcNow->canClickOnDoors || gcNow->IsRoomChangePending() || (passage && passage->IsPlaying()))) {
    SetOpen(false);
    return;
  }
  // The door stays open a moment on the garden outside, then the view fades out into it.
  if (GameController* gc = GameController::Instance()) {
    gc->ChangeRoomThroughDoor(RoomName::Intro, {0, 0}, kGardenSeconds);
    if (gc->IsRoomChangePending()) return;
  }
  SetOpen(false);
}

void OutsideDoor::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable && !DoorGuard::IsHeldOff(c));
}

}  // namespace moffles
