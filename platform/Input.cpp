#include "platform/Input.h"

namespace moffles {
void PointerSystem::ProcessFrame() { (void)_engine; }
void PointerSystem::EndFrame() {}
}  // namespace moffles
