#include "platform/Collider2D.h"

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace moffles {

namespace {
uint32_t g_nextColliderId = 1;
}

Collider2D::Collider2D() : _id(g_nextColliderId++) {}

Rigidbody2D* Collider2D::attachedRigidbody() const {
  return GetComponentInParent<Rigidbody2D>();
}

bool Collider2D::Overlaps(const Collider2D& other) const {
  return Shape2D::Overlap(WorldShape(), other.WorldShape());
}

void Collider2D::OnEnable() {
  Engine::Current().physics().Register(this);
}
void Collider2D::OnDisable() {
  Engine::Current().physics().Unregister(this);
}

void Collider2D::Describe(TypeInfo<Collider2D>& t) {
  t.Field("offset", &Collider2D::offset);
  t.Field("isTrigger", &Collider2D::isTrigger);
}

}  // namespace moffles
