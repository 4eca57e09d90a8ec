/*
 * Holds a string of digits and reports edits to it. Append, Backspace, Clear and SetText pass
 * through Changed when the text really changes, which refreshes the label and then raises
 * onValueChanged. Focus only decides whether Update feeds hardware keys into those same edits.
 */
#include "platform/InputField.h"

#include "platform/CanvasGroup.h"
#include "platform/Input.h"
#include "platform/Text.h"

namespace moffles {

namespace {
bool IsDigit(char c) {
  return c >= '0' && c <= '9';
}
}  // namespace

void InputField::Append(char c) {
  if (!interactable || !IsDigit(c)) return;
  if (characterLimit > 0 && static_cast<int>(text.size()) >= characterLimit) return;
  text.push_back(c);
  Changed();
}

void InputField::Backspace() {
  if (!interactable || text.empty()) return;
  text.pop_back();
  Changed();
}

void InputField::Clear() {
  if (text.empty()) return;
  text.clear();
  Changed();
}

// Works even when not interactable. The digits are gathered aside first, so an equal result raises
// no event: with a limit of 4, "12a345" gives "1234".
void InputField::SetText(const std::string& value) {
  std::string digits;
  for (char c : value)
    if (IsDigit(c) && (characterLimit <= 0 || static_cast<int>(digits.size()) < characterLimit))
      digits.push_back(c);
  if (digits == text) return;
  text = std::move(digits);
  Changed();
}

void InputField::Changed() {
  if (Text* t = textComponent.Get()) t->text = text;
  onValueChanged(text);
}

void InputField::ActivateInputField() {
  if (interactable) _focused = true;
}

void InputField::DeactivateInputField() {
  if (!_focused) return;
  // Cleared before the event, so a handler that ends the edit again returns at once.
  _focused = false;
  onEndEdit(text);
}

void InputField::Start() {
  // Scene data may give a text that breaks the rules: keep only what the field can hold.
  std::string given = std::move(text);
  // Filled directly, not through Changed: the initial text raises no onValueChanged.
  text.clear();
  for (char c : given)
    if (IsDigit(c) && (characterLimit <= 0 || static_cast<int>(text.size()) < characterLimit))
      text.push_back(c);
  if (Text* t = textComponent.Get()) t->text = text;
}

void InputField::Update() {
  if (!_focused) return;
  // Relies on Digit0 to Digit9 being consecutive: d = 3 gives Digit3 and '3'.
  for (int d = 0; d <= 9; ++d)
    if (Input::GetKeyDown(static_cast<KeyCode>(static_cast<int>(KeyCode::Digit0) + d)))
      Append(static_cast<char>('0' + d));
  if (Input::GetKeyDown(KeyCode::Backspace)) Backspace();
  // Last, so onEndEdit carries this frame's digits.
  if (Input::GetKeyDown(KeyCode::Return)) DeactivateInputField();
}

void InputField::OnDisable() {
  DeactivateInputField();
}

void InputField::OnPointerClick(PointerEventData&) {
  if (CanvasGroup::InteractableFor(gameObject())) ActivateInputField();
}

void InputField::Describe(TypeInfo<InputField>& t) {
  t.Field("text", &InputField::text);
  t.Field("characterLimit", &InputField::characterLimit);
  t.Field("interactable", &InputField::interactable);
  t.Field("textComponent", &InputField::textComponent);
}
MOFFLES_COMPONENT(InputField);

}  // namespace moffles
