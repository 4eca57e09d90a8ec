// The press sound of a button that hides its own page, such as the parents' gate's exit: a
// source on the page would fall silent the moment the page is hidden, so the sound is played as
// a one-shot on a source outside it (one on the canvas, say).
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class Button;

class CloseButtonSound : public Component {
 public:
  void PlayCloseSound();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<CloseButtonSound>& t) {
    t.Field("_sound", &CloseButtonSound::_sound);
    t.Field("_audioSource", &CloseButtonSound::_audioSource);
  }

 private:
  const AudioClip* _sound = nullptr;
  Ref<AudioSource> _audioSource;
  Ref<Button> _thisButton;
};

}  // namespace moffles
