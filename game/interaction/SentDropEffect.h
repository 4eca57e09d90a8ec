// The drop tag a dragged thing carries, so drop targets know what it is.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SentDropEffect : public Component {
 public:
  DropEffectTag SentDropEffectTag() const { return _thisDropEffectTag; }
  static void Describe(TypeInfo<SentDropEffect>& t) { t.Field("_thisDropEffectTag", &SentDropEffect::_thisDropEffectTag); }

 private:
  DropEffectTag _thisDropEffectTag = DropEffectTag::Moffle;
};

}  // namespace moffles
