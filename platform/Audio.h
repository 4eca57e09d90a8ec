// Audio clips, sources and the mixer. (Being filled in.)
#pragma once

namespace moffles {

class AudioMixer {
 public:
  // Frame step 1: playing voices advance by dt of game time (also without a device).
  void Advance(float dt);
};

}  // namespace moffles
