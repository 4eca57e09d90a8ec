#include "game/characters/Moffle.h"

#include "game/characters/MoffleAnimationController.h"
#include "game/characters/MoffleClothes.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/SetLayerOnCollision.h"
#include "game/objects/bathroom/Shower.h"
#include "game/rooms/DoorGuard.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"

namespace moffles {

void Moffle::Describe(TypeInfo<Moffle>& t) {
  t.Field("_nameOfThisMoffle", &Moffle::_nameOfThisMoffle);
  t.Field("_fallSpeed", &Moffle::_fallSpeed);
  t.Field("_headCollider", &Moffle::_headCollider);
  t.Field("_bodyCollider", &Moffle::_bodyCollider);
  t.Field("_feetCollider", &Moffle::_feetCollider);
  t.Field("_layingInBedHeadColliderXCoorOffset", &Moffle::_layingInBedHeadColliderXCoorOffset);
  t.Field("_inBathHeadColliderYCoorOffset", &Moffle::_inBathHeadColliderYCoorOffset);
  t.Field("_sittingToTheLeftSideHeadXCoorOffset", &Moffle::_sittingToTheLeftSideHeadXCoorOffset);
  t.Field("_sittingToTheLeftSideBodyXCoorOffset", &Moffle::_sittingToTheLeftSideBodyXCoorOffset);
  t.Method("PlayMoffleToiletSound", &Moffle::PlayMoffleToiletSound);
}
MOFFLES_COMPONENT(Moffle);

MoffleAnimationController* Moffle::AnimationController() const { return _thisMoffleAnimationController.Get(); }
MovableObject* Moffle::HeldObject() const { return _objectMoffleIsHolding.Get(); }

MoffleDirection Moffle::LastUsedMoffleDirection() const {
  const MoffleAnimationController* a = _thisMoffleAnimationController.Get();
  return a ? a->LastUsedMoffleDirection() : MoffleDirection::Front;
}

bool Moffle::IsMoffleMirrored() const {
  const MoffleAnimationController* a = _thisMoffleAnimationController.Get();
  return a && a->IsMoffleMirrored();
}

void Moffle::Awake() {
  _thisMoffleAnimationController = gameObject()->GetComponentInChildren<MoffleAnimationController>(true);
  _isCurrentlyPlacedOnObject = false;
  _moffleIsHoldingAnObject = false;
  _isMoffleSleeping = false;
  if (BoxCollider2D* h = _headCollider.Get()) _normalHeadColliderOffset = h->offset;
  if (BoxCollider2D* b = _bodyCollider.Get()) _normalBodyColliderOffset = b->offset;
  _fallVector = {0, -_fallSpeed, 0};
  _negativHeadColliderXCoor = -_layingInBedHeadColliderXCoorOffset;
  _lowerLimit = -3.3f;
}

void Moffle::Start() {
  GameController* gc = GameController::Instance();
  if (gc) gc->changeObjectCollidersEvent.Add(this, &Moffle::EnableColliders);
  if (MofflePanelController* panel = MofflePanelController::Instance()) panel->AddMoffle(_nameOfThisMoffle, this);
  _lastPlacedOnObject = nullptr;
  if (gc) gc->enableMoffleAnimationsEvent.Add(this, &Moffle::UpdateSoundIfMoffleIsInCurrentRoom);
}

void Moffle::Update() {
  ResolveLanding();
  UpdateBounce();
  // Like a falling thing, a falling Moffle waits while the landing zones are switched off (paints,
  // close-up), or it would miss the floor's layer.
  GameController* collidersOwner = GameController::Instance();
  if (_shouldFall && (!collidersOwner || collidersOwner->ObjectCollidersEnabled())) {
    // A fall that starts already below the line (a drag let go there, many fingers letting go one
    // by one) ends where it is: stepping first would sink the Moffle a step at every letting go.
    if (transform().position().y >= _lowerLimit) transform().Translate(_fallVector * Time::deltaTime());
    if (transform().position().y < _lowerLimit) _shouldFall = false;
  }
  const std::string& scene = SceneManager::activeSceneName();
  if (scene == "Init" || scene == "Intro") return;
  if (GameObject* r = GameObject::Find("DoorRight"))
    if (BoxCollider2D* c = r->GetComponent<BoxCollider2D>()) rightDoor = c;
  if (GameObject* l = GameObject::Find("DoorLeft"))
    if (BoxCollider2D* c = l->GetComponent<BoxCollider2D>()) leftDoor = c;
  if (Input::touchCount() == 2) {
    if (Input::GetTouch(1).fingerId == 1) {
      SetCollider(rightDoor, false);
      SetCollider(leftDoor, false);
    }
  } else if (GameController* gc = GameController::Instance(); !gc || gc->ObjectCollidersEnabled()) {
    // Not while a close-up or the paints have switched the room's colliders off, and not a door
    // that the doors' own guard holds off because a finger rests on another door: switched on
    // here every frame, that guard would never last past a frame.
    if (!DoorGuard::IsHeldOff(rightDoor.Get())) SetCollider(rightDoor, true);
    if (!DoorGuard::IsHeldOff(leftDoor.Get())) SetCollider(leftDoor, true);
  }
}

void Moffle::SetCollider(const Ref<BoxCollider2D>& c, bool on) {
  if (BoxCollider2D* p = c.Get()) p->SetEnabled(on);
}

// Going to the background, the panel shows every Moffle anew, which stops one in mid-air (and
// sets _ignoreFall, so that flag cannot tell here whether it was falling). Coming back, a shown
// Moffle that has touched no ground since its last drag falls on, unless a finger still holds it,
// it rests on furniture (placed by a drop, it never touched a landing zone) or it has already
// passed the lowest stop.
void Moffle::OnApplicationPause(bool paused) {
  if (paused || _hasTouchedGround || _isBeingDragged || !_haveBeenEnabled || _isCurrentlyPlacedOnObject) return;
  if (transform().position().y < _lowerLimit) return;
  _ignoreFall = false;
  _shouldFall = true;
}

// ---- Dragging ----------------------------------------------------------------------------

void Moffle::OnBeginDrag(PointerEventData&) {
  _fallWhenShownAgain = false;
  if (MofflePanelController* panel = MofflePanelController::Instance())
    panel->StartedDraggingMoffle(_nameOfThisMoffle);
  else if (GameController* gc = GameController::Instance())
    gc->SetMoffleToBeingDragged(true);  // the drag's end counts down either way
  ++_dragsCounted;
  EnableColliders(false);
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get())
    a->SetSortingLayerForMoffle(SortingLayers::MovedMoffle, true);
  if (_isCurrentlyPlacedOnObject) ShowMoffleNotOverObject();
  UpdateHoldingObject(true);
  _shouldFall = false;
  _ignoreFall = false;
  _isBeingDragged = true;
  _hasTouchedGround = false;
}

