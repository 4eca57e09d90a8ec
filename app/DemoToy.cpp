/*
 * Eases one squash value towards 1 while pressed and 0 when let go, and derives the scale from it
 * each frame. Pointer events only set the flag, play a sound or move the toy.
 */
#include "app/DemoToy.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void DemoToy::Describe(TypeInfo<DemoToy>& t) {
  t.Field("_pressSound", &DemoToy::_pressSound);
  t.Field("_releaseSound", &DemoToy::_releaseSound);
}
MOFFLES_COMPONENT(DemoToy);

void DemoToy::Awake() {
  _restScale = transform().localScale();
  _audio = GetComponent<AudioSource>();
}

void DemoToy::Update() {
  float target = _pressed ? 1.0f : 0.0f;
  // At 60 frames a second the step is 18/60 = 0.3 of the gap: 0, 0.3, 0.51. The cap at 1 stops a
  // long frame from overshooting.
  _squash += (target - _squash) * std::min(1.0f, Time::deltaTime() * 18);
  float wobble = _pressed ? 0 : 0.06f * std::sin(Time::time() * 20) * _squash;
  transform().SetLocalScale({_restScale.x * (1 + 0.15f * _squash + wobble), _restScale.y * (1 - 0.2f * _squash - wobble),
                             _restScale.z});
}

void DemoToy::OnPointerDown(PointerEventData&) {
  _pressed = true;
  if (AudioSource* a = _audio.Get()) a->PlayOneShot(_pressSound);
}

void DemoToy::OnPointerUp(PointerEventData&) {
  _pressed = false;
  if (AudioSource* a = _audio.Get()) a->PlayOneShot(_releaseSound);
}

void DemoToy::OnDrag(PointerEventData& data) {
  Vec2 w = Camera::Main().ScreenToWorld(data.position);
  transform().SetPosition({w, transform().position().z});
}

}  // namespace moffles
