// The rocking horse: a tap sets it rocking (clip-clop) for a while; another tap while it rocks
// starts the time again. It stops in whatever pose it has reached, and its sound with it.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class BoxCollider2D;

class RockingHorse : public Component, public IPointerClickHandler {
 public:
  bool IsRocking() const { return _isRocking; }
  // Called by the rocking animation at each swing.
  void PlayRockingHorseSound();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<RockingHorse>& t);

 private:
  void EnableRockingHorse(bool enable);
  void EnableCollider(bool enable);

  float _rockingAnimationTime = 4;
  Ref<Animator> _thisAnimator;
  double _startTime = 0;
  bool _isRocking = false;
  Ref<AudioSource> _thisAudioSource;
  Ref<BoxCollider2D> _collider;
};

}  // namespace moffles
