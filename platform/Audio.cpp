/*
 * Mixes playing voices, each reading one clip's samples, into an interleaved stereo float buffer.
 * Start fills a slot and returns a handle of slot index and serial. On a device Render moves the
 * voices on as it mixes, then limits the sum; without one Advance moves them by elapsed time.
 * Advance must be called in both cases, since it also gives samples to voices that wait for a clip
 * still being made. One mutex guards the voices and settings, while the log of started sounds is
 * used outside it, so Start and TakeStartedSounds belong on the same thread.
 */
#include "platform/Audio.h"

#include <algorithm>
#include <cassert>
#include <cmath>

#include "platform/Assets.h"

namespace moffles {

namespace {
// Just under full scale, so a DAC's own reconstruction never lands past it.
constexpr float kCeiling = 0.98f;
// How fast the limiter lets go after a peak: slow enough not to pump on a child's tap.
constexpr float kReleaseSeconds = 0.08f;

// MixVoice divides by a step derived from the pitch, so kMinPitch has to stay above 0.
float ClampPitch(float p) {
  return std::clamp(p, AudioMixer::kMinPitch, AudioMixer::kMaxPitch);
}
float ClampVolume(float v) {
  return std::clamp(v, 0.0f, 1.0f);
}
}  // namespace

AudioMixer::AudioMixer() {
  _started.reserve(16);
  SetOutputRate(AudioClip::kSampleRate);
}

void AudioMixer::SetDeviceDriven(bool driven) {
  std::lock_guard lock(_mutex);
  // Atomic because Advance reads it before taking the lock.
  _deviceDriven.store(driven, std::memory_order_relaxed);
}

void AudioMixer::SetOutputRate(int hz) {
  assert(hz > 0);
  std::lock_guard lock(_mutex);
  _outputRate = hz;
  // The share of the gap to full gain that Limit closes per output frame. At 44100 Hz the release
  // spans 0.08 * 44100 = 3528 frames, so the share is about 0.000283, and after 3528 quiet frames
  // some 37% of the gap is left.
  _limiterRelease = 1.0f - std::exp(-1.0f / (kReleaseSeconds * static_cast<float>(hz)));
}

void AudioMixer::SetPaused(bool paused) {
  std::lock_guard lock(_mutex);
  _paused = paused;
}

bool AudioMixer::paused() const {
  std::lock_guard lock(_mutex);
  return _paused;
}

void AudioMixer::SetMasterVolume(float volume) {
  std::lock_guard lock(_mutex);
  _master = ClampVolume(volume);
}

float AudioMixer::masterVolume() const {
  std::lock_guard lock(_mutex);
  return _master;
}

// ---- Voices ---------------------------------------------------------------------------------

AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) {
  if (h.index < 0 || h.index >= kMaxVoices) return nullptr;
  Voice& v = _voices[static_cast<size_t>(h.index)];
  // The serial tells apart successive voices in one slot: a handle kept after its slot was reused
  // finds nothing, so it cannot stop or change the newcomer.
  return v.inUse && v.serial == h.serial ? &v : nullptr;
}

const AudioMixer::Voice* AudioMixer::Find(VoiceHandle h) const {
  return const_cast<AudioMixer*>(this)->Find(h);
}

// Needs the lock held. A lower serial means an older voice.
int AudioMixer::TakeSlot() {
  // A free slot, else one already fading out, else the oldest one-shot, else the oldest voice that
  // will end by itself. A loop is a source's steady sound (water, music) and is never taken.
  int releasing = -1, oneShot = -1, ending = -1;
  for (int i = 0; i < kMaxVoices; ++i) {
    const Voice& v = _voices[static_cast<size_t>(i)];
    if (!v.inUse) return i;
    auto older = [&](int other) {
      return other < 0 || v.serial < _voices[static_cast<size_t>(other)].serial;
    };
    if (v.releasing) {
      if (older(releasing)) releasing = i;
    } else if (v.oneShot) {
      if (older(oneShot)) oneShot = i;
    } else if (!v.loop) {
      if (older(ending)) ending = i;
    }
  }
  if (releasing >= 0) return releasing;
  if (oneShot >= 0) return oneShot;
  // Still -1 when each slot holds a loop that is neither fading nor a one-shot; Start then returns
  // an empty handle.
  return ending;
}

