/*
 * Builds the box in world space from the object's transform, offset and size, and answers point
 * tests, bounds and corners from that one shape. Nothing is cached: each query builds the shape
 * anew, so a moved object or a changed size counts from the next call on.
 */
#include "platform/BoxCollider2D.h"

#include "platform/GameObject.h"

namespace moffles {

Shape2D BoxCollider2D::WorldShape() const {
  return Shape2D::Box(transform().LocalToWorld(), offset, size);
}

bool BoxCollider2D::OverlapPoint(Vec2 world) const {
  return WorldShape().Contains(world);
}

Rect BoxCollider2D::WorldAABB() const {
  return WorldShape().Bounds();
}

void BoxCollider2D::WorldCorners(Vec2 out[4]) const {
  Shape2D s = WorldShape();
  for (int i = 0; i < 4; ++i) out[i] = s.corners[i];
}

void BoxCollider2D::Describe(TypeInfo<BoxCollider2D>& t) {
  t.Inherit<Collider2D>();
  t.desc.fields.push_back(FieldDesc{"size",
                                    [](void* obj, const Json& j, LoadContext& ctx) {
                                      Vec2 v;
                                      Codec<Vec2>::Read(j, v, ctx);
                                      // Checked on the local copy, before the collider's own size
                                      // is written. Zero passes: 0 by 2 is accepted, -1 by 2 is
                                      // reported.
                                      if (v.x < 0 || v.y < 0)
                                        ctx.Fail("a box's size cannot be negative");
                                      static_cast<BoxCollider2D*>(obj)->size = v;
                                    },
                                    [](const void* obj) {
                                      return Codec<Vec2>::Write(
                                          static_cast<const BoxCollider2D*>(obj)->size);
                                    }});
}
MOFFLES_COMPONENT(BoxCollider2D);

}  // namespace moffles
