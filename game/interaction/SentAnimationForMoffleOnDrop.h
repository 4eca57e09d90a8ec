// Hands a fixed action to the Moffle that takes this object.
#pragma once

#include "game/interaction/IMoffleActionOnDrop.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class MovableObject;

class SentAnimationForMoffleOnDrop : public Component, public IMoffleActionOnDrop {
 public:
  // The Moffle passed in is ignored, so every taker gets the same action.
  MoffleOnDropAction DroppedOnMoffle(Moffle*) override { return _thisAnimationOnDrop; }
  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<SentAnimationForMoffleOnDrop>& t) {
    t.Field("_thisAnimationOnDrop", &SentAnimationForMoffleOnDrop::_thisAnimationOnDrop);
  }

 private:
  // Stays NoAction, the answer given to the Moffle, unless the described field is filled with
  // another value.
  MoffleOnDropAction _thisAnimationOnDrop = MoffleOnDropAction::NoAction;
  Ref<MovableObject> _movableObject;
};

}  // namespace moffles
