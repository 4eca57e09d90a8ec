// A switchable lamp: a tap turns it on or off with a click; the house remembers its state. Like
// every touchable thing it goes untouchable while a close-up is open or the paints are out.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Light2D;
class AudioSource;
class SpriteRenderer;
class BoxCollider2D;

class Lamp : public Component, public IPointerClickHandler {
 public:
  bool IsTurnedOn() const { return _isTurnedOn; }
  LampName Name() const { return _nameOfThisLamp; }

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<Lamp>& t);

 private:
  void UpdateLight(bool turnOn);
  void ChangeLightState(bool turnOn);
  void EnableCollider(bool enable);

  const AudioClip* _turnLightOnOffSound = nullptr;
  float _changeInPitchForSound = 0;
  LampName _nameOfThisLamp = LampName::BlueLamp;
  const Sprite* _turnedOn = nullptr;
  const Sprite* _turnedOff = nullptr;
  Ref<Light2D> _light;
  Ref<AudioSource> _audioSource;
  Ref<SpriteRenderer> _spriteRenderer;
  Ref<BoxCollider2D> _collider;
  bool _isTurnedOn = false;
};

}  // namespace moffles
