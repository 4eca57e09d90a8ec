// A landing zone's front sprite (a basket rim, a bed's front board): kept in front of whatever
// lands in the zone.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;
class SetLayerOnCollision;

class AlwaysStayInFront : public Component {
 public:
  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<AlwaysStayInFront>&) {}

 private:
  void UpdateSpriteRenderer();

  Ref<SpriteRenderer> _spriteRenderer;
  Ref<SetLayerOnCollision> _zone;
  int32_t _sortingIndex = 0;
};

}  // namespace moffles
