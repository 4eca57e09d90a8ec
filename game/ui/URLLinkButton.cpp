/*
 * Ties the click of the Button on the same object to opening an address: `_linkToURL` is looked up
 * in the settings at each click, and an empty name does nothing.
 */
#include "game/ui/URLLinkButton.h"

#include "platform/Application.h"
#include "platform/Button.h"
#include "platform/Engine.h"

namespace moffles {

MOFFLES_COMPONENT(URLLinkButton);

void URLLinkButton::Awake() {
  _thisButton = GetComponent<Button>();
}

void URLLinkButton::Start() {
  if (Button* b = _thisButton.Get()) b->onClick.Add(this, &URLLinkButton::ClickedOnButton);
}

void URLLinkButton::ClickedOnButton() {
  if (_linkToURL.empty()) return;
  Application& app = Engine::Current().application();
  app.OpenURL(app.Setting(_linkToURL));  // an unknown setting gives "", which is refused
}

}  // namespace moffles
