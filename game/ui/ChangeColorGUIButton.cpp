/*
 * A tap paints through GameController and is then announced on one static event that the buttons
 * share, so every subscribed button works out its own mark. OnEnable instead reads the colour back
 * from GameController, which catches changes made while the button was hidden.
 */
#include "game/ui/ChangeColorGUIButton.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Button.h"
#include "platform/Image.h"

namespace moffles {

Event<BackgroundType, MoffleColor> ChangeColorGUIButton::ClickedOnButtonEvent;

void ChangeColorGUIButton::Describe(TypeInfo<ChangeColorGUIButton>& t) {
  t.Field("_colorForThisButton", &ChangeColorGUIButton::_colorForThisButton);
  t.Field("_backgroundForThisButton", &ChangeColorGUIButton::_backgroundForThisButton);
}
MOFFLES_COMPONENT(ChangeColorGUIButton);

void ChangeColorGUIButton::Awake() {
  _thisButton = GetComponent<Button>();
  _thisAudioSource = GetComponent<AudioSource>();
  Transform& t = transform();
  // The mark is the second child, index 1. With fewer children the reference stays null, ShowMark
  // does nothing and IsMarked returns false.
  _selectedColorImage =
      t.childCount() > 1 ? t.GetChild(1)->gameObject()->GetComponent<Image>() : nullptr;
  if (Button* b = _thisButton.Get())
    b->onClick.Add(this, &ChangeColorGUIButton::ChangeColorOfLastSelectedObject);
}

void ChangeColorGUIButton::OnEnable() {
  // Shown again: the mark follows the room on screen.
  if (GameController* gc = GameController::Instance())
    ShowMark(gc->GetColorOfBackgroundType(_backgroundForThisButton) == Index(_colorForThisButton));
}

void ChangeColorGUIButton::Start() {
  ClickedOnButtonEvent.Add(this, &ChangeColorGUIButton::UpdateSelectedColor);
}

bool ChangeColorGUIButton::IsMarked() const {
  const Image* mark = _selectedColorImage.Get();
  return mark && mark->enabled();
}

void ChangeColorGUIButton::ShowMark(bool show) {
  if (Image* mark = _selectedColorImage.Get()) mark->SetEnabled(show);
}

void ChangeColorGUIButton::ChangeColorOfLastSelectedObject() {
  if (GameController* gc = GameController::Instance())
    gc->ChangeColorOnBackgroundOfType(_backgroundForThisButton, _colorForThisButton);
  // The tapped button gets its mark through this event too, by way of its own subscription.
  ClickedOnButtonEvent.Invoke(_backgroundForThisButton, _colorForThisButton);
  if (AudioSource* s = _thisAudioSource.Get()) s->Play();
}

void ChangeColorGUIButton::UpdateSelectedColor(BackgroundType background, MoffleColor colour) {
  // After a tap for Top in Red, the Top button for Red shows its mark, the other Top buttons hide
  // theirs, and buttons for another background change nothing.
  if (background == _backgroundForThisButton) ShowMark(colour == _colorForThisButton);
}

}  // namespace moffles
