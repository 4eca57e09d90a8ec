// A tab of a page of the change panel: it slides its own sub-panel out and back. All tabs hear
// every tab's click, so within one button type at most one sub-panel is out at a time, and the
// interface controller always knows which one that is.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class Button;

class SelectExclusiveGUIButton : public Component {
 public:
  static constexpr float kPanelSoundVolume = 0.1f;

  static Event<int32_t, TypeOfGUIButton> clickedEvent;

  // As a tap on that button would, without the tap sound.
  static void TriggerClickedEvent(int32_t id, TypeOfGUIButton type) {
    clickedEvent.Invoke(id, type);
  }
  static void ShowFirstButton(TypeOfGUIButton type) { TriggerClickedEvent(0, type); }

  bool IsShowingContent() const { return _showingContent; }
  int32_t ButtonID() const { return _thisButtonID; }
  TypeOfGUIButton TypeOfButton() const { return _thisTypeOfButton; }

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<SelectExclusiveGUIButton>& t);

 private:
  void ClickedOnButton();
  void ShowThisButtonsContent(int32_t id, TypeOfGUIButton type);

  static int32_t _lastSelectedID;

  Ref<Animator> _thisAnimator;
  int32_t _thisButtonID = 0;
  TypeOfGUIButton _thisTypeOfButton = TypeOfGUIButton::ColorButton;
  const AudioClip* _clickSound = nullptr;
  const AudioClip* _panelOutSound = nullptr;
  const AudioClip* _panelInSound = nullptr;
  Ref<Button> _thisButton;
  Ref<AudioSource> _thisAudioSource;
  bool _showingContent = false;
};

}  // namespace moffles
