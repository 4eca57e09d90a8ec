// The sink's tap: a tap on it turns the water on or off. While it runs, a cup held into the stream
// fills with water (the stream's collider is the contact area the cups look for).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class Collider2D;
class SpriteRenderer;

class Water : public Component, public IPointerClickHandler {
 public:
  bool IsRunning() const { return _isAnimationPlaying; }
  // The stream's contact area is live: the water runs and the house's colliders are on.
  bool IsStreamColliderOn() const;
  bool IsStream(const Collider2D* c) const;

  void SwitchAnimation();
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<Water>& t);

 private:
  void ShowRunning(bool run);

  Ref<SpriteRenderer> _waterSpriteRenderer;
  bool _isAnimationPlaying = false;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<BoxCollider2D> _boxColliderOnWater;
  Ref<AudioSource> _thisAudioSource;
  const AudioClip* _turnSound = nullptr;  // the tap's squeak as it is turned
  bool _collidersEnabled = true;
  float _flow = 0;  // seconds of the running water's shimmer
  Vec3 _streamScale{1, 1, 1};
};

}  // namespace moffles
