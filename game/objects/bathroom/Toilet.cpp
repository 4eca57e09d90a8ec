/*
 * A tap on the button starts a timed flush, and Update ends it by comparing the engine's clock
 * with the time the flush began. Both ends go through ShowToiletFlushing, so the water, the
 * button's place and the countdown flag change together. Awake looks up the water and the sound
 * source, and Start hooks up the button.
 */
#include "game/objects/bathroom/Toilet.h"

#include "game/interaction/ClickedOnObjectPart.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void Toilet::Describe(TypeInfo<Toilet>& t) {
  t.Field("_flushingTime", &Toilet::_flushingTime);
  t.Field("_clickedOnFlushButton", &Toilet::_clickedOnFlushButton);
  t.Field("_flushButtonTransform", &Toilet::_flushButtonTransform);
  t.Field("_pushedFlushButtonPosition", &Toilet::_pushedFlushButtonPosition);
  t.Field("_flushingSound", &Toilet::_flushingSound);
}
MOFFLES_COMPONENT(Toilet);

void Toilet::Awake() {
  _thisAudioSource = GetComponent<AudioSource>();
  if (transform().childCount() > 0) _flushWater = transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>();
}

void Toilet::Start() {
  _shouldCountDownTimeForFlushingToilet = false;
  // The resting place is read before ShowToiletFlushing(false), which moves the button to it; the
  // other way round the button would jump to the zero vector.
  if (GameObject* b = _flushButtonTransform.Get()) _startFlushButtonPosition = b->transform().localPosition();
  ShowToiletFlushing(false);
  if (ClickedOnObjectPart* c = _clickedOnFlushButton.Get()) c->clickedEvent.Add(this, &Toilet::FlushToilet);
}

void Toilet::FlushToilet() { ShowToiletFlushing(true); }

void Toilet::ShowToiletFlushing(bool isFlushing) {
  if (SpriteRenderer* w = _flushWater.Get()) w->SetShown(isFlushing);
  _shouldCountDownTimeForFlushingToilet = isFlushing;
  GameObject* b = _flushButtonTransform.Get();
  Transform* button = b ? &b->transform() : nullptr;
  if (isFlushing) {
    // A second tap overwrites the start time: with the default of 2 seconds, taps at 10.0 and 11.5
    // end the flush just after 13.5.
    _startFlushTime = Engine::Current().preciseTime();
    if (button) button->SetLocalPosition(_pushedFlushButtonPosition);
    if (AudioSource* a = _thisAudioSource.Get(); a && _flushingSound) a->PlayOneShot(_flushingSound);
  } else if (button) {
    button->SetLocalPosition(_startFlushButtonPosition);
  }
}

void Toilet::Update() {
  if (_shouldCountDownTimeForFlushingToilet &&
      Engine::Current().preciseTime() - _startFlushTime > static_cast<double>(_flushingTime))
    ShowToiletFlushing(false);
}

}  // namespace moffles
