// The hair-dryer: while a Moffle holds it, it whirs and blows a stream of warm air; put down, it is
// still and quiet.
#pragma once

#include "game/interaction/IChangeSprite.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class SpriteRenderer;

class Hairdryer : public Component, public IChangeSprite {
 public:
  bool IsBlowing() const;
  void TurnOnHairdryer(bool turnOn);

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override { TurnOnHairdryer(false); }

  void Awake() override;
  void Start() override;
  void Update() override;
  static void Describe(TypeInfo<Hairdryer>&) {}

 private:
  Ref<Animator> _thisAnimator;
  Ref<SpriteRenderer> _blowingAirRenderer;
  bool _isOn = false;
};

}  // namespace moffles
