/*
 * Forwards the end of the panel's arrival to GUIController.
 */
#include "game/ui/EndOfMovingChangePanelIn.h"

#include "game/ui/GUIController.h"

namespace moffles {

void EndOfMovingChangePanelIn::Describe(TypeInfo<EndOfMovingChangePanelIn>& t) {
  // Callers by name must use this registered text, which differs from the C++ method's name.
  t.Method("EndOfMovingChangePanelIn", &EndOfMovingChangePanelIn::OnStateExit);
}
MOFFLES_COMPONENT(EndOfMovingChangePanelIn);

void EndOfMovingChangePanelIn::OnStateExit() {
  if (GUIController* gui = GUIController::Instance()) gui->ShowFirstButton();
}

}  // namespace moffles
