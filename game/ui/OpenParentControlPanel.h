// The intro's small parents' button: opens the parents' gate, and while the gate is open a tap on
// the intro no longer leads into the house.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Button;
class ParentsControl;

class OpenParentControlPanel : public Component {
 public:
  void ClickedOnButton();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<OpenParentControlPanel>& t) {
    t.Field("_thisParentControlPanel", &OpenParentControlPanel::_thisParentControlPanel);
  }

 private:
  Ref<ParentsControl> _thisParentControlPanel;
  Ref<Button> _thisButton;
};

}  // namespace moffles
