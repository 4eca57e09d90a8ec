/*
 * A tap opens a timed playing state and sets the animator's IsPlaying flag; Update clears both
 * once the time is up. The sound isn't started by the tap: the animation calls StartTune and
 * StopTune through the names registered in Describe, so what is heard follows the animation.
 */
#include "game/objects/bedroom/MusicBox.h"

#include "game/core/GameController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

namespace moffles {

void MusicBox::Describe(TypeInfo<MusicBox>& t) {
  t.Field("_playingMusicTime", &MusicBox::_playingMusicTime);
  t.Method("StartTune", &MusicBox::StartTune);
  t.Method("StopTune", &MusicBox::StopTune);
}
MOFFLES_COMPONENT(MusicBox);

void MusicBox::Awake() {
  _thisAnimator = GetComponent<Animator>();
  _thisAudioSource = GetComponent<AudioSource>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _isPlayingMusic = false;
}

// The state is asked for once besides subscribing, so a box that starts while object colliders are
// off is off from the beginning.
void MusicBox::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &MusicBox::EnableCollider);
    if (!gc->ObjectCollidersEnabled()) EnableCollider(false);
  }
}

void MusicBox::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void MusicBox::OnPointerClick(PointerEventData& data) {
  _hasBeenDraged = data.dragging;
  // Returning before _startTime is written keeps a tap during play from lengthening it.
  if (_hasBeenDraged || _isPlayingMusic) return;
  _startTime = Time::time();
  PlayMusic(true);
}

void MusicBox::PlayMusic(bool isPlaying) {
  _isPlayingMusic = isPlaying;
  if (Animator* a = _thisAnimator.Get()) a->SetBool("IsPlaying", isPlaying);
}

void MusicBox::Update() {
  // With the default 6, a box wound at 10 s ends on the first frame later than 16 s.
  if (_isPlayingMusic && Time::time() - _startTime > _playingMusicTime) PlayMusic(false);
}

void MusicBox::StartTune() {
  if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

void MusicBox::StopTune() {
  if (AudioSource* a = _thisAudioSource.Get(); a && a->isPlaying()) a->Stop();
}

}  // namespace moffles
