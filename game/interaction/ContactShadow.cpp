#include "game/interaction/ContactShadow.h"

#include <algorithm>

#include "game/characters/Moffle.h"
#include "game/interaction/MovableObject.h"
#include "platform/Rendering.h"

namespace moffles {

void ContactShadow::Describe(TypeInfo<ContactShadow>& t) { t.Field("_opacity", &ContactShadow::_opacity); }
MOFFLES_COMPONENT(ContactShadow);

GameObject* ContactShadow::Owner() const {
  Transform* p = transform().parent();
  return p ? p->gameObject() : nullptr;
}

void ContactShadow::Awake() {
  _renderer = GetComponent<SpriteRenderer>();
  _restLocal = transform().localPosition();
  _restScale = transform().localScale();
  // The Moffle's shadow hangs from its rig (so it sorts with the Moffle); a thing's from the thing.
  _moffle = gameObject()->GetComponentInParent<Moffle>();
  if (GameObject* o = Owner()) _object = o->GetComponent<MovableObject>();
  // Not drawn until its thing is seen standing somewhere.
  if (SpriteRenderer* r = _renderer.Get()) r->SetShown(false);
  _cast = false;
}

void ContactShadow::OnEnable() { _hasGround = false; }

void ContactShadow::Update() {
  SpriteRenderer* r = _renderer.Get();
  if (!r) return;
  bool airborne = false, cast = true;
  float y = 0, x = 0;
  if (Moffle* m = _moffle.Get()) {
    if (!m->IsShown() || m->IsCurrentlyPlacedOnObject()) {
      cast = false;
      _hasGround = false;
    }
    airborne = m->IsBeingDragged() || m->IsFalling();
    Vec3 p = m->transform().position();
    x = p.x;
    y = p.y;
  } else if (MovableObject* o = _object.Get()) {
    if (o->ThisObjectIsHoldByMoffle() || o->isPlacedInsideObject) {
      cast = false;
      _hasGround = false;
    }
    airborne = o->IsBeingDragged() || o->IsFalling();
    Vec3 p = o->transform().position();
    x = p.x;
    y = p.y;
  }
  if (cast && !airborne) {
    _groundY = y;
    _hasGround = true;
  }
  cast = cast && _hasGround;
  if (cast != _cast) {
    r->SetShown(cast);
    _cast = cast;
  }
  if (!cast) return;
  if (!airborne) {
    transform().SetLocalPosition(_restLocal);
    transform().SetLocalScale(_restScale);
    r->color.a = _opacity;
    return;
  }
  // Lifted: the shadow stays on the floor below, shrinking and fading with the height.
  float h = std::max(0.0f, y - _groundY);
  float s = 1.0f / (1.0f + 0.3f * h);
  transform().SetLocalPosition(_restLocal);
  Vec3 at = transform().position();
  transform().SetPosition({x + (at.x - x), _groundY + (at.y - y), at.z});
  transform().SetLocalScale({_restScale.x * s, _restScale.y * s, _restScale.z});
  r->color.a = _opacity * std::clamp(1.0f - h / 6.0f, 0.3f, 1.0f);
}

}  // namespace moffles
