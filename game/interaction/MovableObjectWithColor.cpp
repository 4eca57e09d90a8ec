/*
 * Registers the component that carries an object's Moffle colour.
 */
#include "game/interaction/MovableObjectWithColor.h"

namespace moffles {
MOFFLES_COMPONENT(MovableObjectWithColor);
}  // namespace moffles