void Moffle::OnDrag(PointerEventData& data) {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  Vec3 p = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  p.x = Clamp(p.x, -7.5f, 7.5f);
  // Nor may it go below the floor's lowest line (where a fall would stop), or so high that its
  // head leaves the picture: a tall screen's bands and a finger slid off the glass would
  // otherwise leave it standing where no finger can find it. The drop still goes to whatever is
  // under the finger (a panel spot takes it back).
  p.y = Clamp(p.y, kLowestStand, kHighestHold);
  p.z = -1;
  _movementVector = p;
  transform().SetPosition(p);
}

void Moffle::OnEndDrag(PointerEventData&) {
  // Each finger's drag counted itself once at its begin; an end without a begin counts nothing.
  if (_dragsCounted == 0) return;
  --_dragsCounted;
  if (GameController* gc = GameController::Instance()) gc->SetMoffleToBeingDragged(false);
  // Another finger still holds it: that finger's release decides where it goes.
  if (_dragsCounted > 0) return;
  if (!_isCurrentlyPlacedOnObject) EnableColliders(true);
  UpdateHoldingObject(false);
  if (!_ignoreFall) {
    _shouldFall = true;
    _droppedSinceLanding = true;
  }
  _isBeingDragged = false;
}

void Moffle::UpdateHoldingObject(bool isDragging) {
  if (!_moffleIsHoldingAnObject) return;
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->UpdateMoffleHoldingAnimation();
  if (MovableObject* o = _objectMoffleIsHolding.Get()) {
    o->EnableCollider(!isDragging);
    o->UpdateObjectForChangeSprite(false);
  }
}

// ---- Landing -----------------------------------------------------------------------------

namespace {
// A bed or bath zone is the most specific, then the floor's zone for Moffles, then any zone for
// things (which a Moffle takes only where nothing else holds it).
int LandingRank(const SetLayerOnCollision& zone) {
  if (!zone.UseMoffleCollision()) return 1;
  return zone.GetMoffleCollisionType() == MoffleCollisionType::None ? 2 : 3;
}
}  // namespace

