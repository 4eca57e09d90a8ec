// One key of the parents' gate's on-screen digit pad: types its digit into the gate's field, or,
// as the erase key, takes the last digit back. The field itself refuses anything past its limit.
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Button;
class InputField;

class DigitPadKey : public Component {
 public:
  void ClickedOnKey();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<DigitPadKey>& t) {
    t.Field("_digit", &DigitPadKey::_digit);
    t.Field("_isEraseKey", &DigitPadKey::_isEraseKey);
    t.Field("_inputField", &DigitPadKey::_inputField);
  }

 private:
  InputField* Field() const;

  int32_t _digit = 0;
  bool _isEraseKey = false;
  Ref<InputField> _inputField;  // optional: else the field of the gate the key lies in
  Ref<Button> _thisButton;
};

}  // namespace moffles
