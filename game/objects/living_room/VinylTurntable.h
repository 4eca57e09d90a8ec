// The record player. Its music event is class-wide: every Moffle dances while music plays, whatever
// room it is in.
#pragma once

#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class VinylTurntable : public Component {
 public:
  static inline Event<bool> playingMusicEvent;
  static void Describe(TypeInfo<VinylTurntable>&) {}
};

}  // namespace moffles
