/*
 * A click, or a call to ShowGUIPage by name, activates the page and sets the intro's flag. The two
 * steps are independent: a missing page still leaves the intro tappable, and a missing intro still
 * lets the page show.
 */
#include "game/ui/EnableGUIPage.h"

#include "game/objects/entrance/IntroTimeline.h"
#include "platform/Button.h"

namespace moffles {

void EnableGUIPage::Describe(TypeInfo<EnableGUIPage>& t) {
  t.Field("_thisPageCanvas", &EnableGUIPage::_thisPageCanvas);
  t.Method("ShowGUIPage", &EnableGUIPage::ShowGUIPage);
}
MOFFLES_COMPONENT(EnableGUIPage);

void EnableGUIPage::Awake() {
  _thisButton = GetComponent<Button>();
}

void EnableGUIPage::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &EnableGUIPage::ShowGUIPage);
}

void EnableGUIPage::ShowGUIPage() {
  if (GameObject* page = _thisPageCanvas.Get()) page->SetActive(true);
  if (IntroTimeline* intro = IntroTimeline::Instance()) intro->canClickToTuffelby = true;
}

}  // namespace moffles