void Moffle::MoffleLanded(Collider2D& other, bool entered) {
  SetLayerOnCollision* zone = other.gameObject()->GetComponent<SetLayerOnCollision>();
  if (!zone) return;
  // A tub that won't take this Moffle is no floor: it falls on past it, in front of the tub.
  if (zone->UseMoffleCollision() && zone->GetMoffleCollisionType() == MoffleCollisionType::Bath && !_isInBath &&
      !BathWouldTakeMe())
    return;
  int rank = LandingRank(*zone);
  if (rank > _pendingRank) {
    _pendingZone = zone;
    _pendingRank = rank;
    _pendingEntered = entered;
  } else if (rank == _pendingRank && _pendingZone.Get() == zone) {
    _pendingEntered = _pendingEntered || entered;
  }
}

void Moffle::ResolveLanding() {
  SetLayerOnCollision* zone = _pendingZone.Get();
  bool entered = _pendingEntered;
  _pendingZone = nullptr;
  _pendingRank = 0;
  _pendingEntered = false;
  if (zone) ApplyLanding(zone, entered);
}

void Moffle::ApplyLanding(SetLayerOnCollision* zone, bool entered) {
  _lastUsedSetLayerOnCollision = zone;
  if (_isBeingDragged) return;
  _shouldFall = false;
  if (!_isCurrentlyPlacedOnObject)
    if (MoffleAnimationController* a = _thisMoffleAnimationController.Get())
      a->SetSortingLayerForMoffle(zone->GetSortingLayer(), false);
  if (entered && !_moffleIsHoldingAnObject && zone->UseMoffleCollision()) {
    // Not a Moffle a bed (or seat) has just taken: it lies there, it does not bounce.
    if (zone->GetMoffleCollisionType() == MoffleCollisionType::Bed && !_hasTouchedGround && _droppedSinceLanding &&
        !_isCurrentlyPlacedOnObject)
      MakeMoffleStartJumping();
    if (zone->GetMoffleCollisionType() == MoffleCollisionType::Bath && !_isCurrentlyPlacedOnObject)
      if (Shower* shower = Shower::Instance()) shower->MoffleFallInToThisBath(this);
  }
  if (!_hasTouchedGround) {
    _hasTouchedGround = true;
    UpdateHoldingObject(false);
  }
  _droppedSinceLanding = false;
}

// A bounce is one jump: when the jump has played (or never got going, its animator frozen or
// missing), the Moffle stands on the bed like on any floor, ready to be handed things, dressed
// or seated.
void Moffle::UpdateBounce() {
  if (!_isBouncing) return;
  MoffleAnimationController* a = _thisMoffleAnimationController.Get();
  Animator* animator = a ? a->ThisAnimator() : nullptr;
  bool inJump = animator && animator->IsInState("Jump");
  if (inJump) _bounceSeenInAnimator = true;
  _bounceTime += Time::deltaTime();
  bool over = _bounceSeenInAnimator ? !inJump : _bounceTime > 0.5f;
  if (!over && _bounceTime < 3.0f) return;
  _isBouncing = false;
  if (a) a->EndJump();
  if (!_isLayingInBed && !_isMoffleSitting && !_isInBath && !_isMoffleWashingHands) _isCurrentlyPlacedOnObject = false;
}

void Moffle::MakeMoffleStartJumping() {
  _isCurrentlyPlacedOnObject = true;
  _isBouncing = true;
  _bounceSeenInAnimator = false;
  _bounceTime = 0;
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleJumping();
}

// ---- Things handed over ------------------------------------------------------------------

void Moffle::OnDrop(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.Get();
  if (!dragged || !data.dragging) return;
  if (MovableObject* object = dragged->GetComponent<MovableObject>()) {
    MoffleAnimationController* a = _thisMoffleAnimationController.Get();
    if (_moffleIsHoldingAnObject || _isLayingInBed || _isInBath || _isMoffleWashingHands || (a && a->IsJumping()))
      return;
    // Another finger still carries it: that finger's drop decides where it goes.
    if (object->DragsInHand() > 1) return;
    _objectMoffleIsHolding = object;
    MoffleOnDropAction action = object->PlacedObjectOnMoffle(this);
    PlaceObjectOnMoffle(action, object);
  } else if (MoffleClothes* clothes = dragged->GetComponent<MoffleClothes>()) {
    clothes->DroppedClothesOnMoffle(this);
  }
}

void Moffle::PlaceObjectOnMoffle(MoffleOnDropAction action, MovableObject* object) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->GiveObjectToMoffle(action, object);
  SetCollider(_bodyCollider, false);
  _moffleIsHoldingAnObject = true;
}

