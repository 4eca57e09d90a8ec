#include "game/objects/living_room/VinylRecord.h"

#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/MovableObjectWithColor.h"
#include "game/interaction/RendererSorter.h"
#include "game/objects/living_room/VinylHolder.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

namespace moffles {

void VinylRecord::Describe(TypeInfo<VinylRecord>& t) { t.Field("_rotatedVector", &VinylRecord::_rotatedVector); }
MOFFLES_COMPONENT(VinylRecord);

void VinylRecord::Awake() {
  _thisMovableObject = GetComponent<MovableObject>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _theseRendererSorters.clear();
  for (RendererSorter* s : gameObject()->GetComponentsInChildren<RendererSorter>(true))
    _theseRendererSorters.emplace_back(s);
  numberOfSpriteRenderers = static_cast<int32_t>(_theseRendererSorters.size());
  _thisAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  if (MovableObjectWithColor* c = GetComponent<MovableObjectWithColor>()) _colorOfThisRecord = c->MoffleColor();
  if (MovableObject* m = _thisMovableObject.Get()) {
    m->beganDragEvent.Add(this, &VinylRecord::BeganDrag);
    m->endedDragEvent.Add(this, &VinylRecord::EndedDrag);
    m->lostDragEvent.Add(this, &VinylRecord::LostDrag);
  }
}

void VinylRecord::OnEnable() {
  PlayThisRecordAnimation(false);
  EnableCollider(true);
}

void VinylRecord::Start() {
  GameController* gc = GameController::Instance();
  _wasLastPlacedOnHolder = gc && gc->GetVinylRecordOnHolder(_colorOfThisRecord);
  if (gc) gc->changeObjectCollidersEvent.Add(this, &VinylRecord::EnableCollider);
  VinylTurntable::turnOnVinylEvent.Add(this, &VinylRecord::CheckIfThisVinylIsPlacedOnTurnTable);
  // The scene makes every record in its slot; the house remembers where each one was left. A record
  // lying anywhere else was tidied into its slot when it was let go.
  VinylTurntable* player = VinylTurntable::Current();
  if (gc && player && gc->hasTurnTableAVinylOnIt && gc->colorOfVinylOnTurnTable == _colorOfThisRecord) {
    _wasLastPlacedOnHolder = false;
    player->SettleRecord(*this);
  } else if (VinylHolder* holder = VinylHolder::Current()) {
    holder->SettleRecord(*this);
  } else if (_wasLastPlacedOnHolder) {
    PlacedOnHolder();
  }
  if (gc) EnableCollider(gc->ObjectCollidersEnabled());
}

bool VinylRecord::IsBeingDragged() const {
  MovableObject* m = _thisMovableObject.Get();
  return m && m->IsBeingDragged();
}

bool VinylRecord::IsHeldByAnotherFinger() const {
  MovableObject* m = _thisMovableObject.Get();
  return m && m->DragsInHand() > 1;
}

bool VinylRecord::IsHeldByMoffle() const {
  MovableObject* m = _thisMovableObject.Get();
  return m && m->ThisObjectIsHoldByMoffle() != nullptr;
}

void VinylRecord::PlayThisRecordAnimation(bool play) {
  _isPlaying = play;
  if (Animator* a = _thisAnimator.Get()) a->SetBool("IsPlaying", play);
  // A finger already resting on the record when the player starts must not carry it off spinning.
  if (MovableObject* m = _thisMovableObject.Get()) m->isAllowedToBeDragged = !play;
}

// A spinning record can't be touched, whatever the global switch says.
void VinylRecord::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable && !_isPlaying);
}

void VinylRecord::CheckIfThisVinylIsPlacedOnTurnTable(MoffleColor moffleColor, bool shouldPlay) {
  if (moffleColor != _colorOfThisRecord) return;
  PlayThisRecordAnimation(shouldPlay);
  EnableCollider(!shouldPlay);
}

void VinylRecord::BeganDrag() {
  startedDraggingVinylEvent(_colorOfThisRecord);
  if (_isPlacedOnHolder) {
    transform().SetEulerAngles({0, 0, 0});
    _isPlacedOnHolder = false;
  }
  if (_wasLastPlacedOnTurntable) {
    _wasLastPlacedOnTurntable = false;
    UpdateRendererSorters(false);
  }
}

void VinylRecord::EndedDrag() {
  if (!_isPlacedOnHolder) {
    _wasLastPlacedOnHolder = false;
    if (GameController* gc = GameController::Instance()) gc->SetVinylRecordOnHolder(_colorOfThisRecord, false);
  }
  EnableCollider(true);
  bool stillInAHand = IsHeldByMoffle() || IsHeldByAnotherFinger();
  if (!_isPlacedOnHolder && !_wasLastPlacedOnTurntable && !stillInAHand) GoBackToItsSlot();
}

// Carried by a finger through a door: its old room's holder hides it, so it goes home.
void VinylRecord::LostDrag() {
  if (_isPlacedOnHolder || _wasLastPlacedOnTurntable || IsHeldByMoffle()) return;
  _wasLastPlacedOnHolder = false;
  GoBackToItsSlot();
}

void VinylRecord::GoBackToItsSlot() {
  if (VinylHolder* holder = VinylHolder::Current()) {
    // From a room being hidden into the living room's own holder, where it can be seen.
    if (!gameObject()->activeInHierarchy())
      if (MovableObject* m = _thisMovableObject.Get()) m->PlaceObjectAtPosition(holder->SlotPosition(_colorOfThisRecord));
    holder->PlaceRecordOnHolder(gameObject());
    return;
  }
  // Let go in another room, far from its rack: the living room's scene makes it again in its slot.
  GameController* gc = GameController::Instance();
  MovableObject* m = _thisMovableObject.Get();
  if (!gc || !m || m->HomeKey().empty()) return;
  gc->SetVinylRecordOnHolder(_colorOfThisRecord, true);
  gc->ReturnThingToItsScene(m->HomeKey());
  gameObject()->SetActive(false);
  Destroy(gameObject());
}

void VinylRecord::PlacedOnHolder() {
  _isPlacedOnHolder = true;
  _wasLastPlacedOnHolder = true;
  _wasLastPlacedOnTurntable = false;
  if (MovableObject* m = _thisMovableObject.Get()) m->shouldIgnoreDeselect = true;
  if (GameController* gc = GameController::Instance()) gc->SetVinylRecordOnHolder(_colorOfThisRecord, true);
  UpdateRendererSorters(true);
}

void VinylRecord::PlacedOnTurntable() {
  if (MovableObject* m = _thisMovableObject.Get()) m->shouldIgnoreDeselect = true;
  _wasLastPlacedOnTurntable = true;
  UpdateRendererSorters(true);
}

// Back where its drag began: a record lifted from its slot goes back into it, any other into its
// slot too, since a record rests nowhere but in the rack or on the player.
void VinylRecord::ResetPosition() {
  if (_wasLastPlacedOnHolder && VinylHolder::Current()) {
    transform().SetEulerAngles(_rotatedVector);
    PlacedOnHolder();
    if (MovableObject* m = _thisMovableObject.Get()) m->ResetPosition();
    return;
  }
  GoBackToItsSlot();
}

void VinylRecord::UpdateRendererSorters(bool isPlacedOnObjects) {
  for (auto& r : _theseRendererSorters)
    if (RendererSorter* s = r.Get())
      s->SetStortingLayerForSpriteRendererUsingNewIndex(
          isPlacedOnObjects ? SortingLayers::PlacedWallObjects : SortingLayers::MovedObject, false);
}

}  // namespace moffles
