#include "platform/sdl/SdlAudioDevice.h"

#include <atomic>
#include <cstdio>
#include <cstring>

namespace moffles {

namespace {
std::atomic<bool> g_silenceReported{false};
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  d->_render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

bool SdlAudioDevice::Open(RenderFn render) {
  Close();
  _error.clear();
  if (!SDL_WasInit(SDL_INIT_AUDIO)) {
    if (SDL_InitSubSystem(SDL_INIT_AUDIO) == 0) {
      _ownsSubsystem = true;
    } else {
      _error = SDL_GetError();
    }
  }
  if (_error.empty()) {
    _render = std::move(render);
    SDL_AudioSpec want{};
    want.freq = 44100;
    want.format = AUDIO_F32SYS;
    want.channels = 2;
    want.samples = 1024;  // about 23 ms: low enough for taps to sound at once
    want.callback = &SdlAudioDevice::Callback;
    want.userdata = this;
    // No changes allowed: SDL converts, so the mixer always sees exactly what it makes.
    _device = SDL_OpenAudioDevice(nullptr, 0, &want, &_spec, 0);
    if (_device == 0) _error = SDL_GetError();
  }
  if (_device == 0) {
    if (!g_silenceReported.exchange(true))
      std::fprintf(stderr, "moffles: no audio device (%s); playing silently\n", _error.c_str());
    Close();
    return false;
  }
  SDL_PauseAudioDevice(_device, 0);
  return true;
}

void SdlAudioDevice::SetPaused(bool paused) {
  if (_device) SDL_PauseAudioDevice(_device, paused ? 1 : 0);
}

void SdlAudioDevice::Close() {
  if (_device) SDL_CloseAudioDevice(_device);  // waits for a running callback
  _device = 0;
  _render = nullptr;
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsSubsystem = false;
}

}  // namespace moffles
