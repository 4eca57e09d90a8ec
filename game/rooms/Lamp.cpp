#include "game/rooms/Lamp.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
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
  _collider = GetComponent<BoxCollider2D>();
}

void Lamp::Start() {
  if (AudioSource* a = _audioSource.Get()) a->SetPitch(1 + _changeInPitchForSound);
  GameController* gc = GameController::Instance();
  ChangeLightState(gc && gc->GetLampTurnedOn(_nameOfThisLamp));
  // In the paint mode the lamps can't even be seen, and behind a close-up they are out of play:
  // a tap there must not switch them.
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &Lamp::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void Lamp::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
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
