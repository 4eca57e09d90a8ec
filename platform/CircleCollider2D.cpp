/*
 * Turns a local offset and radius into a world circle through the transform's full map, and
 * answers point and bounds queries from that shape. Nothing is kept between calls, so a moved
 * object needs no refresh.
 */
#include "platform/CircleCollider2D.h"

#include "platform/GameObject.h"

namespace moffles {

namespace {
// The lengths of the map's axes are the world scales, with every parent's turn and scale applied.
float LargerScale(const Affine2& m) {
  // For a quarter turn with scales 3 and 2, (a, b) = (0, 3) and (c, d) = (-2, 0): the lengths are
  // 3 and 2, the result 3.
  return std::max(std::sqrt(m.a * m.a + m.b * m.b), std::sqrt(m.c * m.c + m.d * m.d));
}
}  // namespace

Shape2D CircleCollider2D::WorldShape() const {
  Affine2 m = transform().LocalToWorld();
  // A radius set from code skips the check made on loading, so its sign is dropped here.
  return Shape2D::Circle(m.Apply(offset), std::fabs(radius) * LargerScale(m));
}

bool CircleCollider2D::OverlapPoint(Vec2 world) const {
  return WorldShape().Contains(world);
}
Rect CircleCollider2D::WorldAABB() const {
  return WorldShape().Bounds();
}
Vec2 CircleCollider2D::WorldCenter() const {
  return transform().TransformPoint(offset);
}

float CircleCollider2D::WorldRadius() const {
  return std::fabs(radius) * LargerScale(transform().LocalToWorld());
}

void CircleCollider2D::Describe(TypeInfo<CircleCollider2D>& t) {
  t.Inherit<Collider2D>();
  // Written out by hand instead of through t.Field, so that a negative radius in content is
  // reported; zero passes.
  t.desc.fields.push_back(FieldDesc{"radius",
                                    [](void* obj, const Json& j, LoadContext& ctx) {
                                      float r = 0;
                                      Codec<float>::Read(j, r, ctx);
                                      if (r < 0) ctx.Fail("a circle's radius cannot be negative");
                                      static_cast<CircleCollider2D*>(obj)->radius = r;
                                    },
                                    [](const void* obj) {
                                      return Codec<float>::Write(
                                          static_cast<const CircleCollider2D*>(obj)->radius);
                                    }});
}
MOFFLES_COMPONENT(CircleCollider2D);

}  // namespace moffles
