// A ready-made drop reaction: puts the dropped object at an offset from this target, on a layer.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;

class SetPositionAndSortingLayerOnDropEffect : public Component {
 public:
  void Start() override;
  static void Describe(TypeInfo<SetPositionAndSortingLayerOnDropEffect>& t);

 private:
  void SetPositionAndSortingLayerForObject(GameObject* object);

  Vec3 _offsetPosition{};
  SortingLayers _seletedSortingLayer = SortingLayers::PlacedForegroundObject;
  bool _canPlaySoundOnDrop = false;
  const AudioClip* _soundToPlayOnDrop = nullptr;
  Ref<AudioSource> _audioSource;
};

}  // namespace moffles
