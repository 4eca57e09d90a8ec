// The toilet's flush: a tap on its button pushes it in, the water swirls with a flushing sound and
// the button comes back out when the flush is over. A tap during a flush starts it again.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class ClickedOnObjectPart;
class GameObject;
class SpriteRenderer;

class Toilet : public Component {
 public:
  bool IsFlushing() const { return _shouldCountDownTimeForFlushingToilet; }
  void FlushToilet();

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<Toilet>& t);

 private:
  void ShowToiletFlushing(bool isFlushing);

  float _flushingTime = 2;
  Ref<SpriteRenderer> _flushWater;
  Ref<ClickedOnObjectPart> _clickedOnFlushButton;
  Ref<GameObject> _flushButtonTransform;
  Vec3 _pushedFlushButtonPosition{};
  Vec3 _startFlushButtonPosition{};
  Ref<AudioSource> _thisAudioSource;
  const AudioClip* _flushingSound = nullptr;
  bool _shouldCountDownTimeForFlushingToilet = false;
  double _startFlushTime = 0;
};

}  // namespace moffles
