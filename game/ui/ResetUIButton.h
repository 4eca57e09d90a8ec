// A button that plays its reset animation and tells whoever listens (the time setter) to start
// over.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class Button;

class ResetUIButton : public Component {
 public:
  Event<> resetEvent;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ResetUIButton>& t);

 private:
  void ClickedOnButton();

  Ref<Button> _thisButton;
  Ref<Animator> _thisAnimator;
};

}  // namespace moffles
