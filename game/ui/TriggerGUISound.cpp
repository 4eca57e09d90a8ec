#include "game/ui/TriggerGUISound.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"

namespace moffles {

void TriggerGUISound::Describe(TypeInfo<TriggerGUISound>& t) {
  t.Field("_shouldPlaySound", &TriggerGUISound::_shouldPlaySound);
  t.Method("PlayGUISound", &TriggerGUISound::PlayGUISound);
}
MOFFLES_COMPONENT(TriggerGUISound);

void TriggerGUISound::Awake() {
  _thisAudioSource = GetComponent<AudioSource>();
}

void TriggerGUISound::Start() {
  // Scene data cannot bind a button's click to an operation, so a button beside us plays us.
  if (Button* b = GetComponent<Button>()) b->onClick.Add(this, &TriggerGUISound::PlayGUISound);
}

void TriggerGUISound::PlayGUISound() {
  if (!_shouldPlaySound) return;
  if (AudioSource* s = _thisAudioSource.Get()) s->Play();
}

}  // namespace moffles
