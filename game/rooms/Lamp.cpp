#include "game/rooms/Lamp.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Rendering.h"

namespace moffles {

void Lamp::Describe(TypeInfo<Lamp>& t) {
  t.Field("_turnLightOnOffSound", &Lamp::_turnLightOnOffSound);
  t.Field("_changeInPitchForSound", &Lamp::_changeInPitchForSound);
  t.Field("_nameOfThisLamp", &Lamp::_nameOfThisLamp);
  t.Field("_turnedOn", &Lamp::_turnedOn);
  t.Field("_turnedOff", &Lamp::_turnedOff);
}
MOFFLES_COMPONENT(Lamp);

void Lamp::Awake() {
  _light = gameObject()->GetComponentInChildren<Light2D>(true);
  _audioSource = GetComponent<AudioSource>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
}

void Lamp::Start() {
  if (AudioSource* a = _audioSource.Get()) a->SetPitch(1 + _changeInPitchForSound);
  GameController* gc = GameController::Instance();
  ChangeLightState(gc && gc->GetLampTurnedOn(_nameOfThisLamp));
}

void Lamp::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;  // a tap that ended a drag is no tap
  UpdateLight(!_isTurnedOn);
}

void Lamp::UpdateLight(bool turnOn) {
  ChangeLightState(turnOn);
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_turnLightOnOffSound);
  if (GameController* gc = GameController::Instance()) gc->SetLampTurnedOn(_nameOfThisLamp, turnOn);
}

void Lamp::ChangeLightState(bool turnOn) {
  if (Light2D* l = _light.Get()) l->SetEnabled(turnOn);
  if (SpriteRenderer* r = _spriteRenderer.Get()) r->sprite = turnOn ? _turnedOn : _turnedOff;
  _isTurnedOn = turnOn;
}

}  // namespace moffles
