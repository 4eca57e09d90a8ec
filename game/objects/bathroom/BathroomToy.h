// A bath toy: while it floats in the full tub it bobs gently on the water line; a finger lifting it
// out stops the bobbing.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BathroomToy : public Component {
 public:
  bool isInBathTub = false;
  float amplitude = 0.04f;
  float speed = 2.5f;

  // Floats from now on, bobbing about this height.
  void FloatAt(float waterLine);
  float WaterLine() const { return _yPosition; }

  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<BathroomToy>& t);

 private:
  void Lifted();

  float _yPosition = 0;
  float _newYPosition = 0;
};

}  // namespace moffles
