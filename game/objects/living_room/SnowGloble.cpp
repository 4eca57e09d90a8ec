/*
 * Turns pointer input into two independent effects, a wobble and a snowfall, that Update runs
 * down. A click or a drag refills _wobble, which shrinks by the frame time; a fast enough drag
 * shows the snow sprite and stamps _startTime, and the snow is hidden when _snowAnimationTime has
 * passed. Snow changes go through EnableSnow, so the sprite and IsSnowing agree.
 */
#include "game/objects/living_room/SnowGloble.h"

#include <cmath>

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void SnowGloble::Describe(TypeInfo<SnowGloble>& t) {
  t.Field("_snowAnimationTime", &SnowGloble::_snowAnimationTime);
  t.Field("_minimumDragDelta", &SnowGloble::_minimumDragDelta);
  t.Field("_snowSound", &SnowGloble::_snowSound);
  t.Field("_tapSound", &SnowGloble::_tapSound);
}
MOFFLES_COMPONENT(SnowGloble);

void SnowGloble::Awake() {
  if (transform().childCount() > 0)
    _snowSpriteRenderer = transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
  _audioSource = GetComponent<AudioSource>();
  _collider = GetComponent<BoxCollider2D>();
  EnableSnow(false);
}

void SnowGloble::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &SnowGloble::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void SnowGloble::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void SnowGloble::EnableSnow(bool enable) {
  if (SpriteRenderer* r = _snowSpriteRenderer.Get()) r->SetShown(enable);
  _haveTriggeredSnow = enable;
}

void SnowGloble::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  _wobble = 0.5f;
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_tapSound);
}

void SnowGloble::OnDrag(PointerEventData& data) {
  _wobble = 0.3f;
  // Leaving before the stamp is renewed is what keeps a shake during snowfall from prolonging it.
  if (_haveTriggeredSnow) return;
  _absXValue = std::abs(data.delta.x);
  _absYValue = std::abs(data.delta.y);
  // One axis is enough, and the limit itself is not: with 12, a step of (13, 0) starts the snow,
  // (12, 12) does not.
  if (_absXValue > _minimumDragDelta || _absYValue > _minimumDragDelta) {
    _startTime = Engine::Current().preciseTime();
    EnableSnow(true);
    if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_snowSound);
  }
}

void SnowGloble::OnEndDrag(PointerEventData&) {}

void SnowGloble::Update() {
  // The globe rocks a little on its foot while it is touched, then settles.
  if (_wobble > 0) {
    // Clamping at zero makes the last step write an angle of exactly 0, so the globe ends upright.
    _wobble = std::max(0.0f, _wobble - Time::deltaTime());
    // The swing is at most 14 times _wobble in degrees: 7 just after a tap (0.5), 4.2 during a
    // drag (0.3).
    transform().SetLocalEulerAngles({0, 0, 7.0f * std::sin(_wobble * 40.0f) * _wobble * 2});
  }
  if (_haveTriggeredSnow &&
      Engine::Current().preciseTime() - _startTime > static_cast<double>(_snowAnimationTime))
    EnableSnow(false);
}

}  // namespace moffles
