/*
 * Shows the towel with one of three sprites and remembers which state it is in. The start of a
 * drag, a sprite update from a holding Moffle and the rack's call each lead to SetSpriteForTowel,
 * so the state and the picture are changed in one place.
 */
#include "game/objects/bathroom/Towel.h"

#include "game/interaction/MovableObject.h"
#include "platform/Rendering.h"

namespace moffles {

void Towel::Describe(TypeInfo<Towel>& t) {
  t.Field("_towelHanging", &Towel::_towelHanging);
  t.Field("_towelIsNew", &Towel::_towelIsNew);
  t.Field("_towelInUse", &Towel::_towelInUse);
}
MOFFLES_COMPONENT(Towel);

void Towel::Awake() { _thisSpriteRenderer = gameObject()->GetComponentInChildren<SpriteRenderer>(true); }

void Towel::Start() {
  SetSpriteForTowel(TowelState::Hanging);
  if (MovableObject* m = GetComponent<MovableObject>()) {
    m->SetChangeSprite(this);
    m->beganDragEvent.Add(this, &Towel::DragBegan);
  }
}

void Towel::SetSpriteForTowel(TowelState state) {
  // Stored before the renderer is looked for, so State() is right even when there is none.
  _state = state;
  const Sprite* s = state == TowelState::Hanging ? _towelHanging : state == TowelState::New ? _towelIsNew : _towelInUse;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = s;
}

void Towel::DragBegan() { SetSpriteForTowel(TowelState::New); }
void Towel::ChangeSpriteUpdate(Moffle*, bool) { SetSpriteForTowel(TowelState::InUse); }
void Towel::SetTowelToHaning() { SetSpriteForTowel(TowelState::Hanging); }

}  // namespace moffles
