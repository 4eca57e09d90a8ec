// One animated part of the house seen from outside: comes alive at its time and on every tap.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;

class ClickOnIntroPart : public Component, public IPointerClickHandler {
 public:
  void Activate();
  void PlaySound();

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override {
    if (!data.dragging) Activate();
  }
  static void Describe(TypeInfo<ClickOnIntroPart>& t) {
    t.Field("_sound", &ClickOnIntroPart::_sound);
    t.Method("Activate", &ClickOnIntroPart::Activate);
    t.Method("PlaySound", &ClickOnIntroPart::PlaySound);
  }

 private:
  Ref<Animator> _thisAnimator;
  Ref<AudioSource> _thisAudioSource;
  const AudioClip* _sound = nullptr;
};

}  // namespace moffles
