// Sits beside the change panel's animator. Its operation is the onExit of the panel's moving-in
// state: once the panel has arrived, the first tab of the page on it opens.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class EndOfMovingChangePanelIn : public Component {
 public:
  void OnStateExit();

  static void Describe(TypeInfo<EndOfMovingChangePanelIn>& t);
};

}  // namespace moffles
