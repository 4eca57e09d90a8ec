/*
 * Turns a click on one tab into a broadcast that the started tabs each answer for themselves.
 * ClickedOnButton invokes the static `clickedEvent`; the handler added in Start ignores other
 * button types, toggles the tab whose id was clicked and closes the rest. Awake has to fetch the
 * Button before Start can subscribe to it.
 */
#include "game/ui/SelectExclusiveGUIButton.h"

#include "game/ui/GUIController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"

namespace moffles {

Event<int32_t, TypeOfGUIButton> SelectExclusiveGUIButton::clickedEvent;
int32_t SelectExclusiveGUIButton::_lastSelectedID = 0;

void SelectExclusiveGUIButton::Describe(TypeInfo<SelectExclusiveGUIButton>& t) {
  t.Field("_thisAnimator", &SelectExclusiveGUIButton::_thisAnimator);
  t.Field("_thisButtonID", &SelectExclusiveGUIButton::_thisButtonID);
  t.Field("_thisTypeOfButton", &SelectExclusiveGUIButton::_thisTypeOfButton);
  t.Field("_clickSound", &SelectExclusiveGUIButton::_clickSound);
  t.Field("_panelOutSound", &SelectExclusiveGUIButton::_panelOutSound);
  t.Field("_panelInSound", &SelectExclusiveGUIButton::_panelInSound);
}
MOFFLES_COMPONENT(SelectExclusiveGUIButton);

void SelectExclusiveGUIButton::Awake() {
  _thisButton = GetComponent<Button>();
  _thisAudioSource = GetComponent<AudioSource>();
  _showingContent = false;
}

void SelectExclusiveGUIButton::Start() {
  if (Button* b = _thisButton.Get())
    b->onClick.Add(this, &SelectExclusiveGUIButton::ClickedOnButton);
  clickedEvent.Add(this, &SelectExclusiveGUIButton::ShowThisButtonsContent);
}

void SelectExclusiveGUIButton::ClickedOnButton() {
  TriggerClickedEvent(_thisButtonID, _thisTypeOfButton);
  if (AudioSource* s = _thisAudioSource.Get()) s->PlayOneShot(_clickSound);
}

void SelectExclusiveGUIButton::ShowThisButtonsContent(int32_t id, TypeOfGUIButton type) {
  if (type != _thisTypeOfButton) return;
  _showingContent = id == _thisButtonID ? !_showingContent : false;
  if (Animator* a = _thisAnimator.Get()) a->SetBool("MoveIn", _showingContent);
  if (AudioSource* s = _thisAudioSource.Get())
    s->PlayOneShot(_showingContent ? _panelOutSound : _panelInSound, kPanelSoundVolume);
  GUIController* gui = GUIController::Instance();
  // Tabs may hear a click in either order. With tab 1 out and tab 2 clicked, tab 1 going first
  // clears the controller and tab 2 then records itself; with tab 2 going first, `_lastSelectedID`
  // is already 2, so tab 1 leaves the record alone.
  if (_showingContent) {
    if (gui) gui->LastShownButton(type, id);
    _lastSelectedID = id;
  } else if (_thisButtonID == _lastSelectedID) {
    if (gui) gui->SetNoButtonsToBeShown();
  }
}

}  // namespace moffles
