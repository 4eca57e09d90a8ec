/*
 * Registers the component; its methods are defined in the header.
 */
#include "game/interaction/ReuseAnimator.h"

namespace moffles {

MOFFLES_COMPONENT(ReuseAnimator);

}  // namespace moffles
