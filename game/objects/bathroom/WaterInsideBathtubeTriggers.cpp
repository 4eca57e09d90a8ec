/*
 * Switches its box collider with the game controller's collider event. Start subscribes without
 * asking for the present state, so this class leaves the collider as it is until the first event
 * arrives.
 */
#include "game/objects/bathroom/WaterInsideBathtubeTriggers.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"

namespace moffles {

MOFFLES_COMPONENT(WaterInsideBathtubeTriggers);

void WaterInsideBathtubeTriggers::Awake() { _thisBoxCollider2D = GetComponent<BoxCollider2D>(); }

void WaterInsideBathtubeTriggers::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &WaterInsideBathtubeTriggers::EnableCollider);
}

void WaterInsideBathtubeTriggers::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
