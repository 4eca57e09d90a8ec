// World-space shapes for the colliders: a box after its object's transform (a convex quadrilateral:
// turned, mirrored, or sheared by a parent's non-uniform scale) or a circle. Overlap is decided by
// separating axes. Shapes are closed: touching counts as overlapping and a point on the edge is
// inside, so a collider laid edge to edge against another reports a contact.
#pragma once

#include <cstdint>

#include "platform/Math.h"

namespace moffles {

struct Shape2D {
  enum class Kind : uint8_t { Box, Circle };
  Kind kind = Kind::Circle;
  Vec2 corners[4]{};  // a box's corners, counter-clockwise
  Vec2 center{};      // a circle's centre
  float radius = 0;   // a circle's radius

  // The box of the given local size centred on a local offset, mapped to the world.
  static Shape2D Box(const Affine2& toWorld, Vec2 offset, Vec2 size);
  static Shape2D Circle(Vec2 center, float radius);

  Rect Bounds() const;
  bool Contains(Vec2 world) const;
  static bool Overlap(const Shape2D& a, const Shape2D& b);
};

}  // namespace moffles
