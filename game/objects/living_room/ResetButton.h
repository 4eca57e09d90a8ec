// The telephone's reset key: a tap spins it and clears the display.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;

class ResetButton : public Component, public IPointerClickHandler {
 public:
  Event<> resetEvent;

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<ResetButton>&) {}

 private:
  Ref<Animator> _thisAnimator;
  Ref<AudioSource> _audioSource;
};

}  // namespace moffles
