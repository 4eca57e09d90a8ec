#include "platform/Animator.h"

namespace moffles {
void AnimationSystem::Step(float) { (void)_engine; }
}  // namespace moffles
