/*
 * Turns the settings of one source into voices of the engine's mixer and steers them afterwards.
 * Two routes lead back to a voice: the owner key reaches all voices of the source at once, while
 * _main reaches just the main clip's. The mixer is looked up at the first start; before that the
 * setters only store values, which Play and PlayOneShot later copy into the new voice.
 */
#include "platform/AudioSource.h"

#include <algorithm>

#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace moffles {

AudioSource::~AudioSource() {
  // Normally OnDisable has silenced us already; a source torn down without its lifecycle must not
  // leave voices that outlive it.
  if (_mixer) _mixer->StopOwner(OwnerKey());
}

// Slot 3 with generation 2 gives 0x0000000400000002: slot plus one in the high half, generation in
// the low.
uint64_t AudioSource::OwnerKey() const {
  // Slot and generation name this component and no later one; +1 keeps the key off 0 (nobody).
  return (static_cast<uint64_t>(slot()) + 1) << 32 | generation();
}

AudioMixer& AudioSource::Mixer() {
  if (!_mixer) _mixer = &Engine::Current().audio();
  return *_mixer;
}

void AudioSource::PushSettings() {
  if (_mixer) _mixer->SetOwnerSettings(OwnerKey(), _volume, _pitch, _mute);
}

void AudioSource::SetClip(const AudioClip* clip) {
  // Setting the same clip again must not cut it off. A different one ends the main voice but
  // leaves one-shots sounding, and waits for Play.
  if (clip == _clip) return;
  _clip = clip;
  if (_mixer) _mixer->Stop(_main);
  _main = {};
}

void AudioSource::SetVolume(float volume) {
  _volume = std::clamp(volume, 0.0f, 1.0f);
  PushSettings();
}

void AudioSource::SetPitch(float pitch) {
  _pitch = pitch;
  PushSettings();
}

void AudioSource::SetMute(bool mute) {
  _mute = mute;
  PushSettings();
}

void AudioSource::SetLoop(bool loop) {
  _loop = loop;
  if (_mixer) _mixer->SetLoop(_main, loop);
}

// A voice of this source with its current settings.
static VoiceStart VoiceOf(const AudioClip* clip, uint64_t owner, float volume, float pitch, bool mute) {
  VoiceStart s;
  s.clip = clip;
  s.owner = owner;
  s.volume = volume;
  s.pitch = pitch;
  s.mute = mute;
  return s;
}

void AudioSource::Play() {
  if (!_clip || !isActiveAndEnabled()) return;
  AudioMixer& mixer = Mixer();
  // Stopped before _main is overwritten: afterwards the old voice could no longer be singled out,
  // and a second Play would overlap the first instead of restarting it.
  mixer.Stop(_main);
  VoiceStart s = VoiceOf(_clip, OwnerKey(), _volume, _pitch, _mute);
  s.loop = _loop;
  _main = mixer.Start(s, gameObject()->Path());
}

void AudioSource::PlayOneShot(const AudioClip* clip, float volumeScale) {
  if (!clip || !isActiveAndEnabled()) return;
  VoiceStart s = VoiceOf(clip, OwnerKey(), _volume, _pitch, _mute);
  s.scale = volumeScale;
  s.oneShot = true;
  // The handle is dropped, so a one-shot is reached only through the owner key.
  Mixer().Start(s, gameObject()->Path());
}

void AudioSource::Stop() {
  if (_mixer) _mixer->StopOwner(OwnerKey());
  _main = {};
}

void AudioSource::Pause() {
  if (_mixer) _mixer->SetOwnerPaused(OwnerKey(), true);
}

void AudioSource::UnPause() {
  if (_mixer) _mixer->SetOwnerPaused(OwnerKey(), false);
}

bool AudioSource::isPlaying() const {
  return _mixer && _mixer->OwnerSounding(OwnerKey());
}

float AudioSource::time() const {
  // Follows the main voice alone: with just a one-shot sounding, isPlaying is true while this
  // gives 0.
  return _mixer ? _mixer->Time(_main) : 0.0f;
}

void AudioSource::OnEnable() {
  // Runs at each enabling, so switching the source off and on starts the clip again.
  if (_playOnAwake) Play();
}

void AudioSource::OnDisable() {
  Stop();
}

void AudioSource::OnDestroy() {
  Stop();
}

void AudioSource::Describe(TypeInfo<AudioSource>& t) {
  t.Field("clip", &AudioSource::_clip);
  t.Field("volume", &AudioSource::_volume);
  t.Field("pitch", &AudioSource::_pitch);
  t.Field("loop", &AudioSource::_loop);
  t.Field("playOnAwake", &AudioSource::_playOnAwake);
  t.Field("mute", &AudioSource::_mute);
  t.Method("Play", &AudioSource::Play);
  t.Method("Stop", &AudioSource::Stop);
  t.Method("Pause", &AudioSource::Pause);
  t.Method("UnPause", &AudioSource::UnPause);
}
MOFFLES_COMPONENT(AudioSource);

}  // namespace moffles
