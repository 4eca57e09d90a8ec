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
  Transform* thing = nullptr;
  if (Moffle* m = _moffle.Get()) {
    cast = m->IsShown() && !m->IsCurrentlyPlacedOnObject();
    airborne = m->IsBeingDragged() || m->IsFalling();
    thing = &m->transform();
  } else if (MovableObject* o = _object.Get()) {
    cast = !o->ThisObjectIsHoldByMoffle() && !o->isPlacedInsideObject;
    airborne = o->IsBeingDragged() || o->IsFalling();
    thing = &o->transform();
  }
  if (!cast) _hasGround = false;
  // Standing still where it was last seen standing: nothing changes (a steady frame).
  if (cast && !airborne && _cast && _atRest) return;
  Vec3 p = thing ? thing->position() : transform().position();
  if (cast && !airborne) {
    _groundY = p.y;
    _hasGround = true;
  }
  cast = cast && _hasGround;
  if (cast != _cast) {
    r->SetShown(cast);
    _cast = cast;
    _atRest = false;
  }
  if (!cast) return;
  if (!airborne) {
    transform().SetLocalPosition(_restLocal);
    transform().SetLocalScale(_restScale);
    r->color.a = _opacity;
    _atRest = true;
    return;
  }
  _atRest = false;
  // Lifted: the shadow stays on the floor below, shrinking and fading with the height.
  float h = std::max(0.0f, p.y - _groundY);
  float s = 1.0f / (1.0f + 0.3f * h);
  transform().SetLocalPosition(_restLocal);
  Vec3 at = transform().position();
  transform().SetPosition({at.x, _groundY + (at.y - p.y), at.z});
  transform().SetLocalScale({_restScale.x * s, _restScale.y * s, _restScale.z});
  r->color.a = _opacity * std::clamp(1.0f - h / 6.0f, 0.3f, 1.0f);
}

}  // namespace moffles
