/*
 * Runs the dial and the calls. A drag turns the disk, its end starts the run home in Update, and
 * digits let go at the stop gather in _dialedNumbers. The fourth digit picks a clip and locks the
 * dial; WaitAndReset unlocks it and clears the display when the clip's time is up. _waitAndReset
 * is nonzero only while such a call is pending, which OnDisable uses to end it early. Audio source
 * 0 plays the dial's sounds and source 1 the voice.
 */
#include "game/objects/living_room/Phone.h"

#include <cmath>

#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/objects/living_room/DialNumber.h"
#include "game/objects/living_room/ResetButton.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Phone::Describe(TypeInfo<Phone>& t) {
  t.Field("_dialDiskTransform", &Phone::_dialDiskTransform);
  t.Field("_dialMarker", &Phone::_dialMarker);
  t.Field("_phoneReciever", &Phone::_phoneReciever);
  t.Field("_turningBackSpeed", &Phone::_turningBackSpeed);
  t.Field("_allDialNumbers", &Phone::_allDialNumbers);
  t.Field("_thisResetButton", &Phone::_thisResetButton);
  t.Field("_draggingDialDiskSound", &Phone::_draggingDialDiskSound);
  t.Field("_turningBackSound", &Phone::_turningBackSound);
  t.Field("_reachedEndSound", &Phone::_reachedEndSound);
  t.Field("_talkingToMofflesSounds", &Phone::_talkingToMofflesSounds);
}
MOFFLES_COMPONENT(Phone);

// The result is a position in _talkingToMofflesSounds, so that list has to keep this order. Any
// number without a case gets index 6, the clip for all the others.
int Phone::ClipIndexOfNumber(int number) {
  switch (static_cast<MofflePhoneNumber>(number)) {
    case MofflePhoneNumber::English: return 0;
    case MofflePhoneNumber::Spanish: return 1;
    case MofflePhoneNumber::Chinese: return 2;
    case MofflePhoneNumber::Russian: return 3;
    case MofflePhoneNumber::Italian: return 4;
    case MofflePhoneNumber::French: return 5;
  }
  return 6;
}

// Says whether the disk may stand at this angle. The dial turns clockwise, so its angle falls from
// 360 at rest to stopAngel. With a stop at 200, -90 becomes 270 and is accepted, while 10 becomes
// 370, then 10, and is refused. An angle of 0 counts as 360 and passes.
bool Phone::CheckIfDialingInCorrectArea(float angle, float stopAngel) {
  float a = angle + 360;
  if (a > 360) a -= 360;
  return !(a > 360 || a < stopAngel);
}

void Phone::Awake() {
  if (SpriteRenderer* m = _dialMarker.Get()) _dialMarkerCollider = m->gameObject()->GetComponent<CircleCollider2D>();
  _thisObjectWithActivity = GetComponent<ObjectWithActivity>();
  _theseAudioSources.clear();
  std::vector<AudioSource*> sources;
  gameObject()->GetComponents<AudioSource>(sources);
  // The order in which the components are found decides their roles, as the rest of the code picks
  // them by index.
  for (AudioSource* a : sources) _theseAudioSources.emplace_back(a);
}

void Phone::Start() {
  _shouldTurnBack = false;
  _havePlayedDialingSound = false;
  _dialedNumbers.fill(0);
  _dialedNumberIndexCounter = 0;
  // The class is written moffles::DialNumber because inside Phone the plain name means the method
  // DialNumber.
  for (auto& d : _allDialNumbers)
    if (moffles::DialNumber* n = d.Get()) n->SetDialedNumber(-1);
  if (MovableObject* m = GetComponent<MovableObject>()) m->SetChangeSprite(this);
  if (ResetButton* r = _thisResetButton.Get()) r->resetEvent.Add(this, &Phone::ResetDialedNumbers);
  EnableDialMarker(true);
}

