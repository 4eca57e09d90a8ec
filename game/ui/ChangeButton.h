// The change button in the interface's corner: its change face opens the change-background mode,
// its exit face (shown while anything is open) closes whatever is open. The face swaps halfway
// through the turn animation, when the animation calls UpdateButtonImageThenAnimating.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class Button;
class Image;

class ChangeButton : public Component {
 public:
  void TurnButton();
  void UpdateButtonImageThenAnimating();
  void EnableButton(bool enable);
  bool IsShowingExitImage() const { return _isShowingExitImage; }

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ChangeButton>& t);

 private:
  void SwitchChangeBackgroundMode();
  void ShowFace();

  const Sprite* _turnOnChangeBackgroundImage = nullptr;
  const Sprite* _turnOffChangeBackgroundImage = nullptr;
  Ref<Image> _thisButtonImage;
  Ref<Button> _thisButton;
  Ref<Animator> _thisAnimator;
  Ref<AudioSource> _thisAudioSource;
  bool _isInChangeBackgroundMode = false;
  bool _isShowingExitImage = false;
};

}  // namespace moffles
