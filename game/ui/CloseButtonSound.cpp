/*
 * Ties the button's click to a one-shot sound; the source is a registered field, not looked up on
 * this object, and without one the click is silent.
 */
#include "game/ui/CloseButtonSound.h"

#include "platform/AudioSource.h"
#include "platform/Button.h"

namespace moffles {

MOFFLES_COMPONENT(CloseButtonSound);

void CloseButtonSound::Awake() {
  _thisButton = GetComponent<Button>();
}

void CloseButtonSound::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &CloseButtonSound::PlayCloseSound);
}

void CloseButtonSound::PlayCloseSound() {
  if (AudioSource* s = _audioSource.Get()) s->PlayOneShot(_sound);
}

}  // namespace moffles
