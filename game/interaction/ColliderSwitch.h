// The trigger collider of a movable object, which finds landing zones; off while a Moffle holds it.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;

class ColliderSwitch : public Component {
 public:
  void EnableCollider(bool enable);
  void AllowColliderToBeEnable(bool canBeEnabled);

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ColliderSwitch>&) {}

 private:
  Ref<BoxCollider2D> _collider;
  bool _isAllowedToBeEnabled = true;
};

}  // namespace moffles
