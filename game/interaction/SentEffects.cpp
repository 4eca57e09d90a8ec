/*
 * Registers the drop-tag and hover-tag components with the type registry.
 */
#include "game/interaction/SentDropEffect.h"
#include "game/interaction/SentHoverEffect.h"

namespace moffles {
MOFFLES_COMPONENT(SentDropEffect);
MOFFLES_COMPONENT(SentHoverEffect);
}  // namespace moffles
