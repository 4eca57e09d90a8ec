/*
 * Keeps a sprite's sorting order ten above the controller's object sorting index, which it asks
 * for without an increment. The order is set once in Start and again at each collision event of
 * the zone.
 */
#include "game/interaction/AlwaysStayInFront.h"

#include "game/core/GameController.h"
#include "game/interaction/SetLayerOnCollision.h"
#include "platform/Rendering.h"

namespace moffles {

MOFFLES_COMPONENT(AlwaysStayInFront);

void AlwaysStayInFront::Awake() {
  _spriteRenderer = GetComponent<SpriteRenderer>();
  _zone = GetComponent<SetLayerOnCollision>();
}

void AlwaysStayInFront::Start() {
  if (SetLayerOnCollision* z = _zone.Get()) z->objectCollisionEvent.Add(this, &AlwaysStayInFront::UpdateSpriteRenderer);
  UpdateSpriteRenderer();
}

void AlwaysStayInFront::UpdateSpriteRenderer() {
  GameController* gc = GameController::Instance();
  _sortingIndex = gc ? gc->GetObjectSortingIndex(false) : 0;
  // Without a controller the index is 0, so the order becomes 10.
  if (SpriteRenderer* r = _spriteRenderer.Get()) r->sortingOrder = _sortingIndex + 10;
}

}  // namespace moffles
