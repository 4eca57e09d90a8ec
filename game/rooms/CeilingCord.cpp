#include "game/rooms/CeilingCord.h"

#include <cmath>

#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void CeilingCord::Describe(TypeInfo<CeilingCord>& t) { t.Field("_rose", &CeilingCord::_rose); }
MOFFLES_COMPONENT(CeilingCord);

void CeilingCord::Awake() {
  _cord = GetComponent<SpriteRenderer>();
  Fit();
}

// The screen may change shape at any time (a window resized, a phone turned).
void CeilingCord::Update() { Fit(); }

bool CeilingCord::IsShowing() const {
  SpriteRenderer* c = _cord.Get();
  return c && c->shown();
}

float CeilingCord::TopY() const {
  const Rect v = Camera::Main().VisibleWorld();
  return v.y + v.height;
}

void CeilingCord::Fit() {
  SpriteRenderer* cord = _cord.Get();
  if (!cord) return;
  const float top = TopY();
  const Vec3 from = transform().position();
  // The lamp's own picture already runs a little way up its cord.
  const bool show = top - from.y > 0.02f;
  cord->SetShown(show);
  if (SpriteRenderer* rose = _rose.Get()) rose->SetShown(show);
  if (!show) return;
  float parentY = 1;
  if (Transform* parent = transform().parent()) parentY = parent->lossyScale().y;
  if (std::fabs(parentY) < 1e-4f) parentY = 1;
  const float length = top - from.y + 0.02f;  // past the edge, so no gap shows at the top
  Vec3 s = transform().localScale();
  if (std::fabs(s.y * parentY - length) > 1e-4f) transform().SetLocalScale({s.x, length / parentY, s.z});
  if (SpriteRenderer* rose = _rose.Get()) {
    Vec3 r = rose->transform().position();
    if (std::fabs(r.x - from.x) > 1e-4f || std::fabs(r.y - top) > 1e-4f) rose->transform().SetPosition({from.x, top, r.z});
  }
}

}  // namespace moffles
