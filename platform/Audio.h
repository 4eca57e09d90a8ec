// Our mixer. SDL2_mixer cannot change the pitch of one voice, so we mix ourselves: a fixed pool of
// voices, each a clip read at its own rate (linear interpolation), with its own volume, summed,
// scaled by a master volume and passed through a peak limiter so the sum never clips.
//
// Two ways to run. Without a device (tests, headless runs) the engine's Advance(dt) moves every
// voice by dt × pitch of game time, so sources report isPlaying and time as they would with
// sound. With a device the front end calls SetDeviceDriven(true) and then Render from SDL's audio
// callback thread; Render mixes and moves the voices, and Advance leaves them alone.
//
// Threads: every public call takes one mutex, held for a few voice records on the main thread and
// for one mix on the audio thread. Nothing allocates after construction except the log of started
// sounds, which only grows when something starts.
#pragma once

#include <array>
#include <atomic>
#include <cstdint>
#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace moffles {

struct AudioClip;

// Names one start of one voice; it goes stale when the voice ends or is reused.
struct VoiceHandle {
  int index = -1;
  uint32_t serial = 0;
  bool operator==(const VoiceHandle&) const = default;
};

// What to start. `owner` groups the voices of one source (stop, pause and settings reach all of
// them); 0 belongs to nobody.
struct VoiceStart {
  const AudioClip* clip = nullptr;
  uint64_t owner = 0;
  float volume = 1;  // the source's volume
  float scale = 1;   // this voice's own factor (a one-shot's volume scale)
  float pitch = 1;
  bool mute = false;
  bool loop = false;
  bool oneShot = false;
};

struct StartedSound {
  std::string clip;
  std::string source;  // object path of the source that started it
};

class AudioMixer {
 public:
  static constexpr int kMaxVoices = 48;
  static constexpr size_t kMaxStartedLog = 256;
  static constexpr float kMinPitch = 0.01f, kMaxPitch = 8.0f;

  AudioMixer();
  AudioMixer(const AudioMixer&) = delete;
  AudioMixer& operator=(const AudioMixer&) = delete;

  // ---- Main thread ----
  // Frame step 1: voices waiting for their clip begin once it is made; without a device, playing
  // voices advance by dt × pitch of game time.
  void Advance(float dt);
  // A clip at least this long that is not made yet when started is waited for by its voice.
  static constexpr float kWaitedForSeconds = 2;
  void SetDeviceDriven(bool driven);
  bool deviceDriven() const { return _deviceDriven.load(std::memory_order_relaxed); }
  // The device's sample rate; clips are 44.1 kHz and are resampled to it.
  void SetOutputRate(int hz);
  // The application is in the background: nothing advances and Render gives silence.
  void SetPaused(bool paused);
  bool paused() const;
  void SetMasterVolume(float volume);
  float masterVolume() const;

  // Starts a voice; when the pool is full it takes the oldest one-shot (then the oldest voice that
  // does not loop). Returns a stale handle when nothing could be taken or the clip is empty.
  // `sourcePath` goes to the log of started sounds.
  VoiceHandle Start(const VoiceStart& start, std::string_view sourcePath = {});
  void Stop(VoiceHandle voice);
  void StopOwner(uint64_t owner);
  void StopAll();
  void SetOwnerPaused(uint64_t owner, bool paused);
  void SetOwnerSettings(uint64_t owner, float volume, float pitch, bool mute);
  void SetLoop(VoiceHandle voice, bool loop);

  // Sounding: started, not ended, not stopped, not paused.
  bool IsSounding(VoiceHandle voice) const;
  bool OwnerSounding(uint64_t owner) const;
  // Seconds into the voice's clip (held while paused); 0 once it has ended.
  float Time(VoiceHandle voice) const;
  // Voices in use, including ones fading out after a stop on a device.
  int voicesInUse() const;
  // Whether a voice plays `clip` or waits for it (its samples must stay).
  bool Uses(const AudioClip& clip) const;

  // Sounds started since the last call, oldest first. At most kMaxStartedLog are kept between
  // calls; later ones are counted in droppedStartedSounds() instead.
  std::vector<StartedSound> TakeStartedSounds();
  size_t droppedStartedSounds() const { return _droppedStarted; }

  // ---- Audio thread ----
  // Fills `frames` interleaved stereo frames (L R L R …). Never allocates.
  void Render(float* interleavedStereo, int frames);

 private:
  struct Voice {
    // A long clip (a tune) still being made when started: the voice waits, silent and sounding,
    // and begins from its start when the clip is ready, rather than the frame waiting for it.
    const AudioClip* waitingFor = nullptr;
    const int16_t* samples = nullptr;
    int frames = 0;
    double position = 0;  // in clip frames
    float pitch = 1;
    float volume = 1, scale = 1;
    float gain = 0;  // what Render last applied, so changes ramp over a block instead of clicking
    uint64_t owner = 0;
    uint32_t serial = 0;
    bool inUse = false;
    bool loop = false;
    bool mute = false;
    bool oneShot = false;
    bool paused = false;
    bool releasing = false;  // stopped on a device: fades out over the next block, then frees
    float TargetGain() const { return releasing || mute ? 0.0f : volume * scale; }
  };

  void BeginWaitingVoices();
  Voice* Find(VoiceHandle h);
  const Voice* Find(VoiceHandle h) const;
  int TakeSlot();
  void StopVoice(Voice& v);
  // Mixes one voice into `out`, moving it; returns false when it has ended.
  bool MixVoice(Voice& v, float* out, int frames);
  void Limit(float* out, int frames);

  mutable std::mutex _mutex;
  std::array<Voice, kMaxVoices> _voices{};
  uint32_t _nextSerial = 1;
  std::atomic<bool> _deviceDriven{false};
  bool _paused = false;
  float _master = 1;
  int _outputRate = 44100;
  // Limiter state, touched only by Render (under the mutex).
  float _limiterGain = 1;
  float _limiterRelease = 0;
  float _appliedMaster = 1;

  // Main thread only.
  std::vector<StartedSound> _started;
  size_t _droppedStarted = 0;
};

}  // namespace moffles
