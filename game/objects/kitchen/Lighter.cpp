/*
 * Ties the flame to being carried. Start subscribes to the movable part's drag events; BeginDrag
 * and EndDrag then switch picture, flame, collider size and _isFireOn together, and IsFireOn
 * passes that flag to whoever asks. Awake has to find the renderers and the collider first, as
 * both handlers skip what is missing.
 */
#include "game/objects/kitchen/Lighter.h"

#include "game/interaction/MovableObject.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Lighter::Describe(TypeInfo<Lighter>& t) {
  t.Field("_fireIsOn", &Lighter::_fireIsOn);
  t.Field("_fireIsOff", &Lighter::_fireIsOff);
  t.Field("_colliderSizeWithFire", &Lighter::_colliderSizeWithFire);
  t.Field("_colliderSizeWithoutFire", &Lighter::_colliderSizeWithoutFire);
}
MOFFLES_COMPONENT(Lighter);

void Lighter::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  // The flame is looked for on the first child only, so the order of the children matters; without
  // a child the lighter works with no flame picture.
  if (transform().childCount() > 0)
    _thisLighterFire = transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  if (SpriteRenderer* f = _thisLighterFire.Get()) f->SetShown(false);
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void Lighter::Start() {
  // The movable part gets the pointer's drag calls; it tells the lighter about each one.
  if (MovableObject* m = GetComponent<MovableObject>()) {
    m->beganDragEvent.Add(this, &Lighter::BeginDrag);
    m->endedDragEvent.Add(this, &Lighter::EndDrag);
    // A lost drag puts the flame out just as a normal release does; otherwise it would burn on
    // with nobody carrying it.
    m->lostDragEvent.Add(this, &Lighter::EndDrag);
  }
}

void Lighter::BeginDrag() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _fireIsOn;
  if (SpriteRenderer* f = _thisLighterFire.Get()) f->SetShown(true);
  _isFireOn = true;
  // The burning size is the wider one by default, 0.56 against 0.29 at the same height of 0.44.
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->size = _colliderSizeWithFire;
  if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

// A drag count of 2 returns early and changes nothing; a count of 1, or no movable part at all,
// puts the flame out.
void Lighter::EndDrag() {
  // With two fingers on it, the first one lifted leaves it still carried and burning.
  if (MovableObject* m = GetComponent<MovableObject>(); m && m->DragsInHand() > 1) return;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _fireIsOff;
  if (SpriteRenderer* f = _thisLighterFire.Get()) f->SetShown(false);
  _isFireOn = false;
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->size = _colliderSizeWithoutFire;
}

}  // namespace moffles
