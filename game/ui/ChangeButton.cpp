/*
 * A tap on the button either opens the change-background mode by starting a fade, or asks
 * GUIController to close what is open. Mode and face are separate states:
 * SwitchChangeBackgroundMode sets the mode at the tap, while the face flips later, when
 * UpdateButtonImageThenAnimating is called by name. The face, not the mode, decides between
 * opening and closing.
 */
#include "game/ui/ChangeButton.h"

#include "game/core/GameController.h"
#include "game/ui/GUIController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"

namespace moffles {

void ChangeButton::Describe(TypeInfo<ChangeButton>& t) {
  t.Field("_turnOnChangeBackgroundImage", &ChangeButton::_turnOnChangeBackgroundImage);
  t.Field("_turnOffChangeBackgroundImage", &ChangeButton::_turnOffChangeBackgroundImage);
  t.Method("UpdateButtonImageThenAnimating", &ChangeButton::UpdateButtonImageThenAnimating);
  t.Method("TurnButton", &ChangeButton::TurnButton);
  t.Method("EnableButton", &ChangeButton::EnableButton);
}
MOFFLES_COMPONENT(ChangeButton);

void ChangeButton::Awake() {
  _thisButtonImage = GetComponent<Image>();
  _thisButton = GetComponent<Button>();
  _thisAnimator = GetComponent<Animator>();
  _thisAudioSource = GetComponent<AudioSource>();
  _isInChangeBackgroundMode = false;
  _isShowingExitImage = false;
  ShowFace();
  if (Animator* a = _thisAnimator.Get()) a->SetEnabled(true);
}

void ChangeButton::Start() {
  if (Button* b = _thisButton.Get())
    b->onClick.Add(this, &ChangeButton::SwitchChangeBackgroundMode);
}

void ChangeButton::ShowFace() {
  if (Image* i = _thisButtonImage.Get())
    i->sprite = _isShowingExitImage ? _turnOffChangeBackgroundImage : _turnOnChangeBackgroundImage;
}

void ChangeButton::TurnButton() {
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger("Turn");
}

// Flips the face rather than setting it, so it must run exactly once per turn; a second call would
// bring the old face back.
void ChangeButton::UpdateButtonImageThenAnimating() {
  _isShowingExitImage = !_isShowingExitImage;
  ShowFace();
}

void ChangeButton::EnableButton(bool enable) {
  if (Button* b = _thisButton.Get()) b->interactable = enable;
}

void ChangeButton::SwitchChangeBackgroundMode() {
  GameController* gc = GameController::Instance();
  GUIController* gui = GUIController::Instance();
  if (!gc || !gui) return;
  // A close already under way waits for an open tab to slide back; a second tap now would start
  // another fade on top of it and leave the button showing the wrong face.
  if (gui->IsInExitMode()) return;
  // While opening is allowed, a tap on either face plays the sound; when it is forbidden, the exit
  // face closes silently.
  if (gc->canClickOnChangeBackgroundButton) {
    if (AudioSource* s = _thisAudioSource.Get()) s->Play();
    if (!_isShowingExitImage) {
      _isInChangeBackgroundMode = true;
      gui->StartFade(false);
      TurnButton();
      return;
    }
  } else if (!_isShowingExitImage) {
    return;
  }
  // The exit face always closes, even while opening is forbidden.
  TurnButton();
  // The flag is passed on before it is cleared: true makes the controller fade the room back in,
  // false makes it hide the current activity.
  gui->CheckIfAnyButtonsAreOpen(_isInChangeBackgroundMode);
  _isInChangeBackgroundMode = false;
}

}  // namespace moffles
