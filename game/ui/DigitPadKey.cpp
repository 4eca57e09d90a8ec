/*
 * A click finds the target input field and then erases or appends one character; without a field
 * it does nothing.
 */
#include "game/ui/DigitPadKey.h"

#include "game/ui/ParentsControl.h"
#include "platform/Button.h"
#include "platform/InputField.h"

namespace moffles {

MOFFLES_COMPONENT(DigitPadKey);

void DigitPadKey::Awake() {
  _thisButton = GetComponent<Button>();
}

void DigitPadKey::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &DigitPadKey::ClickedOnKey);
}

InputField* DigitPadKey::Field() const {
  if (InputField* f = _inputField.Get()) return f;
  ParentsControl* gate = GetComponentInParent<ParentsControl>();
  return gate ? gate->ThisInputField() : nullptr;
}

void DigitPadKey::ClickedOnKey() {
  InputField* f = Field();
  if (!f) return;
  // Erasing wins over any digit set. Otherwise 7 becomes '0' + 7, the character '7', and a value
  // outside 0 to 9 types nothing.
  if (_isEraseKey)
    f->Backspace();
  else if (_digit >= 0 && _digit <= 9)
    f->Append(static_cast<char>('0' + _digit));
}

}  // namespace moffles