// The close-up closed (or the room left) in the middle of a call: the call ends with it.
void Phone::OnDisable() {
  if (_waitAndReset != 0) {
    // Does by hand what WaitAndReset would have done after its wait; otherwise the dial would stay
    // locked and its holes off.
    StopCoroutine(_waitAndReset);
    _waitAndReset = 0;
    _isLocked = false;
    pressedButtonEvent(false, -1);
    ResetDialedNumbers();
  }
}

float Phone::DiskAngle() const {
  GameObject* disk = _dialDiskTransform.Get();
  if (!disk) return 0;
  float z = std::fmod(disk->transform().localEulerAngles().z, 360.0f);
  // fmod keeps the sign, so -90 comes back as 270 and the result lies from 0 up to, but not
  // including, 360.
  return z < 0 ? z + 360 : z;
}

void Phone::EnableDialMarker(bool enable) {
  if (SpriteRenderer* m = _dialMarker.Get()) m->SetShown(enable);
  if (CircleCollider2D* c = _dialMarkerCollider.Get()) c->SetEnabled(enable);
}

void Phone::DragDialDiskToRotate(Vec3 pos, float buttonAngel, float stopAngel) {
  // How far the finger has moved from the hole's resting angle: a hole at 60 with the finger at
  // -30 turns the disk to -90. The finger's angle is taken about (0, 0), so the dial has to be
  // centred there.
  float angle = std::atan2(pos.y, pos.x) * 180.0f / 3.1415927f - buttonAngel;
  // Outside the allowed arc the disk stays at its last angle.
  if (!CheckIfDialingInCorrectArea(angle, stopAngel)) return;
  // Update of the drag comes many times, so the flag lets the sound play once; SetToTurnBack
  // clears it for the next drag.
  if (!_havePlayedDialingSound && !_theseAudioSources.empty())
    if (AudioSource* a = _theseAudioSources[0].Get()) {
      a->PlayOneShot(_draggingDialDiskSound, 0.5f);
      _havePlayedDialingSound = true;
    }
  if (GameObject* disk = _dialDiskTransform.Get()) disk->transform().SetLocalEulerAngles({0, 0, angle});
}

void Phone::ReachedEndOfDialDisk() {
  if (!_theseAudioSources.empty())
    if (AudioSource* a = _theseAudioSources[0].Get()) a->PlayOneShot(_reachedEndSound, 0.5f);
}

void Phone::SetToTurnBack() {
  _shouldTurnBack = true;
  _havePlayedDialingSound = false;
  // Taken in the range from 0 to 360 because Update counts upwards to 360: a disk left at -90
  // starts from 270 and has 90 degrees to go.
  _currentAngelTurningBack = DiskAngle();
  if (!_theseAudioSources.empty())
    if (AudioSource* a = _theseAudioSources[0].Get()) {
      a->SetClip(_turningBackSound);
      a->SetVolume(0.5f);
      a->Play();
    }
}

void Phone::Update() {
  if (!_shouldTurnBack) return;
  GameObject* disk = _dialDiskTransform.Get();
  if (_currentAngelTurningBack < 360) {
    _currentAngelTurningBack += _turningBackSpeed * Time::deltaTime();
    if (disk) disk->transform().SetLocalEulerAngles({0, 0, _currentAngelTurningBack});
  } else {
    _shouldTurnBack = false;
    // The last step may overshoot 360, so the disk is put exactly at rest one frame later.
    if (disk) disk->transform().SetLocalEulerAngles({0, 0, 0});
    if (!_theseAudioSources.empty())
      if (AudioSource* a = _theseAudioSources[0].Get()) a->Stop();
  }
}

