// A button on a parents' page that opens one of the addresses in the settings. The scene names
// the setting, not the address, so only addresses we ship in content/settings.json are opened.
#pragma once

#include <string>

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Button;

class URLLinkButton : public Component {
 public:
  void ClickedOnButton();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<URLLinkButton>& t) {
    t.Field("_linkToURL", &URLLinkButton::_linkToURL);
  }

 private:
  std::string _linkToURL;  // the name of the setting that holds the address
  Ref<Button> _thisButton;
};

}  // namespace moffles
