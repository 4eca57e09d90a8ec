// On the soap bottle: the falling soap's animation tells the bathtub, at its end, that the soap has
// reached the water.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Shower;

class TriggerSoapBubbles : public Component {
 public:
  void ShowSoapBubbles();

  void Awake() override;
  static void Describe(TypeInfo<TriggerSoapBubbles>& t) {
    t.Method("ShowSoapBubbles", &TriggerSoapBubbles::ShowSoapBubbles);
  }

 private:
  Ref<Shower> _thisShower;
};

}  // namespace moffles
