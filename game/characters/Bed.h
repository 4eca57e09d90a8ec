// A bed that takes one Moffle. Dragged over it, a Moffle shows itself lying down; dropped there it
// lies at the bed's spot and the quilt comes over it. The quilt pulled all the way up puts the
// Moffle to sleep, pulled down wakes it. The house remembers who lies in which bed, so the
// Moffle is found in bed on every later visit and the bed object of that visit takes it over.
#pragma once

#include "game/characters/IMoffleInteractiveObject.h"
#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class Collider2D;
class DragToChangeCurtain;

class Bed : public Component, public IMoffleInteractiveObject {
 public:
  bool HaveMoffleOnThisBed() const { return _haveMoffleOnThisBed; }
  BedType ThisBedType() const { return _thisBedType; }
  Moffle* LastMofflePlacedInBed() const;
  // Where a Moffle lies in this bed, in the world.
  Vec3 LayingPosition() const { return transform().position() + _offsetPositionForPlacingMoffle; }

  void ShowMoffleLaying(Moffle* moffle, bool isOver);
  void PlaceMoffleOnBed(Moffle* moffle);
  void MakeMoffleSleep(bool shouldSleep);
  void RemoveMoffleFromObject() override { UpdateQuilt(false); }
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Bed>& t);

 private:
  void UpdateHaveMoffleInBed();
  void UpdateQuilt(bool haveMoffle);
  void QuiltMoved(bool isFull);

  MoffleDirection _directionForThisBed = MoffleDirection::Right;
  Vec3 _offsetPositionForPlacingMoffle{};
  SortingLayers _placeMoffleInThisLayer = SortingLayers::PlacedBackgroundMoffle;
  Vec3 _offsetPositionForPlacingObjectMoffleCouldHave{};
  Ref<GameObject> _transformOfQuilt;
  Vec3 _containMofflePosition{};
  Vec3 _dosNotContainMofflePosition{};
  BedType _thisBedType = BedType::LeftBed;
  bool _haveMoffleOnThisBed = false;
  Ref<Collider2D> _thisCollider2D;
  Ref<Moffle> _lastMofflePlacedInBed;
  // The quilt tells every move; only a pull across the top line wakes or sleeps the Moffle, so a
  // Moffle tapped asleep is not woken by a nudge of the quilt, nor the quilt's own start-up
  // re-telling its height.
  bool _quiltIsFull = false;
};

}  // namespace moffles
