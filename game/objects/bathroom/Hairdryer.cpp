#include "game/objects/bathroom/Hairdryer.h"

#include <cmath>

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "platform/Animator.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

MOFFLES_COMPONENT(Hairdryer);

void Hairdryer::Awake() {
  _thisAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  if (transform().childCount() > 0)
    _blowingAirRenderer = transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  TurnOnHairdryer(false);
}

void Hairdryer::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
}

bool Hairdryer::IsBlowing() const {
  SpriteRenderer* r = _blowingAirRenderer.Get();
  return _isOn && r && r->shown();
}

// The air comes out a frame after it is switched on: the hand that takes the dryer sizes it by
// what it shows, and the air streaming a hand's length ahead is not part of what is held.
void Hairdryer::TurnOnHairdryer(bool turnOn) {
  _isOn = turnOn;
  if (Animator* a = _thisAnimator.Get()) a->SetEnabled(turnOn);
  if (!turnOn)
    if (SpriteRenderer* r = _blowingAirRenderer.Get()) r->SetShown(false);
}

void Hairdryer::Update() {
  if (SpriteRenderer* r = _blowingAirRenderer.Get(); r && r->shown() != _isOn) r->SetShown(_isOn);
}

// It blows towards where its Moffle faces; the turn is set, not toggled, at every pose update.
void Hairdryer::ChangeSpriteUpdate(Moffle* moffle, bool) {
  TurnOnHairdryer(true);
  if (!moffle) return;
  Vec3 s = transform().localScale();
  float x = std::abs(s.x);
  transform().SetLocalScale({moffle->LastUsedMoffleDirection() == MoffleDirection::Right ? -x : x, s.y, s.z});
}

}  // namespace moffles
