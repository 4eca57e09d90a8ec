// A thing that a tap sets going and a second tap stops: a looping animation with its sound.
// Stopped, the animated picture hides, or stays frozen where it is when the scene asks for that.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class ObjectWithAnimation : public Component, public IPointerClickHandler {
 public:
  void SwitchAnimation();
  bool IsAnimationPlaying() const { return _isAnimationPlaying; }

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<ObjectWithAnimation>& t);

 private:
  void SetAnimation(bool play);
  void EnableCollider(bool enable);

  bool _shouldPauseInsteadOfHiding = false;
  Ref<SpriteRenderer> _animatedSprite;
  Ref<Animator> _thisAnimator;
  bool _isAnimationPlaying = false;
  bool _hasBeenDraged = false;
  Ref<BoxCollider2D> _thisCollider;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles
