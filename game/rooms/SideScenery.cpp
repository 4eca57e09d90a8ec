#include "game/rooms/SideScenery.h"

#include "game/core/GameController.h"
#include <algorithm>

#include "platform/BoxCollider2D.h"
#include "platform/Rendering.h"

namespace moffles {

MOFFLES_COMPONENT(SideScenery);

void SideScenery::Awake() {
  _sprite = GetComponent<SpriteRenderer>();
  _collider = GetComponent<BoxCollider2D>();
  Apply();
}

void SideScenery::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &SideScenery::EnableCollider);
    _collidersOn = gc->ObjectCollidersEnabled();
  }
  Apply();
}

// The screen may change shape at any time (a window resized, a phone turned).
void SideScenery::Update() { Apply(); }

void SideScenery::EnableCollider(bool enable) {
  _collidersOn = enable;
  Apply();
}

void SideScenery::Apply() {
  SpriteRenderer* sprite = _sprite.Get();
  if (!sprite || !sprite->sprite) return;
  // Judged at rest, from the picture's own size about its place: a tap's swing must not hide it.
  const Vec3 at = transform().position(), scale = transform().lossyScale();
  const Rect local = sprite->sprite->LocalBounds();
  const float x0 = at.x + local.x * scale.x, x1 = at.x + (local.x + local.width) * scale.x;
  const float y0 = at.y + local.y * scale.y, y1 = at.y + (local.y + local.height) * scale.y;
  const Rect view = Camera::Main().VisibleWorld();
  constexpr float kMargin = 0.1f;
  _inView = std::min(x0, x1) >= view.x + kMargin && std::max(x0, x1) <= view.x + view.width - kMargin &&
            std::min(y0, y1) >= view.y && std::max(y0, y1) <= view.y + view.height;
  if (sprite->shown() != _inView) sprite->SetShown(_inView);
  if (BoxCollider2D* c = _collider.Get(); c && c->enabled() != (_inView && _collidersOn))
    c->SetEnabled(_inView && _collidersOn);
}

}  // namespace moffles
