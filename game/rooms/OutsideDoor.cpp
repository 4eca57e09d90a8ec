#include "game/rooms/OutsideDoor.h"

#include "game/core/GameController.h"
#include "game/rooms/DoorGuard.h"
#include "game/rooms/RoomTransition.h"
#include "platform/Animator.h"
#include "platform/Physics2D.h"

namespace moffles {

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

void OutsideDoor::OnPointerDown(PointerEventData&) {
  if (Animator* a = _animator.Get()) a->SetBool("Open", true);
  if (GameController* gc = GameController::Instance()) gc->ForeseeRoom(RoomName::Intro);
}

void OutsideDoor::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  GameController* gcNow = GameController::Instance();
  RoomTransition* passage = RoomTransition::Instance();
  if (gcNow && (!gcNow->canClickOnDoors || gcNow->IsRoomChangePending() || (passage && passage->IsPlaying()))) {
    if (Animator* a = _animator.Get()) a->SetBool("Open", false);
    return;
  }
  // The door stays open a moment on the garden outside, then the view fades out into it.
  if (GameController* gc = GameController::Instance()) {
    gc->ChangeRoomThroughDoor(RoomName::Intro, {0, 0}, kGardenSeconds);
    if (gc->IsRoomChangePending()) return;
  }
  if (Animator* a = _animator.Get()) a->SetBool("Open", false);
}

void OutsideDoor::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable && !DoorGuard::IsHeldOff(c));
}

}  // namespace moffles
