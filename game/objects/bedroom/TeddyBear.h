// The teddy bear: a thing like any other, that can also ride in its wagon. While it sits there
// its own picture is hidden (the wagon shows it) and its collider covers the place it sits, so a
// finger takes it out again.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BedroomToy;
class BoxCollider2D;
class ColliderSwitch;
class MovableObject;
class SpriteRenderer;

class TeddyBear : public Component, public IBeginDragHandler {
 public:
  bool IsPlacedInToy() const { return _isPlacedInToy; }
  void SetTeddyBearInToy(BedroomToy* toy, Vec2 colliderOffset, Vec2 colliderSize);

  void Awake() override;
  void OnBeginDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<TeddyBear>& t);

 private:
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BedroomToy> _lastPlacedInBedroomToy;
  bool _isPlacedInToy = false;
  Ref<MovableObject> _thisMovableObject;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<ColliderSwitch> _thisColliderSwitch;
  Vec2 _normalColliderOffset{}, _normalColliderSize{1, 1};
};

}  // namespace moffles
