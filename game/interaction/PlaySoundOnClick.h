// A thing that sounds when tapped, unless its audio source is already busy (its own loop, or the
// sound of the last tap still ringing).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;

class PlaySoundOnClick : public Component, public IPointerClickHandler {
 public:
  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<PlaySoundOnClick>& t) {
    t.Field("_soundToPlayOnClick", &PlaySoundOnClick::_soundToPlayOnClick);
  }

 private:
  const AudioClip* _soundToPlayOnClick = nullptr;
  Ref<AudioSource> _audioSource;
  bool _hasBeenDraged = false;
};

}  // namespace moffles
