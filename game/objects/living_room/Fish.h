// The fish in its bowl: it swims to and fro and turns about at each end (half turned, facing the
// child, half turned, then the other way). A tap on the bowl makes it turn at once and blow a
// bubble.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class Fish : public Component {
 public:
  bool IsTurning() const { return _isRotating; }
  bool FacesNormally() const { return _turningNormal; }
  float Speed() const { return _swimmingSpeed; }
  void RotateFish();

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(TypeInfo<Fish>& t);

 private:
  Routine ShowRotatingFishSprite();

  float _swimmingSpeed = 0.1f;
  float _boundsCoordinate = 0.3f;
  float _negativeBoundsCoordinate = -0.3f;
  float _turningAnimationSpeed = 0.1f;
  bool _canSwim = false;
  Vec3 _normalVector{1, 1, 1}, _mirrorVector{-1, 1, 1};
  bool _turningNormal = true;
  bool _isRotating = false;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  const Sprite* _normalFish = nullptr;
  const Sprite* _turningHalfFish = nullptr;
  const Sprite* _turningFish = nullptr;
};

// The bowl around the fish: a tap turns the fish and plays a bubble.
class FishBowl : public Component, public IPointerClickHandler {
 public:
  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<FishBowl>& t) { t.Field("_bubbleSound", &FishBowl::_bubbleSound); }

 private:
  void EnableCollider(bool enable);
  const AudioClip* _bubbleSound = nullptr;
  Ref<Fish> _fish;
  Ref<class AudioSource> _audioSource;
  Ref<class BoxCollider2D> _collider;
  Ref<class Animator> _bubbles;
};

}  // namespace moffles
