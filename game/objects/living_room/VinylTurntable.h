// The record player. A tap on its arm switches it: with a record on the platter the needle drops
// (the starting sound), then the record's own tune plays while the record spins, and at the tune's
// end the player switches itself off. Its music event is class-wide: every Moffle dances while
// music plays, whatever room it is in. The house remembers which record lies on it, not whether
// it plays: every visit finds it silent.
#pragma once

#include <array>
#include <string>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/Math.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class ClickedOnObjectPart;
class ReceiveDropEffect;
class SpriteRenderer;
class VinylRecord;

class VinylTurntable : public Component {
 public:
  using TurnOnVinyl = Event<MoffleColor, bool>;
  using PlayingMusic = Event<bool>;
  static inline TurnOnVinyl turnOnVinylEvent;
  static inline PlayingMusic playingMusicEvent;

  // The living room's player while its scene is loaded (a record settles onto it at a visit).
  static VinylTurntable* Current() { return _current.Get(); }

  bool IsPlayerOn() const { return _isTurntablePlayerOn; }
  bool IsPlayingMusic() const { return _isPlayingMusic; }
  bool HasRecord() const { return _isAVinylRecordOnTurnTable; }
  MoffleColor RecordColor() const { return _colorOfLastPlacedVinylRecord; }
  Vec3 RecordPosition() const;

  void SwitchTurntablePlayer();
  void PlaceVinylRecordOnTurntable(GameObject* object);
  // A record the house remembers on the platter takes its place there at a visit.
  void SettleRecord(VinylRecord& record);

  void Awake() override;
  void Start() override;
  void Update() override;
  void OnDisable() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<VinylTurntable>& t);

 private:
  void TurnOnTurntablePlayer(bool turnOn);
  Routine WaitAndPlayMusic();
  void PlayMusic(MoffleColor colour);
  void StopMusic();
  void UpdateTurntablePlayerSprite();
  void UpdateRecordOnTurntable(bool isOnTurnTable);
  void CheckIfMovedVinylRecordWasTheLastUsed(MoffleColor currentColor);
  void EnableCollider(bool enable);
  const std::string& MusicOf(MoffleColor colour) const;

  Vec3 _offsetPosition{};
  Ref<ReceiveDropEffect> _thisVinylTurntable;
  bool _isAVinylRecordOnTurnTable = false;
  bool _isTurntablePlayerOn = false;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  MoffleColor _colorOfLastPlacedVinylRecord = MoffleColor::Yellow;
  Ref<AudioSource> _thisAudioSource;
  Ref<SpriteRenderer> _turntablePlayerOn;
  Ref<SpriteRenderer> _turntablePlayerOff;
  Ref<ClickedOnObjectPart> _clickedOnPlayerOn;
  Ref<ClickedOnObjectPart> _clickedOnPlayerOff;
  const AudioClip* _vinylStartingSound = nullptr;
  // The tunes are long: named here and made when a record first plays, so a visit never waits
  // for them.
  std::string _redVinylMusic, _greenVinylMusic, _blueVinylMusic, _yellowVinylMusic;
  // The arm lifted or set down with no record under it: a soft click, so the tap still answers.
  const AudioClip* _armSound = nullptr;
  float _vinylStartingSoundLength = 0;
  bool _isPlayingMusic = false;
  double _startTimeOfPlayingMusic = 0;
  float _lengthOfCurrentMusic = 0;
  RoutineId _waitAndPlay = 0;

  static inline Ref<VinylTurntable> _current;
  static inline std::array<bool, 6> _tunesAskedFor{};
};

}  // namespace moffles
