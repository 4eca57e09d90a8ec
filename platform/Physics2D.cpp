#include "platform/Physics2D.h"

// Placeholder until colliders are built.
namespace moffles {
struct PhysicsWorld::Contact {};
PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {}
PhysicsWorld::~PhysicsWorld() = default;
void PhysicsWorld::Step() {}
}  // namespace moffles
