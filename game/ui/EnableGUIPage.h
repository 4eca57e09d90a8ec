// A button that shows a page of the interface, and lets the intro be tapped into the house again.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Button;

class EnableGUIPage : public Component {
 public:
  void ShowGUIPage();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<EnableGUIPage>& t);

 private:
  Ref<GameObject> _thisPageCanvas;
  Ref<Button> _thisButton;
};

}  // namespace moffles
