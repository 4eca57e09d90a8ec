// The snow globe on the window sill: shaken by a finger (a quick drag to and fro), it snows for a
// while; a shake while it snows doesn't make the snow last longer. A plain tap makes it wobble and
// tinkle.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class SnowGloble : public Component,
                   public IPointerClickHandler,
                   public IBeginDragHandler,
                   public IDragHandler,
                   public IEndDragHandler {
 public:
  bool IsSnowing() const { return _haveTriggeredSnow; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData&) override {}
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData&) override;
  static void Describe(TypeInfo<SnowGloble>& t);

 private:
  void EnableSnow(bool enable);
  void EnableCollider(bool enable);

  Ref<SpriteRenderer> _snowSpriteRenderer;
  bool _haveTriggeredSnow = false;
  float _snowAnimationTime = 5;
  float _minimumDragDelta = 12;
  double _startTime = 0;
  float _absXValue = 0, _absYValue = 0;
  const AudioClip* _snowSound = nullptr;
  const AudioClip* _tapSound = nullptr;
  Ref<AudioSource> _audioSource;
  Ref<BoxCollider2D> _collider;
  float _wobble = 0;  // seconds of wobble left
};

}  // namespace moffles
