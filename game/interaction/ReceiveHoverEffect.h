// A hover target: reports a dragged thing with an accepted tag coming over it, and any tagged
// thing leaving it.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;

class ReceiveHoverEffect : public Component, public IPointerEnterHandler, public IPointerExitHandler {
 public:
  using HoverObject = Event<GameObject*, bool>;
  using HoverMoffle = Event<Moffle*, bool>;
  // The bool is true when the thing comes over the target and false when it leaves.
  HoverObject hoverObjectEvent;
  // Raised instead of hoverObjectEvent for the Moffle tag, and not at all if the dragged object
  // has no Moffle component.
  HoverMoffle moffleHoverEvent;

  void Awake() override { _numberOfHoverEffects = static_cast<int32_t>(_objectReceivingHoverEffect.size()); }
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  static void Describe(TypeInfo<ReceiveHoverEffect>& t) {
    t.Field("_objectReceivingHoverEffect", &ReceiveHoverEffect::_objectReceivingHoverEffect);
  }

 private:
  void TriggerObjectHoverEvent(GameObject* sender, bool isOver);
  void TriggerMoffleHoverEvent(Moffle* moffle, bool isOver);

  // Checked on enter only, so subscribers can get a leave without an enter before it. A tag listed
  // twice raises the enter event twice.
  std::vector<HoverEffectTag> _objectReceivingHoverEffect;
  int32_t _numberOfHoverEffects = 0;
};

}  // namespace moffles