VoiceHandle AudioMixer::Start(const VoiceStart& s, std::string_view sourcePath) {
  if (!s.clip) return {};
  // A long clip still being made in the background gets a waiting voice, so the caller is not held
  // up.
  const bool wait = s.clip->coming() && s.clip->expectedSeconds() >= kWaitedForSeconds;
  // For a clip not yet made, frames() makes it or waits for it, which is why this comes before the
  // lock. Empty clips are refused because MixVoice needs at least one frame.
  if (!wait && s.clip->frames() == 0) return {};
  VoiceHandle handle;
  {
    std::lock_guard lock(_mutex);
    int slot = TakeSlot();
    if (slot < 0) return {};
    Voice& v = _voices[static_cast<size_t>(slot)];
    // A taken slot may still hold another voice's position, fade or pause, so it is reset whole.
    v = Voice{};
    if (wait) {
      v.waitingFor = s.clip;
    } else {
      // Points into the clip's own storage without copying: the clip must keep its samples while
      // the voice is in use, which Uses reports.
      v.samples = s.clip->Samples().data();
      v.frames = s.clip->frames();
    }
    v.pitch = ClampPitch(s.pitch);
    v.volume = ClampVolume(s.volume);
    v.scale = std::max(0.0f, s.scale);
    v.mute = s.mute;
    v.loop = s.loop;
    v.oneShot = s.oneShot;
    v.owner = s.owner;
    v.serial = _nextSerial++;
    if (_nextSerial == 0) _nextSerial = 1;
    v.inUse = true;
    v.gain = v.TargetGain();  // a clip's first sample is its own attack
    handle = {slot, v.serial};
  }
  if (_started.size() < kMaxStartedLog)
    _started.push_back({s.clip->name, std::string(sourcePath)});
  else
    ++_droppedStarted;
  return handle;
}

// Needs the lock held. Paused voices are freed at once because Render skips them and would never
// finish their fade.
void AudioMixer::StopVoice(Voice& v) {
  // On a device a cut mid-wave clicks; let Render fade it over one block instead.
  if (_deviceDriven.load(std::memory_order_relaxed) && !v.paused && v.gain > 0)
    v.releasing = true;
  else
    v.inUse = false;
}

void AudioMixer::Stop(VoiceHandle h) {
  std::lock_guard lock(_mutex);
  if (Voice* v = Find(h); v && !v->releasing) StopVoice(*v);
}

void AudioMixer::StopOwner(uint64_t owner) {
  // Owner 0 stands for no owner, so voices started without one are not reached by the owner calls.
  if (owner == 0) return;
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices)
    if (v.inUse && !v.releasing && v.owner == owner) StopVoice(v);
}

void AudioMixer::StopAll() {
  std::lock_guard lock(_mutex);
  // Frees the slots outright, with no fade even on a device.
  for (Voice& v : _voices) v.inUse = false;
}

void AudioMixer::SetOwnerPaused(uint64_t owner, bool paused) {
  if (owner == 0) return;
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices)
    if (v.inUse && !v.releasing && v.owner == owner) v.paused = paused;
}

void AudioMixer::SetOwnerSettings(uint64_t owner, float volume, float pitch, bool mute) {
  if (owner == 0) return;
  std::lock_guard lock(_mutex);
  for (Voice& v : _voices) {
    if (!v.inUse || v.releasing || v.owner != owner) continue;
    v.volume = ClampVolume(volume);
    v.pitch = ClampPitch(pitch);
    v.mute = mute;
  }
}

void AudioMixer::SetLoop(VoiceHandle h, bool loop) {
  std::lock_guard lock(_mutex);
  // Turning the loop off lets the current pass play to the clip's end, where MixVoice or Advance
  // then ends the voice.
  if (Voice* v = Find(h)) v->loop = loop;
}

bool AudioMixer::IsSounding(VoiceHandle h) const {
  std::lock_guard lock(_mutex);
  const Voice* v = Find(h);
  // A voice still waiting for its clip counts as sounding.
  return v && !v->releasing && !v->paused;
}

bool AudioMixer::OwnerSounding(uint64_t owner) const {
  if (owner == 0) return false;
  std::lock_guard lock(_mutex);
  for (const Voice& v : _voices)
    if (v.inUse && !v.releasing && !v.paused && v.owner == owner) return true;
  return false;
}

float AudioMixer::Time(VoiceHandle h) const {
  std::lock_guard lock(_mutex);
  const Voice* v = Find(h);
  if (!v || v->releasing) return 0;
  // The position counts clip frames, not output frames, so at pitch 2 this time runs twice as fast
  // as the clock.
  return static_cast<float>(v->position / AudioClip::kSampleRate);
}

int AudioMixer::voicesInUse() const {
  std::lock_guard lock(_mutex);
  return static_cast<int>(
      std::count_if(_voices.begin(), _voices.end(), [](const Voice& v) { return v.inUse; }));
}

std::vector<StartedSound> AudioMixer::TakeStartedSounds() {
  std::vector<StartedSound> out;
  out.swap(_started);
  _droppedStarted = 0;
  return out;
}

// ---- Time without a device -------------------------------------------------------------------

void AudioMixer::BeginWaitingVoices() {
  // Handles are noted under the lock, the samples fetched without it, and each voice looked up
  // again afterwards.
  std::array<std::pair<VoiceHandle, const AudioClip*>, kMaxVoices> waiting;
  size_t n = 0;
  {
    std::lock_guard lock(_mutex);
    for (size_t i = 0; i < _voices.size(); ++i)
      if (_voices[i].inUse && _voices[i].waitingFor)
        waiting[n++] = {{static_cast<int>(i), _voices[i].serial}, _voices[i].waitingFor};
  }
  for (size_t i = 0; i < n; ++i) {
    const AudioClip* clip = waiting[i].second;
    if (clip->coming()) continue;  // made, or no longer coming: made here if need be
    // Taken from the worker outside the lock: the audio thread never waits for it.
    const std::vector<int16_t>& samples = clip->Samples();
    std::lock_guard lock(_mutex);
    Voice* v = Find(waiting[i].first);
    // While the lock was released the voice may have been stopped or its slot given to another
    // sound.
    if (!v || v->waitingFor != clip) continue;
    v->waitingFor = nullptr;
    v->samples = samples.data();
    v->frames = static_cast<int>(samples.size() / 2);
    v->position = 0;
    // A maker that throws leaves its clip empty; such a voice ends here, before MixVoice could
    // read a frame that does not exist.
    if (v->frames == 0) v->inUse = false;
  }
}

void AudioMixer::Advance(float dt) {
  // Comes before the device check because Render skips waiting voices and never gives them
  // samples.
  BeginWaitingVoices();
  if (_deviceDriven.load(std::memory_order_relaxed)) return;
  std::lock_guard lock(_mutex);
  if (_paused || dt <= 0) return;
  const double frames = static_cast<double>(dt) * AudioClip::kSampleRate;
  for (Voice& v : _voices) {
    if (!v.inUse) continue;
    if (v.waitingFor && !v.releasing) continue;
    // StopVoice starts a fade only while a device drives the mixer, so a voice fading here was
    // left from before the switch, and no block will finish it.
    if (v.releasing) {
      v.inUse = false;
      continue;
    }
    if (v.paused) continue;
    v.position += frames * v.pitch;
    if (v.position < v.frames) continue;
    // The remainder keeps the overshoot, even across several passes: position 250 in a clip of 100
    // frames becomes 50.
    if (v.loop)
      v.position = std::fmod(v.position, static_cast<double>(v.frames));
    else
      v.inUse = false;
  }
}

// ---- Mixing on the audio thread --------------------------------------------------------------

bool AudioMixer::MixVoice(Voice& v, float* out, int frames) {
  // Clip frames per output frame: at pitch 1 and 48000 Hz output, 44100 / 48000 = 0.91875.
  const double step = v.pitch * (static_cast<double>(AudioClip::kSampleRate) / _outputRate);
  const int16_t* s = v.samples;
  constexpr float k = AudioClip::kFromSample;
  const int n = v.frames;
  // Linear interpolation reads frame i + 1, so the fast run stops one frame short of the end.
  const double last = n - 1;
  const float target = v.TargetGain();
  // The gain moves in a straight line across the block, since a sudden jump in volume would click.
  const float dg = (target - v.gain) / static_cast<float>(frames);
  float g = v.gain;
  double pos = v.position;
  bool alive = true;
  int f = 0;
  while (f < frames) {
    // Counts the output frames that can be mixed without checking for the end. With n = 100, pos =
    // 97.5 and step = 0.5, last is 99 and the run is 3 (97.5, 98, 98.5), leaving 99 to the careful
    // path below.
    int run = 0;
    if (pos < last)
      run = static_cast<int>(std::min<double>(frames - f, std::floor((last - pos) / step)));
    for (int end = f + run; f < end; ++f) {
      const int i = static_cast<int>(pos);
      const float t = static_cast<float>(pos - i);
      const int16_t* a = s + 2 * i;
      g += dg;
      const float l0 = a[0], r0 = a[1], l1 = a[2], r1 = a[3];
      out[2 * f] += g * k * (l0 + (l1 - l0) * t);
      out[2 * f + 1] += g * k * (r0 + (r1 - r0) * t);
      pos += step;
    }
    if (f == frames) break;
    // The clip's last frame: its neighbour is the clip's start when looping, silence otherwise.
    const int i = std::min(static_cast<int>(pos), n - 1);
    const float t = static_cast<float>(pos - i);
    const int16_t* a = s + 2 * i;
    const float l0 = a[0], r0 = a[1];
    // The next frame can still exist here: with n = 100, pos = 98.5 and step = 2 the run is 0, and
    // frame 98 has 99 as its neighbour.
    const float nl = i + 1 < n ? a[2] : v.loop ? s[0] : 0.0f;
    const float nr = i + 1 < n ? a[3] : v.loop ? s[1] : 0.0f;
    g += dg;
    out[2 * f] += g * k * (l0 + (nl - l0) * t);
    out[2 * f + 1] += g * k * (r0 + (nr - r0) * t);
    ++f;
    pos += step;
    if (pos >= n) {
      if (!v.loop) {
        alive = false;
        break;
      }
      // Keeping the fraction avoids a small jump in time at each loop, and fmod also copes with a
      // step longer than the clip.
      pos = std::fmod(pos, static_cast<double>(n));
    }
  }
  v.position = pos;
  v.gain = target;
  return alive;
}

void AudioMixer::Limit(float* out, int frames) {
  // A peak limiter with an instant attack (the output never passes the ceiling) and a smooth
  // release, so a pile of taps gets quieter for a moment instead of crackling.
  const float dm = (_master - _appliedMaster) / static_cast<float>(frames);
  float m = _appliedMaster;
  float lg = _limiterGain;
  for (int f = 0; f < frames; ++f) {
    m += dm;
    const float l = out[2 * f] * m, r = out[2 * f + 1] * m;
    const float peak = std::max(std::fabs(l), std::fabs(r));
    const float need = peak > kCeiling ? kCeiling / peak : 1.0f;
    // Both channels share one gain, so the stereo balance holds. A peak of 1.96 needs 0.98 / 1.96
    // = 0.5 and gets it on that very frame; a quiet frame after it, at 44100 Hz, rises only to
    // about 0.50014.
    lg = need < lg ? need : std::min(need, lg + (1.0f - lg) * _limiterRelease);
    out[2 * f] = l * lg;
    out[2 * f + 1] = r * lg;
  }
  _appliedMaster = _master;
  _limiterGain = lg;
}

void AudioMixer::Render(float* out, int frames) {
  if (frames <= 0) return;
  // MixVoice adds to the buffer, so it must start at zero; a paused mixer returns just this
  // silence, its voices keeping their places.
  std::fill(out, out + 2 * static_cast<size_t>(frames), 0.0f);
  std::lock_guard lock(_mutex);
  if (_paused) return;
  for (Voice& v : _voices) {
    if (!v.inUse || v.paused) continue;
    if (v.waitingFor) {
      if (v.releasing) v.inUse = false;  // stopped before it began: nothing to fade
      continue;
    }
    if (v.releasing && v.gain <= 0) {
      v.inUse = false;
      continue;
    }
    bool alive = MixVoice(v, out, frames);
    // A fading voice gets exactly one block, then its slot is free.
    if (!alive || v.releasing) v.inUse = false;
  }
  Limit(out, frames);
}

// Ask this before a clip's LetGo, which frees memory that voices point into. Playing voices are
// matched by sample address, waiting ones by clip; the null check keeps a clip not yet made from
// matching a voice that has no samples.
bool AudioMixer::Uses(const AudioClip& clip) const {
  const int16_t* samples = clip.madeSamples();
  std::lock_guard lock(_mutex);
  for (const Voice& v : _voices)
    if (v.inUse && (v.waitingFor == &clip || (samples && v.samples == samples))) return true;
  return false;
}

}  // namespace moffles
