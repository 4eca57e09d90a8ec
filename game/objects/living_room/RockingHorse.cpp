/*
 * Lets a tap run the horse's animation for a limited time. The tap switches the Animator on and
 * stamps the time; Update switches it off once the stamp is older than _rockingAnimationTime. Both
 * changes go through EnableRockingHorse, which keeps flag and animator in step, while the sound is
 * started from the animation by the name registered in Describe.
 */
#include "game/objects/living_room/RockingHorse.h"

#include "game/core/GameController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

namespace moffles {

void RockingHorse::Describe(TypeInfo<RockingHorse>& t) {
  t.Field("_rockingAnimationTime", &RockingHorse::_rockingAnimationTime);
  t.Method("PlayRockingHorseSound", &RockingHorse::PlayRockingHorseSound);
}
MOFFLES_COMPONENT(RockingHorse);

void RockingHorse::Awake() {
  _thisAnimator = GetComponent<Animator>();
  _thisAudioSource = GetComponent<AudioSource>();
  _collider = GetComponent<BoxCollider2D>();
  // Off until the first tap, or the animation would run as soon as the scene loads.
  if (Animator* a = _thisAnimator.Get()) a->SetEnabled(false);
  _isRocking = false;
}

void RockingHorse::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &RockingHorse::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void RockingHorse::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void RockingHorse::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  EnableRockingHorse(true);
}

void RockingHorse::EnableRockingHorse(bool enable) {
  _isRocking = enable;
  if (Animator* a = _thisAnimator.Get()) a->SetEnabled(enable);
  // A tap while rocking only moves the stamp: with a time of 4, taps at 0 and 3 stop the horse
  // just after 7.
  if (enable)
    _startTime = Engine::Current().preciseTime();
  else if (AudioSource* s = _thisAudioSource.Get())
    s->Stop();
}

void RockingHorse::PlayRockingHorseSound() {
  if (AudioSource* s = _thisAudioSource.Get()) s->Play();
}

void RockingHorse::Update() {
  if (_isRocking && Engine::Current().preciseTime() - _startTime > static_cast<double>(_rockingAnimationTime))
    EnableRockingHorse(false);
}

}  // namespace moffles
