// Something on a side wall beyond the doors (a picture, a plant) that only a wide screen shows:
// on a long phone the side walls run far out beside the room, and bare they look like empty
// slabs. It shows, and can be touched, only while the view shows all of it; the tap's answer is
// the object's own (a `TapAnswer` beside it). Like every touchable thing it goes untouchable
// while a close-up is open or the paints are out.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class SpriteRenderer;

class SideScenery : public Component {
 public:
  bool IsShown() const { return _inView; }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<SideScenery>&) {}

 private:
  void EnableCollider(bool enable);
  void Apply();

  Ref<SpriteRenderer> _sprite;
  Ref<BoxCollider2D> _collider;
  bool _inView = false;
  bool _collidersOn = true;
};

}  // namespace moffles
