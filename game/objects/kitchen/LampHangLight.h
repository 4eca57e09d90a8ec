// The hanging lamp over the cooker: a tap sets it blinking, on and off at a pace picked at random,
// and the next tap stops it dark. It starts dark at every visit.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class Light2D;
class SpriteRenderer;

class LampHangLight : public Component, public IPointerClickHandler {
 public:
  static constexpr float minimumBlinkingFrequency = 0.1f;
  static constexpr float maximumBlinkingFrequency = 0.9f;
  float currentBlinkingFrequency = minimumBlinkingFrequency;

  bool IsLightBlinking() const { return _isLightBlinking; }
  bool ShowsLit() const;
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<LampHangLight>& t);

 private:
  void SetBlinking(bool blink);
  void ShowLamp(bool lit);
  Routine Blink();

  const Sprite* _lampHangLightOn = nullptr;
  const Sprite* _lampHangLightOff = nullptr;
  const AudioClip* _switchOnSound = nullptr;
  const AudioClip* _switchOffSound = nullptr;
  bool _isLightBlinking = false;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<AudioSource> _thisAudioSource;
  Ref<Light2D> _light;
};

}  // namespace moffles
