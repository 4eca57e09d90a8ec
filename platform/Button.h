// A button on the interface canvas. Its picture is the Image on the same object, which also
// takes the hits. While a pointer holds it down it looks pressed (a slight shrink, drawn only:
// hit tests keep the full size, so a release near the edge still counts). A click calls onClick
// only while the button is interactable and every CanvasGroup above it is too; a button that is
// not interactable still takes its clicks, so they never fall through to what lies behind.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Button : public Component,
               public IPointerDownHandler,
               public IPointerUpHandler,
               public IPointerClickHandler {
 public:
  bool interactable = true;
  float pressedScale = 0.92f;
  Event<> onClick;

  bool IsInteractable() const;
  bool isPressed() const { return _pressCount > 0; }

  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  void OnDisable() override;

  static void Describe(TypeInfo<Button>& t);

 private:
  void ShowPressed();
  int _pressCount = 0;  // pointers holding it down
};

}  // namespace moffles
