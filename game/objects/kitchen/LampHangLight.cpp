/*
 * Runs a lamp whose state is one flag, _isLightBlinking. A click flips it through SetBlinking,
 * which either darkens the lamp at once or picks a pace and starts the Blink routine; that routine
 * checks the flag at the top of each cycle. Picture and light change together in ShowLamp, so they
 * agree.
 */
#include "game/objects/kitchen/LampHangLight.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Random.h"
#include "platform/Rendering.h"

namespace moffles {

void LampHangLight::Describe(TypeInfo<LampHangLight>& t) {
  t.Field("_lampHangLightOn", &LampHangLight::_lampHangLightOn);
  t.Field("_lampHangLightOff", &LampHangLight::_lampHangLightOff);
  t.Field("_switchOnSound", &LampHangLight::_switchOnSound);
  t.Field("_switchOffSound", &LampHangLight::_switchOffSound);
}
MOFFLES_COMPONENT(LampHangLight);

void LampHangLight::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  _light = gameObject()->GetComponentInChildren<Light2D>(true);
  _isLightBlinking = false;
  // Comes after the lookups above, since ShowLamp skips a renderer or light that has not been
  // found yet.
  ShowLamp(false);
}

void LampHangLight::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &LampHangLight::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void LampHangLight::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

bool LampHangLight::ShowsLit() const {
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  // The second test matters when no lit picture is set: a renderer without a picture would
  // otherwise match null and count as lit.
  return r && r->sprite == _lampHangLightOn && _lampHangLightOn;
}

void LampHangLight::ShowLamp(bool lit) {
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = lit ? _lampHangLightOn : _lampHangLightOff;
  if (Light2D* l = _light.Get()) l->SetEnabled(lit);
}

void LampHangLight::OnPointerClick(PointerEventData& data) {
  // A drag that ends over the lamp must not switch it.
  if (data.dragging) return;
  SetBlinking(!_isLightBlinking);
  // SetBlinking has already flipped the flag, so it holds the new state here and picks the
  // matching sound.
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_isLightBlinking ? _switchOnSound : _switchOffSound);
}

void LampHangLight::SetBlinking(bool blink) {
  _isLightBlinking = blink;
  if (!blink) {
    ShowLamp(false);
    return;
  }
  // Picked before the routine starts, because Blink waits by it. The value is seconds per half
  // cycle: 0.5 gives half a second lit, half a second dark, one second in all.
  currentBlinkingFrequency = Random::Range(minimumBlinkingFrequency, maximumBlinkingFrequency);
  StartCoroutine(Blink());
}

// Each switch-on starts one of these; the routine ends only when it finds the blinking off, and
// each wait reads the latest pace picked.
Routine LampHangLight::Blink() {
  while (true) {
    if (!_isLightBlinking) {
      ShowLamp(false);
      co_return;
    }
    ShowLamp(true);
    co_await WaitForSeconds(currentBlinkingFrequency);
    ShowLamp(false);
    co_await WaitForSeconds(currentBlinkingFrequency);
  }
}

}  // namespace moffles
