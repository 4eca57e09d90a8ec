// Lets an object that is no door play the door's animation: the clip's key frames call these
// names, and here they do nothing.
#pragma once

#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ReuseAnimator : public Component {
 public:
  void PlayOpenDoorSoundEffect() {}
  void DoorHasOpen() {}

  static void Describe(TypeInfo<ReuseAnimator>& t) {
    t.Method("PlayOpenDoorSoundEffect", &ReuseAnimator::PlayOpenDoorSoundEffect);
    t.Method("DoorHasOpen", &ReuseAnimator::DoorHasOpen);
  }
};

}  // namespace moffles
