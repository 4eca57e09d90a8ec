/*
 * Turns a click into a "Reset" animation trigger followed by resetEvent. Awake finds the button
 * and animator that Start then uses; without an animator the listeners are still told.
 */
#include "game/ui/ResetUIButton.h"

#include "platform/Animator.h"
#include "platform/Button.h"

namespace moffles {

void ResetUIButton::Describe(TypeInfo<ResetUIButton>&) {}
MOFFLES_COMPONENT(ResetUIButton);

void ResetUIButton::Awake() {
  _thisButton = GetComponent<Button>();
  _thisAnimator = GetComponent<Animator>();
}

void ResetUIButton::Start() {
  if (Animator* a = _thisAnimator.Get()) a->SetEnabled(true);
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &ResetUIButton::ClickedOnButton);
}

void ResetUIButton::ClickedOnButton() {
  if (Animator* a = _thisAnimator.Get()) a->SetTrigger("Reset");
  resetEvent.Invoke();
}

}  // namespace moffles
