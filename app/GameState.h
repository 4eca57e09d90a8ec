// The state dump of the running game: the platform's view of the scene plus the game's world
// memory and flow fields.
#pragma once

#include "platform/TypeRegistry.h"

namespace moffles {

class Engine;
Json DumpGameState(Engine& engine);

}  // namespace moffles
