/*
 * A click passes this button's picture id to GameController and then plays the button's own sound.
 * Awake has to find the Button first, because Start subscribes to it.
 */
#include "game/ui/ChangePictureGUIButton.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"

namespace moffles {

void ChangePictureGUIButton::Describe(TypeInfo<ChangePictureGUIButton>& t) {
  t.Field("_idForThisPicture", &ChangePictureGUIButton::_idForThisPicture);
}
MOFFLES_COMPONENT(ChangePictureGUIButton);

void ChangePictureGUIButton::Awake() {
  _thisButton = GetComponent<Button>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void ChangePictureGUIButton::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &ChangePictureGUIButton::ChangePicture);
}

void ChangePictureGUIButton::ChangePicture() {
  if (GameController* gc = GameController::Instance()) gc->ChangePicture(_idForThisPicture);
  // The sound does not depend on the change: it plays even when there is no GameController.
  if (AudioSource* s = _thisAudioSource.Get()) s->Play();
}

}  // namespace moffles
