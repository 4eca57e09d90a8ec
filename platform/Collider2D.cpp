#include "platform/Collider2D.h"

#include <typeinfo>

#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rigidbody2D.h"

namespace moffles {

namespace {
uint32_t g_nextColliderId = 1;
}

Collider2D::Collider2D() : _id(g_nextColliderId++) {}

// Runs for every collider every step: an exact type test is far cheaper than dynamic_cast, which
// compares type names at every level of each component's class hierarchy.
Rigidbody2D* Collider2D::attachedRigidbody() const {
  for (const Transform* t = &transform(); t; t = t->parent())
    for (auto& owned : t->gameObject()->components()) {
      Component* c = owned.get();
      if (typeid(*c) == typeid(Rigidbody2D)) return static_cast<Rigidbody2D*>(c);
    }
  return nullptr;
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
