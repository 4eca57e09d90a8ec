// The bath towel: it hangs spread on its rack, is folded up while a finger carries it, and is
// wrapped about a Moffle that holds it, until it is carried again or hung up.
#pragma once

#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;

class Towel : public Component, public IChangeSprite {
 public:
  enum class TowelState : int32_t { Hanging = 0, New = 1, InUse = 2 };

  TowelState State() const { return _state; }
  void SetTowelToHaning();

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override {}

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Towel>& t);

 private:
  void SetSpriteForTowel(TowelState state);
  void DragBegan();

  const Sprite* _towelHanging = nullptr;
  const Sprite* _towelIsNew = nullptr;
  const Sprite* _towelInUse = nullptr;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  TowelState _state = TowelState::Hanging;
};

}  // namespace moffles
