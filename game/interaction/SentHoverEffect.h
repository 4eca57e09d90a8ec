// The hover tag a dragged thing carries, so hover targets know what is over them.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SentHoverEffect : public Component {
 public:
  HoverEffectTag SentHoverEffectTag() const { return _thisHoverEffectTag; }
  static void Describe(TypeInfo<SentHoverEffect>& t) {
    t.Field("_thisHoverEffectTag", &SentHoverEffect::_thisHoverEffectTag);
  }

 private:
  HoverEffectTag _thisHoverEffectTag = HoverEffectTag::Moffle;
};

}  // namespace moffles
