/*
 * Counts the pointers holding the button and shrinks its RectTransform's display scale while the
 * count is above zero. With two fingers down, lifting one leaves the count at 1 and the button
 * still pressed.
 */
#include "platform/Button.h"

#include "platform/CanvasGroup.h"
#include "platform/GameObject.h"
#include "platform/RectTransform.h"

namespace moffles {

bool Button::IsInteractable() const {
  return interactable && CanvasGroup::InteractableFor(gameObject());
}

void Button::ShowPressed() {
  if (auto* rt = GetComponent<RectTransform>()) rt->displayScale = isPressed() ? pressedScale : 1;
}

void Button::OnPointerDown(PointerEventData&) {
  if (!IsInteractable()) return;
  ++_pressCount;
  ShowPressed();
}

void Button::OnPointerUp(PointerEventData&) {
  // A press refused while not interactable, or cleared by OnDisable, may still be followed by its
  // release; the count must not go below zero.
  if (_pressCount == 0) return;
  --_pressCount;
  ShowPressed();
}

void Button::OnPointerClick(PointerEventData&) {
  if (IsInteractable()) onClick();
}

void Button::OnDisable() {
  // Its pointers' releases will not reach a disabled button.
  _pressCount = 0;
  ShowPressed();
}

void Button::Describe(TypeInfo<Button>& t) {
  t.Field("interactable", &Button::interactable);
  t.Field("pressedScale", &Button::pressedScale);
}
MOFFLES_COMPONENT(Button);

}  // namespace moffles
