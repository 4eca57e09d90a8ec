#include "platform/Audio.h"

namespace moffles {
void AudioMixer::Advance(float) {}
}  // namespace moffles
