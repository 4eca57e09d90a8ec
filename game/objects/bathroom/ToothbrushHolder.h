// The cup on the wall the toothbrushes hang in: a brush dropped on it goes into the slot of its own
// colour with a little clack.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class GameObject;

class ToothbrushHolder : public Component {
 public:
  void PlaceToothbrush(GameObject* object);
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ToothbrushHolder>& t);

 private:
  Vec3 _redToothbrushOffsetPosition{}, _greenToothbrushOffsetPosition{}, _blueToothbrushOffsetPosition{},
      _yellowToothbrushOffsetPosition{};
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles
