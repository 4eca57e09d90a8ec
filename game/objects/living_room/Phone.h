// The rotary telephone: a thing a Moffle can hold (it talks into it) and a close-up with a dial.
// A finger in a hole turns the dial clockwise up to the finger stop; let go there, the hole's digit
// is dialled and the dial runs back by itself. Four digits make a call: six numbers reach a Moffle
// speaking one of six languages, any other number a friendly "nobody home". The dial is locked
// while the call plays; then the display clears.
#pragma once

#include <array>
#include <vector>

#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class CircleCollider2D;
class DialNumber;
class ObjectWithActivity;
class ResetButton;
class SpriteRenderer;

class Phone : public Component, public IChangeSprite {
 public:
  enum class MofflePhoneNumber : int32_t {
    English = 4411,
    Spanish = 3459,
    Chinese = 8620,
    Russian = 7921,
    Italian = 3915,
    French = 3306,
  };
  using PressedButton = Event<bool, int>;
  // One hole pressed (true, its digit) or let go (false, its digit); the whole dial locked (true,
  // -1) or free again (false, -1).
  PressedButton pressedButtonEvent;

  // The clip a dialled number plays: 0 to 5 for the six Moffles' numbers, 6 for any other.
  static int ClipIndexOfNumber(int number);
  // The dial rule: the disk follows a hole turned clockwise, never past its stop, never
  // counter-clockwise past its rest. True when the disk moved.
  static bool CheckIfDialingInCorrectArea(float angle, float stopAngel);

  void DialNumber(int dialNumberValue);
  void SetToTurnBack();
  void EnableDialMarker(bool enable);
  void TriggerColliderEvent(bool isPressing, int buttonValue) { pressedButtonEvent(isPressing, buttonValue); }
  void DragDialDiskToRotate(Vec3 pos, float buttonAngel, float stopAngel);
  void ReachedEndOfDialDisk();
  void ResetDialedNumbers();

  int DialedCount() const { return _dialedNumberIndexCounter; }
  bool IsLocked() const { return _isLocked; }
  bool IsTurningBack() const { return _shouldTurnBack; }
  float DiskAngle() const;

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override;

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Phone>& t);

 private:
  void PlayPhoneConversationWithMoffle(int number);
  void PlayMoffleSpeak(const AudioClip* clip, float volume);
  Routine WaitAndReset(float waitingTime);

  Ref<GameObject> _dialDiskTransform;
  Ref<SpriteRenderer> _dialMarker;
  Ref<SpriteRenderer> _phoneReciever;
  float _turningBackSpeed = 360;
  std::vector<Ref<moffles::DialNumber>> _allDialNumbers;
  bool _shouldTurnBack = false;
  float _currentAngelTurningBack = 0;
  std::array<int, 4> _dialedNumbers{};
  int _dialedNumberIndexCounter = 0;
  Ref<ObjectWithActivity> _thisObjectWithActivity;
  Ref<ResetButton> _thisResetButton;
  Ref<CircleCollider2D> _dialMarkerCollider;
  std::vector<Ref<AudioSource>> _theseAudioSources;
  const AudioClip* _draggingDialDiskSound = nullptr;
  const AudioClip* _turningBackSound = nullptr;
  const AudioClip* _reachedEndSound = nullptr;
  std::vector<const AudioClip*> _talkingToMofflesSounds;
  bool _havePlayedDialingSound = false;
  bool _isLocked = false;
  RoutineId _waitAndReset = 0;
};

}  // namespace moffles
