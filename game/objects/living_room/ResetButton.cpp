/*
 * A tap fires the animator's Reset trigger and plays the sound where those components exist, then
 * raises resetEvent whether or not they do.
 */
#include "game/objects/living_room/ResetButton.h"

#include "platform/Animator.h"
#include "platform/AudioSource.h"

namespace moffles {

MOFFLES_COMPONENT(ResetButton);

void ResetButton::Awake() {
  _thisAnimator = GetComponent<Animator>();
  _audioSource = GetComponent<AudioSource>();
}

void ResetButton::OnPointerClick(PointerEventData&) {
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger("Reset");
  if (AudioSource* s = _audioSource.Get()) s->Play();
  resetEvent();
}

}  // namespace moffles