void Moffle::MoffleHoldsACup(Cup* cup) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->MoffleDrinksFromCup(cup);
}

void Moffle::RemoveObjectFromMoffle() {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->TakeObjectFromMoffle();
  SetCollider(_bodyCollider, true);
  _objectMoffleIsHolding = nullptr;
  _moffleIsHoldingAnObject = false;
}

void Moffle::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  if (_isLayingInBed) MakeMoffleSleep(!_isMoffleSleeping);
  else if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ReactToTap();
}

void Moffle::MakeMoffleSleep(bool shouldSleep) {
  MoffleAnimationController* a = _thisMoffleAnimationController.Get();
  if (a) a->MakeMoffleSleeping(shouldSleep);
  _isMoffleSleeping = shouldSleep;
  if (!shouldSleep && a) a->StopSound();
}

// ---- Showing, colliders ------------------------------------------------------------------

void Moffle::EnableMoffle(bool enable) {
  // A Moffle whose room was left while it was still falling finishes its fall when it is seen
  // again, instead of hanging in the air (or above the picture) for good.
  if (!enable && _shouldFall) _fallWhenShownAgain = true;
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->EnableMoffle(enable);
  _haveBeenEnabled = enable;
  EnableColliders(enable);
  // Still in a finger's hand (another finger carried it through a door): the end of that drag
  // decides whether it falls.
  if (!_isBeingDragged) _ignoreFall = true;
  _shouldFall = false;
  if (enable && _fallWhenShownAgain) {
    _fallWhenShownAgain = false;
    _ignoreFall = false;
    _shouldFall = true;
  }
}

void Moffle::EnableColliders(bool enable) {
  SetCollider(_headCollider, enable && _haveBeenEnabled);
  SetCollider(_bodyCollider, enable && _haveBeenEnabled && !_moffleIsHoldingAnObject);
  SetCollider(_feetCollider, enable && _haveBeenEnabled);
}

void Moffle::ResetMoffleAnimations() {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) {
    a->StopMoffleDance();
    a->MakeMoffleSleeping(false);
  }
}

void Moffle::UseDayClothesForMoffle(bool day) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->UseDayClothesForMoffle(day);
}

void Moffle::UpdateCollidersAfterActivity() {
  EnableColliders(true);
  if (_isMoffleSitting) SetCollider(_feetCollider, false);
}

void Moffle::UpdateSoundIfMoffleIsInCurrentRoom(bool enable) {
  GameController* gc = GameController::Instance();
  if (gc && gc->GetPlacementOfMoffle(_nameOfThisMoffle) == gc->CurrentRoomName())
    if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->PauseSound(!enable);
}

// ---- Poses and placements ----------------------------------------------------------------

void Moffle::ShowMoffleSitting(MoffleDirection direction) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleSitting(direction);
  if (_moffleIsHoldingAnObject)
    if (MovableObject* o = _objectMoffleIsHolding.Get()) o->UpdateObjectForChangeSprite(false);
}

void Moffle::ShowMoffleLaying(MoffleDirection direction) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleLaying(direction);
}
void Moffle::ShowMoffleInBath() {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleInBath();
}
void Moffle::ShowMoffleWashingHands() {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleWashingHands();
}

void Moffle::ShowMoffleNotOverObject() {
  // A bounce holds the Moffle off the floor without putting it on anything: the object it was
  // last on may hold another Moffle by now, which must stay there.
  bool onObject = _isLayingInBed || _isMoffleSitting || _isInBath || _isMoffleWashingHands;
  if (_isCurrentlyPlacedOnObject && onObject) {
    if (IMoffleInteractiveObject* o = _lastPlacedOnObject.Get()) {
      o->RemoveMoffleFromObject();
      _isCurrentlyPlacedOnObject = false;
    } else if (GameController* gc = GameController::Instance()) {
      // Its furniture belonged to a room that is not loaded: the house's memory is freed here.
      if (_seatInMemory >= 0 && (_isMoffleSitting)) gc->SetChairToHaveMoffle(static_cast<ChairType>(_seatInMemory), false);
      if (_isInBath) gc->SetBathRoomConditions(ShowerConditions::HasMoffleInBathTub, false);
      for (int b = 0; b < kBedCount; ++b)
        if (gc->GetMoffleInBed(static_cast<BedType>(b)) == this) {
          gc->SetBedTypeToContainMoffle(static_cast<BedType>(b), false);
          gc->SetMoffleInBed(static_cast<BedType>(b), nullptr);
        }
    }
    if (_isMoffleSleeping) MakeMoffleSleep(false);
  }
  _seatInMemory = -1;
  _isCurrentlyPlacedOnObject = false;
  _isBouncing = false;
  _isLayingInBed = false;
  _isInBath = false;
  _isMoffleWashingHands = false;
  _isMoffleSitting = false;
  if (BoxCollider2D* h = _headCollider.Get()) h->offset = _normalHeadColliderOffset;
  if (BoxCollider2D* b = _bodyCollider.Get()) b->offset = _normalBodyColliderOffset;
  _ignoreFall = false;
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->ShowMoffleAsNormal();
  if (_moffleIsHoldingAnObject)
    if (MovableObject* o = _objectMoffleIsHolding.Get()) o->UpdateObjectForChangeSprite(false);
}

