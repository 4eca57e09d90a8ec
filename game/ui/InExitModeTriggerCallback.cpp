/*
 * Passes the end of an animator state on to GUIController's CallbackAfterClosingButton, and does
 * nothing when no controller instance exists.
 */
#include "game/ui/InExitModeTriggerCallback.h"

#include "game/ui/GUIController.h"

namespace moffles {

void InExitModeTriggerCallback::Describe(TypeInfo<InExitModeTriggerCallback>& t) {
  t.Method("InExitModeTriggerCallback", &InExitModeTriggerCallback::OnStateExit);
}
MOFFLES_COMPONENT(InExitModeTriggerCallback);

void InExitModeTriggerCallback::OnStateExit() {
  if (GUIController* gui = GUIController::Instance()) gui->CallbackAfterClosingButton();
}

}  // namespace moffles
