// A numeric entry field (the parents' gate): digits only, filled by an on-screen digit pad, never
// by the operating system's keyboard. A hardware keyboard's digits, backspace and return work
// too while the field has the focus (a tap on it, or ActivateInputField).
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Text;

class InputField : public Component, public IPointerClickHandler {
 public:
  std::string text;
  int characterLimit = 0;  // 0: no limit
  bool interactable = true;
  Ref<Text> textComponent;  // shows the text; kept in step with it
  Event<const std::string&> onValueChanged;
  Event<const std::string&> onEndEdit;

  // Ignores anything but a digit, and digits beyond the limit.
  void Append(char c);
  void Backspace();
  void Clear();
  // Replaces the text, keeping only its digits up to the limit.
  void SetText(const std::string& value);

  bool isFocused() const { return _focused; }
  void ActivateInputField();
  // Ends the edit: onEndEdit with the text.
  void DeactivateInputField();

  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnPointerClick(PointerEventData& data) override;

  static void Describe(TypeInfo<InputField>& t);

 private:
  void Changed();
  bool _focused = false;
};

}  // namespace moffles
