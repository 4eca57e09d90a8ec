/*
 * Runs one timed wash: the button's click event leads to StartAnimation, which notes the time and
 * switches the animator and washing sound on. Update watches the clock and calls
 * EnableAnimation(false) when the time is up. That one method sets both states, and
 * _shouldRunWorkingLights tells Update whether there is a wash to end.
 */
#include "game/objects/kitchen/Dishwash.h"

#include "game/interaction/ClickedOnObjectPart.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void Dishwash::Describe(TypeInfo<Dishwash>& t) {
  t.Field("_turnOffSprite", &Dishwash::_turnOffSprite);
  t.Field("_turnOnButton", &Dishwash::_turnOnButton);
  t.Field("_turnOnWorkingLightsRunTime", &Dishwash::_turnOnWorkingLightsRunTime);
  t.Field("_workingSound", &Dishwash::_workingSound);
  t.Field("_doneSound", &Dishwash::_doneSound);
}
MOFFLES_COMPONENT(Dishwash);

void Dishwash::Awake() {
  _thisAnimator = GetComponentInChildren<Animator>(true);
  // The working light is the renderer on the animator's own object; the renderers below it are
  // treated as suds.
  if (Animator* a = _thisAnimator.Get())
    _workingLightRenderer = a->gameObject()->GetComponent<SpriteRenderer>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void Dishwash::Start() {
  if (ClickedOnObjectPart* b = _turnOnButton.Get())
    b->clickedEvent.Add(this, &Dishwash::StartAnimation);
  // Puts the machine into its resting look. No wash was running, so the chime stays silent.
  EnableAnimation(false);
}

void Dishwash::EnableAnimation(bool enable) {
  // The old state is read before it is overwritten, because only the end of a real wash may play
  // the done sound.
  bool wasWashing = _shouldRunWorkingLights;
  _shouldRunWorkingLights = enable;
  Animator* a = _thisAnimator.Get();
  if (a) a->SetEnabled(enable);
  if (enable) {
    if (a) a->Play("Wash");
    // As the source's own clip, so a tap during a wash starts the sound over instead of layering
    // it.
    if (AudioSource* s = _thisAudioSource.Get()) {
      s->SetClip(_workingSound);
      s->Play();
    }
    return;
  }
  if (SpriteRenderer* r = _workingLightRenderer.Get())
    if (_turnOffSprite) r->sprite = _turnOffSprite;
  // A disabled animator holds its pose: the suds it turned must not stay in a dark window.
  if (a)
    for (SpriteRenderer* r : a->gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
      if (r != _workingLightRenderer.Get()) r->SetShown(false);
  if (wasWashing)
    if (AudioSource* s = _thisAudioSource.Get()) s->PlayOneShot(_doneSound);
}

void Dishwash::StartAnimation() {
  // A tap during a wash moves the start time forward: with a run time of 6, a tap after 4 seconds
  // makes the wash last about 10 in all.
  _startWorkingLightsTime = Engine::Current().preciseTime();
  EnableAnimation(true);
}

void Dishwash::Update() {
  // The wash ends on the first frame more than the run time after its start, so it can overrun by
  // up to a frame.
  if (_shouldRunWorkingLights && Engine::Current().preciseTime() - _startWorkingLightsTime >
                                     static_cast<double>(_turnOnWorkingLightsRunTime))
    EnableAnimation(false);
}

}  // namespace moffles
