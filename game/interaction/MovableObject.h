// A household thing the child can pick up: dragged under the finger, falling when let go, landing
// on the first landing zone with one sound and fresh draw orders, handed to a Moffle when dropped
// on one, or stored in the basket.
#pragma once

#include <string>
#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class RendererSorter;
class BoxCollider2D;
class ColliderSwitch;
class SetLayerOnCollision;
class IMoffleActionOnDrop;
class IChangeSprite;
class Moffle;

class MovableObject : public Component, public IBeginDragHandler, public IDragHandler, public IEndDragHandler {
 public:
  bool shouldIgnoreDeselect = false;
  bool isPlacedInsideObject = false;
  bool isAllowedToBeDragged = true;
  // For a component beside it that answers its drags (a record frees the turntable as it is lifted):
  // only one component of an object gets the pointer's drag calls. The end is told before the
  // thing lets go, while DragsInHand still counts the ending drag.
  Event<> beganDragEvent;
  Event<> endedDragEvent;
  // Its room went away under the finger: no drag's end will come.
  Event<> lostDragEvent;
  int DragsInHand() const { return _dragsCounted; }

  bool CanBePlacedInsideObject() const { return _canBePlacedInsideObjects; }
  // A thing that belongs to its room's furniture (a record and its rack) stays out of the basket.
  bool KeptOutOfTheBasket() const { return _keptOutOfTheBasket; }
  Moffle* ThisObjectIsHoldByMoffle() const;
  bool IsBeingDragged() const { return _isBeingDragged; }
  bool IsFalling() const { return _shouldFall; }
  void SetDropOnMyffle(IMoffleActionOnDrop* dropOnMoffle);
  void SetChangeSprite(IChangeSprite* changeSprite);
  void SetSortingForRenderers(SortingLayers sortingLayer, bool useNewIndex);
  void SetSortingForRenderersWithIndex(SortingLayers sortingLayer, int32_t newIndex);
  void PlaceObjectAtPosition(Vec3 pos);
  void EnableCollider(bool enable);
  void ResetPosition();
  void PlaceObjectInBasket(Transform* newParent);
  // Stood inside a cupboard or on a shelf by the drop on it: it lives in the room's holder from
  // now on (the cupboard is made afresh at every visit, the thing must not be) and lands nowhere
  // until it is dragged again.
  void PlaceObjectInside(Vec3 pos);
  MoffleOnDropAction PlacedObjectOnMoffle(Moffle* moffle);
  void UpdateObjectForChangeSprite(bool wasDropped);
  // The thing's identity across visits: the scene it was made by and its place there (empty for a
  // thing that began life beneath the controller). A room's scene makes its things afresh at every
  // visit, so the controller must know which of them have left it for a holder, a hand or the
  // basket, and not let the scene make them a second time.
  const std::string& HomeKey() const { return _homeKey; }
  // Where a dragged thing's centre may be: inside the walls, above the floor's lowest line, and
  // clear of the panel's band, so that whatever the screen's shape a finger can reach it again.
  static Vec3 ClampToReachableArea(Vec3 p);

  void Awake() override;
  void OnEnable() override;
  void OnDisable() override;
  void Start() override;
  void Update() override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  void OnTriggerEnter2D(Collider2D& other) override { ObjectLanded(other); }
  void OnTriggerStay2D(Collider2D& other) override { ObjectLanded(other); }
  static void Describe(TypeInfo<MovableObject>& t);

 private:
  void SelectObject();
  // Tells the controller that the thing now lives outside the scene that made it.
  void NoteLeftItsScene();
  void DeselectObject();
  void UpdateColliderIfPlacedInside(bool isDragging);
  void EnableTriggerCollider(bool enable);
  void ObjectLanded(Collider2D& other);
  void StartLandingSquash();
  void StopLandingSquash();
  Routine LandingSquash(Vec3 base);

  bool _wasPlacedInOtherObject = false;
  bool _canBePlacedInsideObjects = false;
  bool _keptOutOfTheBasket = false;
  bool _ignoreColliderEvent = false;
  std::vector<Ref<RendererSorter>> _theseRenderers;
  int32_t _numberOfSpriteRenderers = 0;
  Ref<BoxCollider2D> _collider;
  Vec3 _startPosition{};
  bool _shouldFall = false;
  void KeepClearOfThePanel();
  Rect _panelSeen{};  // where the panel lay in the world at the last look
  float _fallSpeed = 5;
  Vec3 _fallVector{};
  bool _isBeingDragged = false;
  Ref<SetLayerOnCollision> _lastUsedSetLayerOnCollision;
  Ref<ColliderSwitch> _colliderSwitch;
  Ref<IMoffleActionOnDrop> _droppedOnMoffle;
  Ref<IChangeSprite> _changeSprite;
  Ref<Moffle> _placedOnMoffle;
  bool _haveBeenDraggedBefore = false;
  int _dragsCounted = 0;  // begun drags (one per finger) the controller is counting
  RoutineId _squash = 0;  // the landing's squash and stretch, while it runs
  Vec3 _squashBase{};     // the scale it ends on
  std::string _homeKey;
};

}  // namespace moffles
