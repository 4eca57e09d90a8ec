/*
 * Decides whether the two hands of the watch show the asked time. Start takes the remembered
 * angles from the game controller and listens to the time setter; each new time is turned into one
 * window of angles per hand, and HandsAreSet compares the stored angles with those windows.
 * CheckIfHandsArePlacedCorrect refreshes the windows first, then tests, then starts the reward.
 */
#include "game/objects/living_room/Watch.h"

#include "game/core/GameController.h"
#include "game/objects/living_room/TimeSetterGUI.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Random.h"

namespace moffles {

void Watch::Describe(TypeInfo<Watch>& t) {
  t.Field("_bigHand", &Watch::_bigHand);
  t.Field("_smallHand", &Watch::_smallHand);
  t.Field("_bigWatchAnimator", &Watch::_bigWatchAnimator);
}
MOFFLES_COMPONENT(Watch);

void Watch::Awake() { _thisAudioSource = GetComponent<AudioSource>(); }

void Watch::Start() {
  if (GameController* gc = GameController::Instance()) {
    _bigHandAngle = gc->GetHandOnWatchAngel(WatchHandSize::Big);
    _smallHandAngle = gc->GetHandOnWatchAngel(WatchHandSize::Small);
  }
  if (GameObject* h = _bigHand.Get()) h->transform().SetLocalEulerAngles({0, 0, _bigHandAngle});
  if (GameObject* h = _smallHand.Get()) h->transform().SetLocalEulerAngles({0, 0, _smallHandAngle});
  if (TimeSetterGUI* t = TimeSetterGUI::Instance()) {
    t->newTimeEvent.Add(this, &Watch::CalculateMaximumAndMinimumValuesForHands);
    // The page may have drawn its time before this room's watch was made.
    CalculateMaximumAndMinimumValuesForHands(t->Hour(), t->Minute());
  } else {
    _useSpecial9HourCase = false;
  }
}

void Watch::SetAngelForSmallVersionOfHand(WatchHandSize size, float angel) {
  if (size == WatchHandSize::Big) {
    _bigHandAngle = angel;
    if (GameObject* h = _bigHand.Get()) h->transform().SetLocalEulerAngles({0, 0, angel});
  } else if (size == WatchHandSize::Small) {
    _smallHandAngle = angel;
    if (GameObject* h = _smallHand.Get()) h->transform().SetLocalEulerAngles({0, 0, angel});
  }
}

float Watch::GetAngelForSmallVersionOfHand(WatchHandSize size) const {
  if (size == WatchHandSize::Big) return _bigHandAngle;
  if (size == WatchHandSize::Small) return _smallHandAngle;
  return 0;
}

// Any minute other than 0 puts the big hand's window around -180, the half hour. Angles are
// compared as they come, without wrapping, so a hand at 180 would miss the window around -180.
void Watch::CalculateMaximumAndMinimumValuesForHands(int hour, int minute) {
  if (minute == 0) {
    _bigHandMinimumValue = -10;
    _bigHandMaxmimumValue = 10;
  } else {
    _bigHandMinimumValue = -190;
    _bigHandMaxmimumValue = -170;
  }
  if (hour == 9) {
    if (minute == 1) {
      _smallHandMinimumValue = 65;
      _smallHandMaxmimumValue = 85;
      _useSpecial9HourCase = false;
    } else {
      // Nine o'clock lies on the seam where -270 and 90 are the same direction, so no single
      // window can hold it. These are the wrong angles instead, and HandsAreSet turns the answer
      // round: -265 and 85 both pass, 0 fails.
      _smallHandMinimumValue = -260;
      _smallHandMaxmimumValue = 80;
      _useSpecial9HourCase = true;
    }
    return;
  }
  float x = static_cast<float>(hour) / 12.0f * -360.0f;
  // Brings late hours onto the hands' scale: 10 gives -300, which becomes 60.
  if (x < -270) x += 360;
  if (minute == 0) {
    _smallHandMinimumValue = x - 10;
    _smallHandMaxmimumValue = x + 10;
  } else {
    // Past the full hour the small hand has moved on: for hour 4, x is -120 and the window is -140
    // to -130.
    _smallHandMinimumValue = x - 20;
    _smallHandMaxmimumValue = x - 10;
  }
  _useSpecial9HourCase = false;
}

bool Watch::HandsAreSet() const {
  bool big = _bigHandMinimumValue < _bigHandAngle && _bigHandAngle < _bigHandMaxmimumValue;
  bool small = _smallHandMinimumValue < _smallHandAngle && _smallHandAngle < _smallHandMaxmimumValue;
  if (_useSpecial9HourCase) small = !small;
  return big && small;
}

bool Watch::CheckIfHandsArePlacedCorrect() {
  // The time setter's page is made when it first opens, after this watch started: its time is
  // read here, so the windows are never those of a time nobody asked for.
  if (TimeSetterGUI* t = TimeSetterGUI::Instance()) CalculateMaximumAndMinimumValuesForHands(t->Hour(), t->Minute());
  if (!HandsAreSet()) return false;
  if (Animator* a = _bigWatchAnimator.Get()) {
    // The direction is set before the trigger, so it is already in place when the turn starts.
    a->SetBool("Clockwise", Random::Range(0, 2) == 0);
    a->SetTrigger("Rotate");
  }
  if (AudioSource* s = _thisAudioSource.Get()) s->Play();
  startRewardAnimationEvent();
  return true;
}

}  // namespace moffles
