#include "game/objects/entrance/Letter.h"

#include <cmath>

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Letter::Describe(TypeInfo<Letter>& t) {
  t.Field("_letterClosed", &Letter::_letterClosed);
  t.Field("_letterFrontReading", &Letter::_letterFrontReading);
  t.Field("_letterSideReading", &Letter::_letterSideReading);
  t.Field("_offsetTurned", &Letter::_offsetTurned);
  t.Field("_sizeTurned", &Letter::_sizeTurned);
  t.Field("_offsetFront", &Letter::_offsetFront);
  t.Field("_sizeFront", &Letter::_sizeFront);
  t.Field("_unfoldSound", &Letter::_unfoldSound);
  t.Field("_foldSound", &Letter::_foldSound);
}
MOFFLES_COMPONENT(Letter);

void Letter::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    _offsetNormal = c->offset;
    _sizeNormal = c->size;
  }
}

void Letter::Start() {
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
}

void Letter::UseCollider(Vec2 offset, Vec2 size) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    c->offset = offset;
    c->size = size;
  }
}

void Letter::ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) {
  MoffleDirection d = moffle ? moffle->LastUsedMoffleDirection() : MoffleDirection::Front;
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  if (d == MoffleDirection::Front) {
    if (r) r->sprite = _letterFrontReading;
    UseCollider(_offsetFront, _sizeFront);
  } else {
    if (r) r->sprite = _letterSideReading;
    UseCollider(_offsetTurned, _sizeTurned);
  }
  _lastUsedMoffleDirection = d;
  // The side picture is drawn turned to the left; a Moffle turned to the right is drawn
  // mirrored, and its hand with the letter in it, so the letter itself is never flipped: a flip
  // of its own at every update would turn it away and back again as its holder moves.
  Vec3 s = transform().localScale();
  transform().SetLocalScale({std::abs(s.x), s.y, s.z});
  if (wasDropped)
    if (AudioSource* a = GetComponent<AudioSource>(); a && _unfoldSound) a->PlayOneShot(_unfoldSound);
}

void Letter::ChangeSpriteOnRemove() {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _letterClosed;
  UseCollider(_offsetNormal, _sizeNormal);
  if (AudioSource* a = GetComponent<AudioSource>(); a && _foldSound) a->PlayOneShot(_foldSound);
}

}  // namespace moffles
