// The music box: a tap winds it, and it plays its little tune while its dancer turns, for a
// while; taps while it plays neither restart nor stop it.
#pragma once

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class BoxCollider2D;

class MusicBox : public Component, public IPointerClickHandler {
 public:
  bool IsPlayingMusic() const { return _isPlayingMusic; }

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<MusicBox>& t);

 private:
  void PlayMusic(bool isPlaying);
  void EnableCollider(bool enable);
  // Called by the animation as it starts and stops playing.
  void StartTune();
  void StopTune();

  bool _isPlayingMusic = false;
  Ref<Animator> _thisAnimator;
  float _playingMusicTime = 6;
  float _startTime = 0;
  bool _hasBeenDraged = false;
  Ref<AudioSource> _thisAudioSource;
  Ref<BoxCollider2D> _thisBoxCollider2D;
};

}  // namespace moffles
