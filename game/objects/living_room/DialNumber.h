// One place of the telephone's display: shows a dialled digit, or nothing.
#pragma once

#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class DialNumber : public Component {
 public:
  void SetDialedNumber(int index);
  int Shown() const { return _shown; }

  void Awake() override;
  static void Describe(TypeInfo<DialNumber>& t) { t.Field("_dialNumbers", &DialNumber::_dialNumbers); }

 private:
  std::vector<const Sprite*> _dialNumbers;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  int _shown = -1;
};

}  // namespace moffles
