// One of the four creatures: dragged by a finger, falling when let go until a landing zone catches
// it, placed on furniture, handed objects, tapped awake or asleep in bed. Drawing, poses and sounds
// belong to its MoffleAnimationController.
#pragma once

#include "game/characters/IMoffleInteractiveObject.h"
#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MoffleAnimationController;
class MovableObject;
class Cup;
class SetLayerOnCollision;
class BoxCollider2D;
class Collider2D;

// How low and how high a dragged Moffle's feet may go: the floor's lowest line, where a fall
// stops, and high enough for the stairs while its head stays in the picture.
constexpr float kLowestStand = -3.3f;
constexpr float kHighestHold = 3.5f;

class Moffle : public Component,
               public IBeginDragHandler,
               public IDragHandler,
               public IEndDragHandler,
               public IDropHandler,
               public IPointerClickHandler {
 public:
  MoffleName NameOfMoffle() const { return _nameOfThisMoffle; }
  MoffleDirection LastUsedMoffleDirection() const;
  bool IsCurrentlyPlacedOnObject() const { return _isCurrentlyPlacedOnObject; }
  bool IsBeingDragged() const { return _isBeingDragged; }
  // Fingers holding it now: two fingers on one Moffle count twice.
  int DragsInHand() const { return _dragsCounted; }
  bool IsFalling() const { return _shouldFall; }
  bool IsShown() const { return _haveBeenEnabled; }
  bool IsLayingInBed() const { return _isLayingInBed; }
  bool IsSleeping() const { return _isMoffleSleeping; }
  bool IsSitting() const { return _isMoffleSitting; }
  bool IsBouncing() const { return _isBouncing; }
  bool IsWashingHands() const { return _isMoffleWashingHands; }
  bool IsInBath() const { return _isInBath; }
  IMoffleInteractiveObject* LastPlacedOnObject() const { return _lastPlacedOnObject.Get(); }
  MovableObject* HeldObject() const;
  MoffleAnimationController* AnimationController() const;

  void EnableMoffle(bool enable);
  void EnableColliders(bool enable);
  void ResetMoffleAnimations();
  void UseDayClothesForMoffle(bool day);
  void RemoveObjectFromMoffle();
  void MoffleHoldsACup(Cup* cup);
  void UpdateCollidersAfterActivity();
  void ShowMoffleSitting(MoffleDirection direction);
  void ShowMoffleLaying(MoffleDirection direction);
  void ShowMoffleInBath();
  void ShowMoffleWashingHands();
  void ShowMoffleNotOverObject();
  void PlaceMoffleOnChair(MoffleDirection direction, IMoffleInteractiveObject* object);
  void PlaceMoffleInBath(IMoffleInteractiveObject* object);
  void PlaceMoffleTooWashHands(IMoffleInteractiveObject* object);
  void PlaceMoffleOnBed(MoffleDirection direction, IMoffleInteractiveObject* object, Vec3 heldObjectPosition);
  void UpdateInteractiveObject(IMoffleInteractiveObject* object);
  // The seat it sits on, as the house remembers it: freed even when the Moffle is taken away
  // from a room that is not loaded (from the panel), whose seat object is gone.
  void RememberSeat(ChairType seat) { _seatInMemory = static_cast<int>(seat); }
  void MakeMoffleSleep(bool shouldSleep);
  void SetMoffleAtPosition(Vec3 position);
  void SetSortingLayerForMoffle(SortingLayers layer, bool shouldUpdate);
  bool IsMoffleMirrored() const;
  bool CanMoffleGetClothesOn() const { return !_isCurrentlyPlacedOnObject; }
  void PlayMoffleToiletSound();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnApplicationPause(bool paused) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnDrop(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnTriggerEnter2D(Collider2D& other) override { MoffleLanded(other, true); }
  void OnTriggerStay2D(Collider2D& other) override { MoffleLanded(other, false); }
  static void Describe(TypeInfo<Moffle>& t);

 private:
  void UpdateHoldingObject(bool isDragging);
  void MoffleLanded(Collider2D& other, bool entered);
  void ResolveLanding();
  void ApplyLanding(SetLayerOnCollision* zone, bool entered);
  void UpdateBounce();
  void MakeMoffleStartJumping();
  void PlaceObjectOnMoffle(MoffleOnDropAction action, MovableObject* object);
  void UpdateSoundIfMoffleIsInCurrentRoom(bool enable);
  void SetCollider(const Ref<BoxCollider2D>& c, bool on);
  bool PlaceOnObject(IMoffleInteractiveObject* object);
  bool BathWouldTakeMe() const;

  MoffleName _nameOfThisMoffle = MoffleName::Dombi;
  bool _haveBeenEnabled = false;
  Ref<MoffleAnimationController> _thisMoffleAnimationController;
  bool _isCurrentlyPlacedOnObject = false;
  Ref<IMoffleInteractiveObject> _lastPlacedOnObject;
  Ref<MovableObject> _objectMoffleIsHolding;
  bool _moffleIsHoldingAnObject = false;
  bool _isLayingInBed = false;
  bool _isMoffleSleeping = false;
  bool _isInBath = false;
  bool _isMoffleWashingHands = false;
  bool _isMoffleSitting = false;
  bool _shouldFall = false;
  float _fallSpeed = 5;
  Vec3 _fallVector{};
  float _lowerLimit = -3.3f;
  bool _ignoreFall = false;
  bool _isBeingDragged = false;
  bool _hasTouchedGround = false;
  Ref<SetLayerOnCollision> _lastUsedSetLayerOnCollision;
  Ref<BoxCollider2D> _headCollider, _bodyCollider, _feetCollider;
  float _layingInBedHeadColliderXCoorOffset = 0;
  Vec2 _normalHeadColliderOffset{}, _normalBodyColliderOffset{};
  float _negativHeadColliderXCoor = 0;
  float _inBathHeadColliderYCoorOffset = 0;
  float _sittingToTheLeftSideHeadXCoorOffset = 0;
  float _sittingToTheLeftSideBodyXCoorOffset = 0;
  Vec3 _movementVector{};
  Ref<BoxCollider2D> rightDoor, leftDoor;
  int _dragsCounted = 0;  // begun drags (one per finger) the controller is counting
  bool _fallWhenShownAgain = false;  // hidden in mid-air (its room was left under it)
  // Landing zones overlap (a bed over the floor, the floor's zone for things over its zone for
  // Moffles): the contacts of a frame are gathered and the most specific zone decides, once.
  Ref<SetLayerOnCollision> _pendingZone;
  int _pendingRank = 0;
  bool _pendingEntered = false;
  bool _droppedSinceLanding = false;  // only a Moffle let go by a finger bounces on a bed
  bool _isBouncing = false;
  int _seatInMemory = -1;
  bool _bounceSeenInAnimator = false;
  float _bounceTime = 0;
};

}  // namespace moffles
