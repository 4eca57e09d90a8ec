// Sits beside a tab's animator. Its operation is the onExit of the tab's closing state: when the
// panel is waiting for that tab to close, the panel's close goes on from here.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class InExitModeTriggerCallback : public Component {
 public:
  void OnStateExit();

  static void Describe(TypeInfo<InExitModeTriggerCallback>& t);
};

}  // namespace moffles
