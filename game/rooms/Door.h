// A door between rooms. A tap opens it and, when the opening animation says it is open, the next
// room loads; a dragged Moffle held over it opens it, and dropped on the open door goes along to
// the next room. As a tapped door stands open the doorway's light sweeps across the view the way
// the child goes, and sweeps on off the next room. A guard keeps two fingers from opening two
// doors at once.
#pragma once

#include <functional>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Physics2D.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class AudioSource;
class SpriteRenderer;
class Moffle;

class Door : public Component,
             public IPointerClickHandler,
             public IPointerEnterHandler,
             public IPointerExitHandler,
             public IDropHandler {
 public:
  using MovingDirectionThroughDoor = moffles::MovingDirectionThroughDoor;
  using OpenDoor = std::function<void()>;

  static constexpr const char* leftDoorName = "DoorLeft";
  static constexpr const char* rightDoorName = "DoorRight";
  static constexpr const char* kitchen = "Kitchen";
  static constexpr const char* grapes = "Grapes_";
  static constexpr const char* bread = "Bun_";
  static constexpr const char* donut = "Donut";

  OpenDoor openDoorCallback;

  void TriggerOpenDoorAnimation(bool open);
  bool IsOpen() const { return _isThisDoorOpen; }
  RoomName GoesToRoom() const { return _thisDoorGoesToRoom; }
  MovingDirectionThroughDoor Direction() const { return _thisDoorMovingDirection; }
  // The way the view sweeps as the child goes through a door of this direction.
  static Vec2 Towards(MovingDirectionThroughDoor direction);
  static BoxCollider2D* GetCollider(const char* name);
  static Collider2D* Hit2D(Vec2 screenPoint);

  // Called by the door's animations.
  void PlayOpenDoorSoundEffect();
  void PlayCloseDoorSoundEffect();
  void DoorHasOpen();
  // Near the end of a tapped door's opening: the view starts its sweep towards the next room.
  void BeginPassage();

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDestroy() override;
  void OnPointerClick(PointerEventData& data) override;
  void OnPointerEnter(PointerEventData& data) override;
  void OnPointerExit(PointerEventData& data) override;
  void OnDrop(PointerEventData& data) override;
  static void Describe(TypeInfo<Door>& t);

 private:
  void ChangeRoom();
  void ChangeRoomAndSetPosition(Moffle* moffle);
  void DoNothing() {}
  void PlayDoorSound(bool playOpenSound);
  void EnableCollider(bool enable);
  void FitHitAreaToFinger();
  void MoveKitchenFood();
  Routine ChangeState();
  bool PassageThroughAnotherDoor() const;

  MovingDirectionThroughDoor _thisDoorMovingDirection = MovingDirectionThroughDoor::Left;
  RoomName _thisDoorGoesToRoom = RoomName::EntranceHall;
  const AudioClip* _openDoorSound = nullptr;
  const AudioClip* _closeDoorSound = nullptr;
  bool _ignoreSortingUpdate = false;
  Ref<Animator> _animator;
  bool _isThisDoorOpen = false;
  Ref<BoxCollider2D> _collider;
  Ref<AudioSource> _audioSource;
  Ref<SpriteRenderer> _spriteRenderer;
  bool _goingThrough = false;  // opened by a tap, to go through (not by a hovering Moffle)
  static Ref<Door> _doorBeingPassed;
  int _blockingRoutines = 0;  // ChangeState routines waiting to allow door taps again
  // The hit area as drawn, and the screen it was last fitted to a finger for.
  Vec2 _drawnHitOffset{}, _drawnHitSize{};
  float _fittedPixelsPerUnit = 0, _fittedDpi = 0;
};

}  // namespace moffles
