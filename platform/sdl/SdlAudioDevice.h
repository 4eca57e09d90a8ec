// The sound card: 44.1 kHz stereo float, filled from SDL's audio thread by a render function
// (the mixer's). Without a device the game plays silently and says so once.
//
// In a browser, where a page has no audio thread of its own, the sound goes out through an
// AudioWorklet: each frame Pump() mixes what the next moments need on the page's thread and hands
// it over to the worklet, which plays it from a queue. (SDL's own web output is a
// ScriptProcessorNode, which browsers have deprecated; it serves where there is no worklet.)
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
  // In a browser: mixes ahead up to a little over the time the sound card has queued. Elsewhere
  // nothing: SDL's thread calls the render function itself.
  void Pump();
  bool isOpen() const { return _device != 0 || _worklet; }
  int sampleRate() const { return _spec.freq; }
  const std::string& error() const { return _error; }

 private:
  static void Callback(void* self, Uint8* stream, int bytes);

  bool OpenWorklet();

  SDL_AudioDeviceID _device = 0;
  bool _worklet = false;  // the browser's AudioWorklet plays; _spec.freq is its rate
  double _lastPumpMs = 0, _frameMs = 0;  // the page's frame time, smoothed
  SDL_AudioSpec _spec{};
  RenderFn _render;
  bool _ownsSubsystem = false;
  std::string _error;
};

}  // namespace moffles
