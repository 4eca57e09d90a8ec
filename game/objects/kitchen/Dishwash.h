// The dishwasher: its button starts one wash of a fixed time, the working light blinking and the
// window's suds turning while the washing sound plays. A tap during a wash starts it over.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class ClickedOnObjectPart;
class SpriteRenderer;

class Dishwash : public Component {
 public:
  bool IsWashing() const { return _shouldRunWorkingLights; }
  float RunTime() const { return _turnOnWorkingLightsRunTime; }

  void StartAnimation();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<Dishwash>& t);

 private:
  void EnableAnimation(bool enable);

  const Sprite* _turnOffSprite = nullptr;
  Ref<ClickedOnObjectPart> _turnOnButton;
  float _turnOnWorkingLightsRunTime = 6;
  const AudioClip* _workingSound = nullptr;
  const AudioClip* _doneSound = nullptr;  // a soft chime as a wash ends
  double _startWorkingLightsTime = 0;
  bool _shouldRunWorkingLights = false;
  Ref<Animator> _thisAnimator;
  Ref<SpriteRenderer> _workingLightRenderer;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles
