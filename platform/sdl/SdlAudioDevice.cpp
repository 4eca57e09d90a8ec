#include "platform/sdl/SdlAudioDevice.h"

#include <algorithm>
#include <atomic>
#include <cstdio>
#include <cstring>
#include <vector>

#ifdef __EMSCRIPTEN__
#include <emscripten.h>
#endif

namespace moffles {

namespace {
std::atomic<bool> g_silenceReported{false};
}

void SdlAudioDevice::Callback(void* self, Uint8* stream, int bytes) {
  auto* d = static_cast<SdlAudioDevice*>(self);
  std::memset(stream, 0, static_cast<size_t>(bytes));
  d->_render(reinterpret_cast<float*>(stream), bytes / static_cast<int>(2 * sizeof(float)));
}

#ifdef __EMSCRIPTEN__
// The worklet: a queue of interleaved stereo blocks, played in order; silence when it runs dry.
// Made once per page, from text (no extra file to fetch, so it works offline too). Returns the
// sound card's rate, or 0 where the browser has no AudioWorklet (an insecure page, an old one).
EM_JS(int, moffles_open_worklet, (), {
  var Context = window.AudioContext || window.webkitAudioContext;
  if (!Context || typeof AudioWorkletNode === "undefined") return 0;
  var ctx;
  try {
    ctx = new Context({latencyHint: "interactive"});
  } catch (e) {
    return 0;
  }
  if (!ctx.audioWorklet) {
    ctx.close();
    return 0;
  }
  var code = "class MofflesOut extends AudioWorkletProcessor {" +
             "constructor() { super(); this.q = []; this.at = 0;" +
             "  this.port.onmessage = (e) => { if (e.data === 'clear') { this.q = []; this.at = 0; } else this.q.push(e.data); }; }" +
             "process(inputs, outputs) { const l = outputs[0][0], r = outputs[0][1] || l; let i = 0;" +
             "  while (i < l.length && this.q.length) { const b = this.q[0];" +
             "    const n = Math.min(l.length - i, (b.length >> 1) - this.at);" +
             "    for (let k = 0; k < n; k++) { l[i + k] = b[2 * (this.at + k)]; r[i + k] = b[2 * (this.at + k) + 1]; }" +
             "    i += n; this.at += n; if (this.at * 2 >= b.length) { this.q.shift(); this.at = 0; } }" +
             "  for (; i < l.length; i++) { l[i] = 0; r[i] = 0; } return true; } }" +
             "registerProcessor('moffles-out', MofflesOut);";
  var sound = {ctx: ctx, node: null, waiting: [], until: 0};
  Module.moffleSound = sound;
  var url = URL.createObjectURL(new Blob([code], {type: "application/javascript"}));
  ctx.audioWorklet.addModule(url).then(function() {
    URL.revokeObjectURL(url);
    if (sound.ctx.state === "closed") return;
    sound.node = new AudioWorkletNode(ctx, "moffles-out", {numberOfInputs: 0, outputChannelCount: [2]});
    sound.node.connect(ctx.destination);
    sound.waiting.forEach(function(b) { sound.node.port.postMessage(b, [b.buffer]); });
    sound.waiting = [];
  }, function() {});
  // Browsers let sound out only after a touch.
  autoResumeAudioContext(ctx);
  return ctx.sampleRate;
});

// How many frames the queue needs to reach `ahead` seconds past the sound card's clock.
EM_JS(int, moffles_worklet_need, (double ahead), {
  var s = Module.moffleSound;
  if (!s || s.ctx.state !== "running") return 0;
  var now = s.ctx.currentTime;
  if (s.until < now) s.until = now;  // ran dry (a stalled page): start again from now
  return Math.floor((now + ahead - s.until) * s.ctx.sampleRate);
});

EM_JS(void, moffles_worklet_play, (const float* samples, int frames), {
  var s = Module.moffleSound;
  var block = HEAPF32.slice(samples >> 2, (samples >> 2) + 2 * frames);
  s.until += frames / s.ctx.sampleRate;
  if (s.node) s.node.port.postMessage(block, [block.buffer]);
  else s.waiting.push(block);
});

EM_JS(void, moffles_worklet_pause, (int paused), {
  var s = Module.moffleSound;
  if (!s) return;
  if (paused) {
    s.ctx.suspend();
    // What was queued would play late after the pause: drop it.
    if (s.node) s.node.port.postMessage("clear");
    s.waiting = [];
    s.until = 0;
  } else {
    s.ctx.resume().catch(function() {});
  }
});

EM_JS(void, moffles_worklet_close, (), {
  var s = Module.moffleSound;
  if (!s) return;
  if (s.node) s.node.disconnect();
  s.ctx.close();
  Module.moffleSound = null;
});
#endif

bool SdlAudioDevice::OpenWorklet() {
#ifdef __EMSCRIPTEN__
  int rate = moffles_open_worklet();
  if (rate <= 0) return false;
  _spec = {};
  _spec.freq = rate;
  _spec.channels = 2;
  _worklet = true;
  return true;
#else
  return false;
#endif
}

void SdlAudioDevice::Pump() {
#ifdef __EMSCRIPTEN__
  if (!_worklet || !_render) return;
  // Queued: three of the page's recent frames (at least 40 ms, at most 250 ms), so the sound
  // rides out an uneven frame on a slow device without making taps late on a quick one.
  double now = emscripten_get_now();
  if (_lastPumpMs > 0) {
    double frame = std::min(now - _lastPumpMs, 250.0);
    _frameMs = _frameMs <= 0 ? frame : _frameMs * 0.9 + frame * 0.1;
  }
  _lastPumpMs = now;
  double ahead = std::clamp(3 * _frameMs / 1000.0, 0.04, 0.25);
  int need = moffles_worklet_need(ahead);
  if (need <= 0) return;
  need = std::min(need, _spec.freq / 4);  // never more than a quarter second at once
  static std::vector<float> block;
  block.assign(static_cast<size_t>(need) * 2, 0.0f);
  _render(block.data(), need);
  moffles_worklet_play(block.data(), need);
#endif
}

bool SdlAudioDevice::Open(RenderFn render) {
  Close();
  _error.clear();
  if (OpenWorklet()) {
    _render = std::move(render);
    return true;
  }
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
#ifdef __EMSCRIPTEN__
  if (_worklet) moffles_worklet_pause(paused ? 1 : 0);
#endif
  _lastPumpMs = 0;
}

void SdlAudioDevice::Close() {
#ifdef __EMSCRIPTEN__
  if (_worklet) moffles_worklet_close();
#endif
  _worklet = false;
  if (_device) SDL_CloseAudioDevice(_device);  // waits for a running callback
  _device = 0;
  _render = nullptr;
  if (_ownsSubsystem) SDL_QuitSubSystem(SDL_INIT_AUDIO);
  _ownsSubsystem = false;
}

}  // namespace moffles
