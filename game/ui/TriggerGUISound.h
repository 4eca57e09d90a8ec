// A sound of the interface played from an animation key frame or a button on the same object;
// the flag lets one animation serve buttons that should and should not sound.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;

class TriggerGUISound : public Component {
 public:
  void PlayGUISound();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<TriggerGUISound>& t);

 private:
  bool _shouldPlaySound = true;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles
