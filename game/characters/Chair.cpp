/*
 * Runs a seat on one flag, _haveMoffleOnThisChair, mirrored in the GameController under the seat's
 * ChairType so that it outlives the room. Start loads the flag and reclaims a Moffle already
 * sitting here, hovering refreshes it and picks the pose, and a drop sets it in both places. The
 * Moffle calls RemoveMoffleFromObject when it is lifted, which clears both.
 */
#include "game/characters/Chair.h"

#include "game/characters/Moffle.h"
#include "game/characters/MoffleAnimationController.h"
#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Physics2D.h"

namespace moffles {

void Chair::Describe(TypeInfo<Chair>& t) {
  t.Field("_directionForThisChair", &Chair::_directionForThisChair);
  t.Field("_offsetPosition", &Chair::_offsetPosition);
  t.Field("_placeMoffleInThisLayer", &Chair::_placeMoffleInThisLayer);
  t.Field("_shouldPlaySoundEffectFromMoffle", &Chair::_shouldPlaySoundEffectFromMoffle);
  t.Field("_thisChairType", &Chair::_thisChairType);
}
MOFFLES_COMPONENT(Chair);

// The collider has to be found before Start, whose EnableCollider call would otherwise do nothing.
void Chair::Awake() {
  _thisHoverEffect = GetComponent<ReceiveHoverEffect>();
  _thisDropEffect = GetComponent<ReceiveDropEffect>();
  _thisCollider2D = GetComponent<Collider2D>();
}

void Chair::Start() {
  if (ReceiveHoverEffect* h = _thisHoverEffect.Get())
    h->moffleHoverEvent.Add(this, &Chair::ShowMoffleSitting);
  if (ReceiveDropEffect* d = _thisDropEffect.Get())
    d->moffleDropEvent.Add(this, &Chair::PlaceMoffleOnChair);
  GameController* gc = GameController::Instance();
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &Chair::EnableCollider);
    // The event tells of later switches; this call takes over the state at load, for instance when
    // colliders are off.
    EnableCollider(gc->ObjectCollidersEnabled());
    _haveMoffleOnThisChair = gc->GetChairHaveMoffle(_thisChairType);
  }
  // The Moffle sitting here since an earlier visit still knows the seat of that visit, which is
  // gone: this seat takes it over, so that picking it up frees the seat.
  if (_haveMoffleOnThisChair)
    if (MofflePanelController* panel = MofflePanelController::Instance())
      for (int i = 0; i < kMoffleCount; ++i) {
        // The controller stores only that the seat is taken, not by whom, so the sitter is found
        // by position: 0.03 away from the seat's spot matches, 0.1 does not.
        Moffle* m = panel->GetMoffle(static_cast<MoffleName>(i));
        if (m && m->IsSitting() && !m->LastPlacedOnObject() &&
            (m->transform().position() - SeatPosition()).Length() < 0.05f)
          m->UpdateInteractiveObject(this);
      }
}

Vec3 Chair::SeatPosition() const {
  return transform().position() + _offsetPosition;
}

void Chair::ShowMoffleSitting(Moffle* moffle, bool isOver) {
  if (!moffle) return;
  if (GameController* gc = GameController::Instance())
    _haveMoffleOnThisChair = gc->GetChairHaveMoffle(_thisChairType);
  if (_haveMoffleOnThisChair || !isOver)
    moffle->ShowMoffleNotOverObject();
  else
    moffle->ShowMoffleSitting(_directionForThisChair);
}

void Chair::PlaceMoffleOnChair(Moffle* moffle) {
  // A Moffle that another finger put back into its spot while this one carried it is in the
  // panel, not on the seat.
  if (!moffle || !moffle->IsShown() || _haveMoffleOnThisChair || moffle->IsCurrentlyPlacedOnObject()) return;
  // The pose comes first and the move second: this call marks the Moffle as placed and stops the
  // drag's end from making it fall, but leaves it where the finger let go.
  moffle->PlaceMoffleOnChair(_directionForThisChair, this);
  moffle->SetMoffleAtPosition(SeatPosition());
  MoffleAnimationController* a = moffle->AnimationController();
  if (a) a->SetSortingLayerForMoffle(_placeMoffleInThisLayer, false);
  GameController* gc = GameController::Instance();
  if (gc) gc->PlayPlaceMoffleOnInteractibeObjectSound();
  _haveMoffleOnThisChair = true;
  if (gc) gc->SetChairToHaveMoffle(_thisChairType, true);
  // If this seat is gone when the Moffle is next lifted, the Moffle uses the remembered type to
  // free the seat in the controller itself.
  moffle->RememberSeat(_thisChairType);
  if (_shouldPlaySoundEffectFromMoffle && a) a->PlayRandomToiletSoundOnce();
}

// The controller must be told too, or the next hover would read the seat as taken again.
void Chair::RemoveMoffleFromObject() {
  _haveMoffleOnThisChair = false;
  if (GameController* gc = GameController::Instance())
    gc->SetChairToHaveMoffle(_thisChairType, false);
}

void Chair::EnableCollider(bool enable) {
  if (Collider2D* c = _thisCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
