// A shelf: a thing dropped on it is stood on the shelf at the shelf's height, in the shelf's
// layer. A shelf inside a cupboard puts the cupboard's doors in front of the thing, so closing
// them hides it.
//
// The cupboard is part of its room's scene and is made afresh at every visit, but what was put in
// it must still be there next time, and only once: so a thing put on a shelf moves into the room's
// content holder (like a thing taken out of a hand) and its scene no longer makes it. The doors
// start every visit in front of every thing placed so far, so it is found behind them again.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class ObjectWithDoor;

class PlaceMovableObjectsInside : public Component, public IDropHandler {
 public:
  ObjectWithDoor* Furniture() const { return _thisObjectDoor.Get(); }

  void Awake() override;
  void Start() override;
  void OnDrop(PointerEventData& data) override;
  static void Describe(TypeInfo<PlaceMovableObjectsInside>& t);

 private:
  void EnableCollider(bool enable);

  float _offsetYCoordinate = 0;
  bool _isThisObjectADoor = false;
  SortingLayers _placeObjectsInThisLayerThenPlaced = SortingLayers::PlacedWallObjects;
  Ref<ObjectWithDoor> _thisObjectDoor;
  int32_t _sortingIndex = 0;
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles
