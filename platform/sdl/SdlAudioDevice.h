// The sound card: 44.1 kHz stereo float, filled from SDL's audio thread by a render function
// (the mixer's). Without a device the game plays silently and says so once.
#pragma once

#include <SDL.h>

#include <functional>
#include <string>

namespace moffles {

class SdlAudioDevice {
 public:
  // Fills `frames` interleaved stereo frames. Runs on the audio thread.
  using RenderFn = std::function<void(float* interleavedStereo, int frames)>;

  SdlAudioDevice() = default;
  ~SdlAudioDevice() { Close(); }
  SdlAudioDevice(const SdlAudioDevice&) = delete;
  SdlAudioDevice& operator=(const SdlAudioDevice&) = delete;

  // Opens the default output and starts it. False when there is none; the first such failure
  // of the run is reported on stderr.
  bool Open(RenderFn render);
  void Close();
  void SetPaused(bool paused);
  bool isOpen() const { return _device != 0; }
  int sampleRate() const { return _spec.freq; }
  const std::string& error() const { return _error; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  SDL_AudioDeviceID _device = 0;
  SDL_AudioSpec _spec{};
  RenderFn _render;
  bool _ownsSubsystem = false;
  std::string _error;
};

}  // namespace moffles
