/*
 * Switches an animation and its sound on or off with each tap. SwitchAnimation flips
 * _isAnimationPlaying and SetAnimation applies it, either by stopping the Animator or by hiding a
 * sprite, as _shouldPauseInsteadOfHiding says. Awake starts everything switched off, and the
 * controller's event governs the collider.
 */
#include "game/interaction/ObjectWithAnimation.h"

#include "game/core/GameController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void ObjectWithAnimation::Describe(TypeInfo<ObjectWithAnimation>& t) {
  t.Field("_shouldPauseInsteadOfHiding", &ObjectWithAnimation::_shouldPauseInsteadOfHiding);
  t.Method("SwitchAnimation", &ObjectWithAnimation::SwitchAnimation);
}
MOFFLES_COMPONENT(ObjectWithAnimation);

void ObjectWithAnimation::Awake() {
  Transform& t = transform();
  // Hiding works on the first child's own sprite alone. Without a child this is null, and in that
  // mode only the sound switches.
  _animatedSprite =
      t.childCount() > 0 ? t.GetChild(0)->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
  _thisAnimator = gameObject()->GetComponentInChildren<Animator>(true);
  _thisCollider = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  _isAnimationPlaying = false;
  SetAnimation(false);
  _hasBeenDraged = false;
}

void ObjectWithAnimation::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &ObjectWithAnimation::EnableCollider);
}

void ObjectWithAnimation::OnPointerClick(PointerEventData& data) {
  // A click that comes at the end of a drag must not toggle the animation.
  _hasBeenDraged = data.dragging;
  if (_hasBeenDraged) return;
  SwitchAnimation();
}

void ObjectWithAnimation::SwitchAnimation() {
  _isAnimationPlaying = !_isAnimationPlaying;
  SetAnimation(_isAnimationPlaying);
}

void ObjectWithAnimation::SetAnimation(bool play) {
  if (_shouldPauseInsteadOfHiding) {
    // A disabled Animator holds its current picture, whereas the hiding branch leaves the Animator
    // as it is.
    if (Animator* a = _thisAnimator.Get()) a->SetEnabled(play);
  } else if (SpriteRenderer* s = _animatedSprite.Get()) {
    s->SetShown(play);
  }
  if (AudioSource* src = _thisAudioSource.Get()) {
    if (play)
      src->Play();
    else
      src->Stop();
  }
}

void ObjectWithAnimation::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisCollider.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
