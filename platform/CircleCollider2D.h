// A circle: its centre follows the object's transform, its radius the larger of the object's world
// scales along x and y (a circle stays a circle under a non-uniform scale).
#pragma once

#include "platform/Collider2D.h"

namespace moffles {

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;

  Shape2D WorldShape() const override;
  bool OverlapPoint(Vec2 world) const override;
  Rect WorldAABB() const override;
  Vec2 WorldCenter() const;
  float WorldRadius() const;  // scaled by the larger of the object's |scale| x and y
  static void Describe(TypeInfo<CircleCollider2D>& t);
};

}  // namespace moffles
