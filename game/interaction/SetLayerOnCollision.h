// A landing zone: a trigger area whose layer is taken by things coming to rest in it. Bed and bath
// zones are for Moffles only.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Collider2D;

class SetLayerOnCollision : public Component {
 public:
  using ObjectCollision = Event<>;
  ObjectCollision objectCollisionEvent;

  SortingLayers GetSortingLayer() const { return _thisTriggerBelongsToLayer; }
  MoffleCollisionType GetMoffleCollisionType() const { return _thisTypeOfMoffleCollision; }
  bool UseMoffleCollision() const { return _useMoffleCollision; }
  void ObjectMadeCollision() { objectCollisionEvent.Invoke(); }

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<SetLayerOnCollision>& t);

 private:
  void EnableCollider(bool enable);

  SortingLayers _thisTriggerBelongsToLayer = SortingLayers::PlacedForegroundObject;
  bool _useMoffleCollision = false;
  MoffleCollisionType _thisTypeOfMoffleCollision = MoffleCollisionType::None;
  Ref<Collider2D> _collider;
};

}  // namespace moffles
