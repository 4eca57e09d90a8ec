/*
 * Awake finds the AudioSource on the same object; a click then plays the clip once, while a drag
 * or a missing source or clip does nothing.
 */
#include "game/interaction/PlaySoundOnClick.h"

#include "platform/AudioSource.h"

namespace moffles {

MOFFLES_COMPONENT(PlaySoundOnClick);

void PlaySoundOnClick::Awake() {
  _audioSource = GetComponent<AudioSource>();
}

void PlaySoundOnClick::OnPointerClick(PointerEventData& data) {
  _hasBeenDraged = data.dragging;
  if (_hasBeenDraged) return;
  AudioSource* a = _audioSource.Get();
  if (a && _soundToPlayOnClick && !a->isPlaying()) a->PlayOneShot(_soundToPlayOnClick);
}

}  // namespace moffles
