// The watch: a clock-reading game. Its close-up shows a big watch face whose two hands a finger
// turns; the time setter beside it asks for a time. Both hands set to it (the minute hand within
// ten degrees, the hour hand in its window), the big watch plays its reward and both hands spin for
// four seconds before a new time is asked. The hands' angles are mirrored on the small watch in the
// room and remembered by the house.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;

class Watch : public Component {
 public:
  using StartRotateAnimation = Event<>;
  static inline StartRotateAnimation startRewardAnimationEvent;

  void SetAngelForSmallVersionOfHand(WatchHandSize size, float angel);
  float GetAngelForSmallVersionOfHand(WatchHandSize size) const;
  // True when both hands are set; then the reward plays. Runs after every drag of a hand.
  bool CheckIfHandsArePlacedCorrect();
  void CalculateMaximumAndMinimumValuesForHands(int hour, int minute);
  // The test alone, without the reward.
  bool HandsAreSet() const;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Watch>& t);

 private:
  Ref<GameObject> _bigHand, _smallHand;
  Ref<Animator> _bigWatchAnimator;
  float _smallHandAngle = 0, _bigHandAngle = 0;
  float _bigHandMinimumValue = -10, _bigHandMaxmimumValue = 10;
  float _smallHandMinimumValue = -10, _smallHandMaxmimumValue = 10;
  bool _useSpecial9HourCase = false;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles
