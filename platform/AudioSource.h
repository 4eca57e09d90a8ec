// A sound source on an object: one main clip that plays, pauses and stops as a whole, plus any
// number of one-shots that overlap it and each other. Volume, pitch and mute reach every voice
// the source has sounding, one-shots included; a one-shot keeps its own volume scale on top.
// A source that is disabled, deactivated or destroyed falls silent, and Play is ignored until it
// is active and enabled again.
#pragma once

#include <cstdint>

#include "platform/Assets.h"
#include "platform/Audio.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource : public Component {
 public:
  ~AudioSource() override;

  // Scene fields: clip, volume, pitch, loop, playOnAwake, mute.
  const AudioClip* clip() const { return _clip; }
  void SetClip(const AudioClip* clip);  // a different clip stops the main one
  float volume() const { return _volume; }
  void SetVolume(float volume);  // 0..1
  float pitch() const { return _pitch; }
  void SetPitch(float pitch);  // playback rate: 2 is an octave up and twice as fast
  bool loop() const { return _loop; }
  void SetLoop(bool loop);
  bool playOnAwake() const { return _playOnAwake; }
  void SetPlayOnAwake(bool play) { _playOnAwake = play; }
  bool mute() const { return _mute; }
  void SetMute(bool mute);  // silent, but time goes on

  // Starts the main clip from its beginning.
  void Play();
  // Stops the main clip and every one-shot of this source.
  void Stop();
  // Pause holds every voice of this source where it is; UnPause lets them go on.
  void Pause();
  void UnPause();
  // Plays a clip over whatever is sounding, at the source's current pitch and volume × scale.
  void PlayOneShot(const AudioClip* clip, float volumeScale = 1);
  // The main clip or a one-shot is sounding (a paused source is not).
  bool isPlaying() const;
  // Seconds into the main clip; 0 when it is not playing.
  float time() const;

  void OnEnable() override;
  void OnDisable() override;
  void OnDestroy() override;

  static void Describe(TypeInfo<AudioSource>& t);

 private:
  uint64_t OwnerKey() const;
  AudioMixer& Mixer();
  void PushSettings();

  const AudioClip* _clip = nullptr;
  float _volume = 1;
  float _pitch = 1;
  bool _loop = false;
  bool _playOnAwake = false;  // most sources are played by code; a scene asks for this one
  bool _mute = false;

  VoiceHandle _main;
  AudioMixer* _mixer = nullptr;  // the engine's, once this source has made a sound
};

}  // namespace moffles
