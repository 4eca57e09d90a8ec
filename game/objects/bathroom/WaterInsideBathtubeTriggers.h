// A collider switch for a piece of the bath's water, with the hooks its animation's key frames call
// (they mark the animation's beginning and end and need nothing done).
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;

class WaterInsideBathtubeTriggers : public Component {
 public:
  void EnableCollider(bool enable);
  void BeginningOfAnimation() {}
  void EndOfAnimation() {}
  void BathTubeContainWater() {}

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<WaterInsideBathtubeTriggers>& t) {
    t.Method("BeginningOfAnimation", &WaterInsideBathtubeTriggers::BeginningOfAnimation);
    t.Method("EndOfAnimation", &WaterInsideBathtubeTriggers::EndOfAnimation);
    t.Method("BathTubeContainWater", &WaterInsideBathtubeTriggers::BathTubeContainWater);
  }

 private:
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles
