/*
 * Adds the game's world memory and flow to the engine's dump; without a controller both keys stay
 * present, as null.
 */
#include "app/GameState.h"

#include "game/core/GameController.h"
#include "platform/headless/Headless.h"

namespace moffles {

Json DumpGameState(Engine& engine) {
  Json d = DumpEngineState(engine);
  if (GameController* gc = GameController::Instance()) {
    d["world"] = gc->DumpWorldMemory();
    d["controller"] = gc->DumpFlow();
  } else {
    d["world"] = nullptr;
    d["controller"] = nullptr;
  }
  return d;
}

}  // namespace moffles
