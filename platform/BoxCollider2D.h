// An oriented box: turns and scales with its object; a negative scale mirrors the offset too.
#pragma once

#include "platform/Collider2D.h"

namespace moffles {

class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};

  Shape2D WorldShape() const override;
  bool OverlapPoint(Vec2 world) const override;
  Rect WorldAABB() const override;
  // The four corners in world space, counter-clockwise.
  void WorldCorners(Vec2 out[4]) const;
  static void Describe(TypeInfo<BoxCollider2D>& t);
};

}  // namespace moffles
