/*
 * Swaps the ball's picture between normal and knitting, through the IChangeSprite calls it offers
 * to its MovableObject in Start.
 */
#include "game/objects/living_room/Yarn.h"

#include "game/interaction/MovableObject.h"
#include "platform/Rendering.h"

namespace moffles {

MOFFLES_COMPONENT(Yarn);

void Yarn::Awake() {
  _thisSpriteRenderer = gameObject()->GetComponentInChildren<SpriteRenderer>();
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _yarnNormal;
}

void Yarn::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
}

// The renderer's sprite is the only record of the state, so setting another picture elsewhere
// would change this answer too.
bool Yarn::IsKnitting() const {
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  return r && r->sprite == _yarnKnitting;
}

void Yarn::ChangeSpriteUpdate(Moffle*, bool) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _yarnKnitting;
}

void Yarn::ChangeSpriteOnRemove() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _yarnNormal;
}

}  // namespace moffles
