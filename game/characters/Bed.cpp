/*
 * Keeps three things in step as a bed is taken or freed: the bed's own flag and occupant, the
 * GameController's record for this bed type, and where the quilt lies. Start hooks up the hover,
 * drop, collider and quilt events, then rebuilds the state from the controller. Hover and drop
 * read the controller's flag again before they act. Placing and removing a Moffle both go through
 * UpdateQuilt, while sleep follows the quilt through QuiltMoved.
 */
#include "game/characters/Bed.h"

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "platform/Physics2D.h"

namespace moffles {

// _dosNotContainMofflePosition is not registered here: Start takes it from where the quilt lies.
void Bed::Describe(TypeInfo<Bed>& t) {
  t.Field("_directionForThisBed", &Bed::_directionForThisBed);
  t.Field("_offsetPositionForPlacingMoffle", &Bed::_offsetPositionForPlacingMoffle);
  t.Field("_placeMoffleInThisLayer", &Bed::_placeMoffleInThisLayer);
  t.Field("_offsetPositionForPlacingObjectMoffleCouldHave",
          &Bed::_offsetPositionForPlacingObjectMoffleCouldHave);
  t.Field("_transformOfQuilt", &Bed::_transformOfQuilt);
  t.Field("_containMofflePosition", &Bed::_containMofflePosition);
  t.Field("_thisBedType", &Bed::_thisBedType);
}
MOFFLES_COMPONENT(Bed);

Moffle* Bed::LastMofflePlacedInBed() const {
  return _lastMofflePlacedInBed.Get();
}

void Bed::Awake() {
  _thisCollider2D = GetComponent<Collider2D>();
}

void Bed::Start() {
  if (ReceiveHoverEffect* h = GetComponent<ReceiveHoverEffect>())
    h->moffleHoverEvent.Add(this, &Bed::ShowMoffleLaying);
  if (ReceiveDropEffect* d = GetComponent<ReceiveDropEffect>())
    d->moffleDropEvent.Add(this, &Bed::PlaceMoffleOnBed);
  GameController* gc = GameController::Instance();
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &Bed::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
  if (GameObject* q = _transformOfQuilt.Get()) {
    // Must be read before UpdateQuilt below moves the quilt, or the covering position could be
    // kept as the uncovered one.
    _dosNotContainMofflePosition = q->transform().localPosition();
    if (DragToChangeCurtain* c = q->GetComponent<DragToChangeCurtain>()) {
      // A remembered 0.96 counts as pulled up, 0.90 does not.
      _quiltIsFull = c->RememberedValue() >= 0.95f;
      c->draggedToFullEvent.Add(this, &Bed::QuiltMoved);
    }
  }
  UpdateHaveMoffleInBed();
  Moffle* sleeper = nullptr;
  if (_haveMoffleOnThisBed && gc) {
    sleeper = gc->GetMoffleInBed(_thisBedType);
    _lastMofflePlacedInBed = sleeper;
    // Picking the Moffle up calls RemoveMoffleFromObject on the object it knows; without this, the
    // quilt here would stay over an empty bed.
    if (sleeper) sleeper->UpdateInteractiveObject(this);
  }
  UpdateQuilt(_haveMoffleOnThisBed);
  // Every room load wakes the Moffles' faces; one asleep in this bed closes its eyes again.
  if (sleeper && sleeper->IsSleeping()) sleeper->MakeMoffleSleep(true);
}

void Bed::UpdateHaveMoffleInBed() {
  if (GameController* gc = GameController::Instance())
    _haveMoffleOnThisBed = gc->GetBedTypeContainsMoffle(_thisBedType);
}

// A taken bed gets the same answer as leaving the bed: the normal pose. A Moffle lifted out of
// this bed freed it when its drag began, so it can be shown lying here again.
void Bed::ShowMoffleLaying(Moffle* moffle, bool isOver) {
  if (!moffle) return;
  UpdateHaveMoffleInBed();
  if (!isOver || _haveMoffleOnThisBed)
    moffle->ShowMoffleNotOverObject();
  else
    moffle->ShowMoffleLaying(_directionForThisBed);
}

void Bed::PlaceMoffleOnBed(Moffle* moffle) {
  UpdateHaveMoffleInBed();
  // Nor a Moffle still bouncing on another bed: it lies in one bed at a time.
  if (!moffle || _haveMoffleOnThisBed || moffle->IsCurrentlyPlacedOnObject()) return;
  _lastMofflePlacedInBed = moffle;
  GameController* gc = GameController::Instance();
  if (gc) {
    gc->SetBedTypeToContainMoffle(_thisBedType, true);
    gc->SetMoffleInBed(_thisBedType, moffle);
  }
  // The last argument is where a thing in the Moffle's hand goes: a bed at (2, -1, 0) with offset
  // (0.5, 1, 0) puts it at (2.5, 0, 0). This call sets pose and flags, and keeps the end of the
  // drag from starting a fall; the Moffle itself is moved by the next one.
  moffle->PlaceMoffleOnBed(_directionForThisBed, this,
                           transform().position() + _offsetPositionForPlacingObjectMoffleCouldHave);
  moffle->SetMoffleAtPosition(LayingPosition());
  if (gc) gc->PlayPlaceMoffleOnInteractibeObjectSound();
  if (MoffleAnimationController* a = moffle->AnimationController())
    a->SetSortingLayerForMoffle(_placeMoffleInThisLayer, false);
  UpdateQuilt(true);
  // Laid under a quilt that is already pulled up, it falls asleep at once.
  if (_quiltIsFull) moffle->MakeMoffleSleep(true);
}

// Taking a Moffle in sets only the flag and the quilt, so the caller records the occupant. Freeing
// also clears the occupant and the controller's record.
void Bed::UpdateQuilt(bool haveMoffle) {
  _haveMoffleOnThisBed = haveMoffle;
  if (GameObject* q = _transformOfQuilt.Get())
    q->transform().SetLocalPosition(haveMoffle ? _containMofflePosition
                                               : _dosNotContainMofflePosition);
  if (!haveMoffle) {
    _lastMofflePlacedInBed = nullptr;
    if (GameController* gc = GameController::Instance()) {
      gc->SetBedTypeToContainMoffle(_thisBedType, false);
      gc->SetMoffleInBed(_thisBedType, nullptr);
    }
  }
}

// The state is kept for an empty bed too, because PlaceMoffleOnBed reads it when a Moffle arrives.
void Bed::QuiltMoved(bool isFull) {
  if (isFull == _quiltIsFull) return;
  _quiltIsFull = isFull;
  MakeMoffleSleep(isFull);
}

void Bed::MakeMoffleSleep(bool shouldSleep) {
  if (!_haveMoffleOnThisBed) return;
  if (Moffle* m = _lastMofflePlacedInBed.Get()) m->MakeMoffleSleep(shouldSleep);
}

void Bed::EnableCollider(bool enable) {
  if (Collider2D* c = _thisCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