// Only a Moffle coming down into the tub from above gets in: one standing on the floor in front of
// it, or falling past its front, has its feet below the tub's floor.
bool Moffle::BathWouldTakeMe() const {
  Shower* shower = Shower::Instance();
  if (!shower || Shower::HasMoffleInside() || _moffleIsHoldingAnObject || _isCurrentlyPlacedOnObject) return false;
  return transform().position().y >= shower->TubBottom() - 0.2f;
}

bool Moffle::PlaceOnObject(IMoffleInteractiveObject*) {
  if (_isCurrentlyPlacedOnObject) return false;
  _isBouncing = false;
  _isCurrentlyPlacedOnObject = true;
  return true;
}

void Moffle::PlaceMoffleOnChair(MoffleDirection direction, IMoffleInteractiveObject* object) {
  if (!PlaceOnObject(object)) return;
  ShowMoffleSitting(direction);
  _lastPlacedOnObject = object;
  EnableColliders(true);
  if (direction == MoffleDirection::Right) {
    if (BoxCollider2D* h = _headCollider.Get()) h->offset.x = _sittingToTheLeftSideHeadXCoorOffset;
    if (BoxCollider2D* b = _bodyCollider.Get()) b->offset.x = _sittingToTheLeftSideBodyXCoorOffset;
  }
  _isMoffleSitting = true;
  _ignoreFall = true;
}

void Moffle::PlaceMoffleInBath(IMoffleInteractiveObject* object) {
  if (!PlaceOnObject(object)) return;
  _lastPlacedOnObject = object;
  EnableColliders(false);
  SetCollider(_headCollider, true);
  _ignoreFall = true;
  _isInBath = true;
  if (BoxCollider2D* h = _headCollider.Get()) h->offset = {0, _inBathHeadColliderYCoorOffset};
}

void Moffle::PlaceMoffleTooWashHands(IMoffleInteractiveObject* object) {
  if (!PlaceOnObject(object)) return;
  _lastPlacedOnObject = object;
  EnableColliders(true);
  _ignoreFall = true;
  _isMoffleWashingHands = true;
}

void Moffle::PlaceMoffleOnBed(MoffleDirection direction, IMoffleInteractiveObject* object, Vec3 heldObjectPosition) {
  if (!PlaceOnObject(object)) return;
  ShowMoffleLaying(direction);
  if (_moffleIsHoldingAnObject)
    if (MovableObject* o = _objectMoffleIsHolding.Get()) o->PlaceObjectAtPosition(heldObjectPosition);
  _lastPlacedOnObject = object;
  _isLayingInBed = true;
  EnableColliders(true);
  SetCollider(_feetCollider, false);
  _ignoreFall = true;
  float x = direction == MoffleDirection::Right  ? _layingInBedHeadColliderXCoorOffset
            : direction == MoffleDirection::Left ? _negativHeadColliderXCoor
                                                 : 0.0f;
  if (BoxCollider2D* h = _headCollider.Get()) h->offset = {x, 0};
}

void Moffle::UpdateInteractiveObject(IMoffleInteractiveObject* object) { _lastPlacedOnObject = object; }

void Moffle::SetMoffleAtPosition(Vec3 position) {
  transform().SetPosition(position);
  _fallWhenShownAgain = false;  // put somewhere on purpose: it stands there
}

void Moffle::SetSortingLayerForMoffle(SortingLayers layer, bool shouldUpdate) {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->SetSortingLayerForMoffle(layer, shouldUpdate);
}

void Moffle::PlayMoffleToiletSound() {
  if (MoffleAnimationController* a = _thisMoffleAnimationController.Get()) a->PlayRandomToiletSoundOnce();
}

}  // namespace moffles
