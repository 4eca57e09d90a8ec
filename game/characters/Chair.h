// A seat that takes one Moffle: the kitchen chairs, the hall and bedroom chairs, the armchairs,
// both halves of the sofa and the toilet seat. A Moffle dragged over a free seat shows itself
// sitting; dropped there it sits at the seat's spot, facing the seat's way. The house remembers
// which seats are taken, so a Moffle is still sitting there on the next visit.
#pragma once

#include "game/characters/IMoffleInteractiveObject.h"
#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class ReceiveHoverEffect;
class ReceiveDropEffect;
class Collider2D;

class Chair : public Component, public IMoffleInteractiveObject {
 public:
  bool HaveMoffleOnChair() const { return _haveMoffleOnThisChair; }
  MoffleDirection DirectionForMoffle() const { return _directionForThisChair; }
  ChairType ThisChairType() const { return _thisChairType; }
  // Where a Moffle sits on this seat, in the world.
  Vec3 SeatPosition() const;

  void ShowMoffleSitting(Moffle* moffle, bool isOver);
  void PlaceMoffleOnChair(Moffle* moffle);
  void RemoveMoffleFromObject() override;
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Chair>& t);

 private:
  MoffleDirection _directionForThisChair = MoffleDirection::Front;
  Vec3 _offsetPosition{};
  SortingLayers _placeMoffleInThisLayer = SortingLayers::PlacedBackgroundMoffle;
  bool _shouldPlaySoundEffectFromMoffle = false;
  ChairType _thisChairType = ChairType::EntranceHall;
  Ref<ReceiveHoverEffect> _thisHoverEffect;
  Ref<ReceiveDropEffect> _thisDropEffect;
  bool _haveMoffleOnThisChair = false;
  Ref<Collider2D> _thisCollider2D;
};

}  // namespace moffles
