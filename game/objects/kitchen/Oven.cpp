/*
 * Switches three independent burners from three knobs. Start binds each knob to ClickedOnButton
 * with its own OvenButton value, and that method flips the flag, turns the knob, shows or hides
 * the glow and plays the sound. Switching on also starts GlowUp, whose routine id is kept per
 * button so that the next click on the same knob can stop it.
 */
#include "game/objects/kitchen/Oven.h"

#include <algorithm>

#include "game/interaction/ClickedOnObjectPart.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void Oven::Describe(TypeInfo<Oven>& t) {
  t.Field("_ovenHeating", &Oven::_ovenHeating);
  t.Field("_hotplateLeft", &Oven::_hotplateLeft);
  t.Field("_hotplateRight", &Oven::_hotplateRight);
  t.Field("_leftButton", &Oven::_leftButton);
  t.Field("_middleButton", &Oven::_middleButton);
  t.Field("_rightButton", &Oven::_rightButton);
  t.Field("_turnOnHotPlateSound", &Oven::_turnOnHotPlateSound);
  t.Field("_turnOffHotPlateSound", &Oven::_turnOffHotPlateSound);
  t.Field("_turnOnOvenSound", &Oven::_turnOnOvenSound);
  t.Field("_turnOffOvenSound", &Oven::_turnOffOvenSound);
  t.Field("_rotatedVector", &Oven::_rotatedVector);
  t.Field("_glowUpTime", &Oven::_glowUpTime);
}
MOFFLES_COMPONENT(Oven);

bool Oven::IsButtonOn(OvenButton button) const {
  switch (button) {
    case OvenButton::Left: return _isLeftButtonOn;
    case OvenButton::Middle: return _isMiddleButtonOn;
    case OvenButton::Right: return _isRightButtonOn;
  }
  // Reached only by a value outside the three named ones, which counts as off.
  return false;
}

void Oven::Awake() {
  _isLeftButtonOn = _isMiddleButtonOn = _isRightButtonOn = false;
  // The glows are hidden to match the flags cleared above, whatever the scene shows.
  for (const Ref<SpriteRenderer>& g : {_ovenHeating, _hotplateLeft, _hotplateRight})
    if (SpriteRenderer* r = g.Get()) r->SetShown(false);
  _thisAudioSource = GetComponent<AudioSource>();
}

void Oven::Start() {
  if (ClickedOnObjectPart* b = _leftButton.Get()) b->clickedEvent.Add(this, [this] { ClickedOnButton(OvenButton::Left); });
  if (ClickedOnObjectPart* b = _rightButton.Get()) b->clickedEvent.Add(this, [this] { ClickedOnButton(OvenButton::Right); });
  if (ClickedOnObjectPart* b = _middleButton.Get())
    b->clickedEvent.Add(this, [this] { ClickedOnButton(OvenButton::Middle); });
}

void Oven::ClickedOnButton(OvenButton button) {
  // Anything that is neither Left nor Middle falls to the right knob, here and in the two choices
  // below.
  bool* flag = button == OvenButton::Left ? &_isLeftButtonOn : button == OvenButton::Middle ? &_isMiddleButtonOn : &_isRightButtonOn;
  *flag = !*flag;
  bool on = *flag;
  ClickedOnObjectPart* knob =
      (button == OvenButton::Left ? _leftButton : button == OvenButton::Middle ? _middleButton : _rightButton).Get();
  // Both angles are absolute, so repeated clicks do not add up: by default -90 when on, 0 when
  // off.
  if (knob) knob->transform().SetLocalEulerAngles(on ? _rotatedVector : Vec3{0, 0, 0});
  SpriteRenderer* glow =
      (button == OvenButton::Left ? _hotplateLeft : button == OvenButton::Middle ? _ovenHeating : _hotplateRight).Get();
  size_t slot = static_cast<size_t>(button);
  // A fade still running would go on writing the alpha of this glow, and a quick off and on would
  // leave two fades at work on it.
  if (_glowRoutines[slot]) StopCoroutine(_glowRoutines[slot]);
  _glowRoutines[slot] = 0;
  ShowGlow(glow, on);
  // Started after ShowGlow, which sets the alpha to 1; the fade then takes the alpha over.
  if (on && glow) _glowRoutines[slot] = StartCoroutine(GlowUp(glow));
  const AudioClip* clip = button == OvenButton::Middle ? (on ? _turnOnOvenSound : _turnOffOvenSound)
                                                       : (on ? _turnOnHotPlateSound : _turnOffHotPlateSound);
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(clip);
}

void Oven::ShowGlow(SpriteRenderer* glow, bool on) {
  if (!glow) return;
  glow->SetShown(on);
  glow->color.a = 1;
}

// A hotplate does not go red at once: its glow fades up from nothing.
Routine Oven::GlowUp(Ref<SpriteRenderer> glow) {
  float start = Engine::Current().time();
  while (true) {
    SpriteRenderer* r = glow.Get();
    if (!r) co_return;
    // A warm-up time of zero or less avoids the division and gives the full glow at once.
    float t = _glowUpTime > 0 ? std::clamp((Engine::Current().time() - start) / _glowUpTime, 0.0f, 1.0f) : 1.0f;
    // Rises fast and then eases off: with 0.6 seconds, 0.3 seconds in gives t = 0.5 and alpha 0.5
    // * 1.5 = 0.75; t = 1 gives exactly 1.
    r->color.a = t * (2 - t);
    if (t >= 1) co_return;
    co_await NextFrame{};
  }
}

}  // namespace moffles