void Phone::DialNumber(int dialNumberValue) {
  if (_isLocked) return;
  // Places 0 to 3 take the digits. The digit is kept even where the display has no place for it.
  if (_dialedNumberIndexCounter <= 3) {
    _dialedNumbers[static_cast<size_t>(_dialedNumberIndexCounter)] = dialNumberValue;
    if (static_cast<size_t>(_dialedNumberIndexCounter) < _allDialNumbers.size())
      if (moffles::DialNumber* n = _allDialNumbers[static_cast<size_t>(_dialedNumberIndexCounter)].Get())
        n->SetDialedNumber(dialNumberValue);
    ++_dialedNumberIndexCounter;
  }
  if (_dialedNumberIndexCounter == 4) {
    // The first digit dialled is the thousands: 1, 2, 3, 4 gives 1234, and leading zeros drop out,
    // so 0, 0, 1, 2 gives 12.
    int number = _dialedNumbers[0] * 1000 + _dialedNumbers[1] * 100 + _dialedNumbers[2] * 10 + _dialedNumbers[3];
    PlayPhoneConversationWithMoffle(number);
  }
}

void Phone::PlayPhoneConversationWithMoffle(int number) {
  _isLocked = true;
  // No hole has the value -1, so this holds off the whole dial until the call ends.
  pressedButtonEvent(true, -1);
  size_t i = static_cast<size_t>(ClipIndexOfNumber(number));
  // A list too short for the index gives a null clip, and the call then ends after the short
  // default wait.
  PlayMoffleSpeak(i < _talkingToMofflesSounds.size() ? _talkingToMofflesSounds[i] : nullptr, 1);
}

void Phone::PlayMoffleSpeak(const AudioClip* clip, float volume) {
  if (_theseAudioSources.size() > 1)
    if (AudioSource* a = _theseAudioSources[1].Get()) {
      a->SetClip(clip);
      a->SetVolume(volume);
      a->Play();
    }
  // An earlier wait is stopped first, so that it cannot unlock and clear the phone in the middle
  // of the new call.
  if (_waitAndReset != 0) StopCoroutine(_waitAndReset);
  _waitAndReset = StartCoroutine(WaitAndReset(clip ? clip->length() : 0.5f));
}

Routine Phone::WaitAndReset(float waitingTime) {
  co_await WaitForSeconds(waitingTime);
  // Zeroed once the wait is over, so that a later OnDisable does not try to stop a finished
  // coroutine.
  _waitAndReset = 0;
  _isLocked = false;
  pressedButtonEvent(false, -1);
  ResetDialedNumbers();
}

void Phone::ResetDialedNumbers() {
  bool clear = true;
  // After a full number the counter is 4, one past the last place, so it is capped before it
  // serves as an index. From there the loop blanks places 3 to 0; with two digits dialled it goes
  // from 2 to 0, and place 2 is blank already.
  if (_dialedNumberIndexCounter > 3) _dialedNumberIndexCounter = 3;
  if (_dialedNumberIndexCounter < 0) {
    _dialedNumberIndexCounter = 0;
    clear = false;
  }
  if (clear)
    for (int i = _dialedNumberIndexCounter; i >= 0; --i)
      if (static_cast<size_t>(i) < _allDialNumbers.size())
        if (moffles::DialNumber* n = _allDialNumbers[static_cast<size_t>(i)].Get()) n->SetDialedNumber(-1);
  // The stored digits can stay, since four new ones overwrite them before a number is formed
  // again. The lock is left to the callers that end a call.
  _dialedNumberIndexCounter = 0;
  for (auto& s : _theseAudioSources)
    if (AudioSource* a = s.Get()) a->SetClip(nullptr);
}

void Phone::ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) {
  // The activity is offered only on a real drop, while the receiver is hidden and the digits are
  // cleared either way. ChangeSpriteOnRemove shows the receiver again.
  if (wasDropped)
    if (ObjectWithActivity* a = _thisObjectWithActivity.Get()) a->ActiateActivityButtonFromMoffle(moffle);
  if (SpriteRenderer* r = _phoneReciever.Get()) r->SetShown(false);
  ResetDialedNumbers();
}

void Phone::ChangeSpriteOnRemove() {
  if (SpriteRenderer* r = _phoneReciever.Get()) r->SetShown(true);
}

}  // namespace moffles
