#include "platform/Physics2D.h"

namespace moffles {
void PhysicsWorld::Step() { (void)_engine; }
}  // namespace moffles
