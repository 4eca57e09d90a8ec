// The ball of yarn: a Moffle holding it knits (the ball shows its needles and a growing scarf).
#pragma once

#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class Yarn : public Component, public IChangeSprite {
 public:
  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override;
  bool IsKnitting() const;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Yarn>& t) {
    t.Field("_yarnNormal", &Yarn::_yarnNormal);
    t.Field("_yarnKnitting", &Yarn::_yarnKnitting);
  }

 private:
  const Sprite* _yarnNormal = nullptr;
  const Sprite* _yarnKnitting = nullptr;
  Ref<SpriteRenderer> _thisSpriteRenderer;
};

}  // namespace moffles
