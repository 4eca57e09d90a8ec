// A drop target: turns a drop of a thing with an accepted tag into an event with that thing
// (the Moffle itself for the Moffle tag).
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;

class ReceiveDropEffect : public Component, public IDropHandler {
 public:
  using DropObject = Event<GameObject*>;
  using DropMoffle = Event<Moffle*>;
  DropObject dropObjectEvent;
  DropMoffle moffleDropEvent;

  void Awake() override { _numberOfDropEffects = static_cast<int32_t>(_receivedDropEffects.size()); }
  void OnDrop(PointerEventData& data) override;
  static void Describe(TypeInfo<ReceiveDropEffect>& t) {
    t.Field("_receivedDropEffects", &ReceiveDropEffect::_receivedDropEffects);
  }

 private:
  void TriggerObjectDropEvent(GameObject* sender);
  void TriggerMoffleDropEvent(Moffle* moffle);

  std::vector<DropEffectTag> _receivedDropEffects;
  int32_t _numberOfDropEffects = 0;
};

}  // namespace moffles
