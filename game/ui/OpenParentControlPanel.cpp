/*
 * Hides the parents' gate panel at start and shows it when the button on this object is clicked.
 */
#include "game/ui/OpenParentControlPanel.h"

#include "game/objects/entrance/IntroTimeline.h"
#include "game/ui/ParentsControl.h"
#include "platform/Button.h"

namespace moffles {

MOFFLES_COMPONENT(OpenParentControlPanel);

void OpenParentControlPanel::Awake() {
  _thisButton = GetComponent<Button>();
}

void OpenParentControlPanel::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &OpenParentControlPanel::ClickedOnButton);
  // The intro always opens with the gate closed.
  if (ParentsControl* panel = _thisParentControlPanel.Get()) panel->gameObject()->SetActive(false);
}

// The flag cleared here stays false until ParentsControl::DeactivateParentControlPanel sets it
// again, so closing the gate has to go through that method.
void OpenParentControlPanel::ClickedOnButton() {
  if (IntroTimeline* intro = IntroTimeline::Instance()) intro->canClickToTuffelby = false;
  if (ParentsControl* panel = _thisParentControlPanel.Get()) panel->gameObject()->SetActive(true);
}

}  // namespace moffles
