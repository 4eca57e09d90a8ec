/*
 * Plays the tune of the record lying on it. A dropped record is positioned, marked as placed and
 * remembered by colour, here and in the GameController, so that it can be put back when the room
 * is loaded again. A click on either player part goes to TurnOnTurntablePlayer, which tells the
 * records, plays the starting sound and launches WaitAndPlayMusic; PlayMusic follows after the
 * wait. Update switches off when the tune's length has passed. _waitAndPlay holds the waiting
 * routine's id, so switching off or leaving the room can cancel the music before it begins.
 */
#include "game/objects/living_room/VinylTurntable.h"

#include <exception>

#include "game/core/GameController.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/MovableObjectWithColor.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/living_room/VinylRecord.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"

namespace moffles {

void VinylTurntable::Describe(TypeInfo<VinylTurntable>& t) {
  t.Field("_offsetPosition", &VinylTurntable::_offsetPosition);
  t.Field("_turntablePlayerOn", &VinylTurntable::_turntablePlayerOn);
  t.Field("_turntablePlayerOff", &VinylTurntable::_turntablePlayerOff);
  t.Field("_clickedOnPlayerOn", &VinylTurntable::_clickedOnPlayerOn);
  t.Field("_clickedOnPlayerOff", &VinylTurntable::_clickedOnPlayerOff);
  t.Field("_vinylStartingSound", &VinylTurntable::_vinylStartingSound);
  t.Field("_redVinylMusic", &VinylTurntable::_redVinylMusic);
  t.Field("_greenVinylMusic", &VinylTurntable::_greenVinylMusic);
  t.Field("_blueVinylMusic", &VinylTurntable::_blueVinylMusic);
  t.Field("_yellowVinylMusic", &VinylTurntable::_yellowVinylMusic);
  t.Field("_armSound", &VinylTurntable::_armSound);
}
MOFFLES_COMPONENT(VinylTurntable);

namespace {
double Now() { return Engine::Current().preciseTime(); }
}  // namespace

void VinylTurntable::Awake() {
  _thisVinylTurntable = GetComponent<ReceiveDropEffect>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  _current = this;
}

void VinylTurntable::Start() {
  if (ReceiveDropEffect* d = _thisVinylTurntable.Get())
    d->dropObjectEvent.Add(this, &VinylTurntable::PlaceVinylRecordOnTurntable);
  // Also raises playingMusicEvent(false), so listeners already subscribed begin from silence.
  StopMusic();
  GameController* gc = GameController::Instance();
  // The record on the player is known from the GameController, not from the record itself, whose
  // own Start reads the same two values; the two Starts can therefore run in either order.
  _isAVinylRecordOnTurnTable = gc && gc->hasTurnTableAVinylOnIt;
  if (_isAVinylRecordOnTurnTable) _colorOfLastPlacedVinylRecord = gc->colorOfVinylOnTurnTable;
  if (ClickedOnObjectPart* c = _clickedOnPlayerOn.Get()) c->clickedEvent.Add(this, &VinylTurntable::SwitchTurntablePlayer);
  if (ClickedOnObjectPart* c = _clickedOnPlayerOff.Get())
    c->clickedEvent.Add(this, &VinylTurntable::SwitchTurntablePlayer);
  UpdateTurntablePlayerSprite();
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &VinylTurntable::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
  // The event is static and shared by the records, so it reports each record picked up, not just
  // the one on this player.
  VinylRecord::startedDraggingVinylEvent.Add(this, &VinylTurntable::CheckIfMovedVinylRecordWasTheLastUsed);
  _vinylStartingSoundLength = _vinylStartingSound ? _vinylStartingSound->length() : 0;
  _isPlayingMusic = false;
}

void VinylTurntable::Update() {
  // Music starts only while the player is on, so the flip here means off, and it takes the same
  // path as a click.
  if (_isPlayingMusic && Now() - _startTimeOfPlayingMusic > static_cast<double>(_lengthOfCurrentMusic))
    TurnOnTurntablePlayer(!_isTurntablePlayerOn);
}

// The room is left (or the player goes): its music goes with it, so the Moffles elsewhere must not
// dance on to silence until the next visit.
void VinylTurntable::OnDisable() {
  if (_waitAndPlay != 0) StopCoroutine(_waitAndPlay);
  _waitAndPlay = 0;
  // The second test covers the wait for the needle, when the player is on but no music plays yet.
  if (_isPlayingMusic || _isTurntablePlayerOn) {
    _isTurntablePlayerOn = false;
    StopMusic();
  }
}

void VinylTurntable::OnDestroy() {
  // Leaves the pointer alone if another turntable has taken it over since.
  if (_current.Get() == this) _current = nullptr;
}

Vec3 VinylTurntable::RecordPosition() const { return transform().position() + _offsetPosition; }

void VinylTurntable::SwitchTurntablePlayer() { TurnOnTurntablePlayer(!_isTurntablePlayerOn); }

void VinylTurntable::TurnOnTurntablePlayer(bool turnOn) {
  _isTurntablePlayerOn = turnOn;
  if (_isAVinylRecordOnTurnTable) {
    // Each record hears this and the one of matching colour reacts: it spins and refuses to be
    // dragged, or stops and can be lifted again. It comes before the wait, so the record already
    // turns during the starting sound.
    turnOnVinylEvent(_colorOfLastPlacedVinylRecord, turnOn);
    if (turnOn) {
      // The tune is made on another thread while the needle drops, once in a run.
      auto asked = static_cast<size_t>(_colorOfLastPlacedVinylRecord);
      // The size check guards the index, the flag keeps a colour from being requested twice, and a
      // colour without a tune name is not marked as asked.
      if (asked < _tunesAskedFor.size() && !_tunesAskedFor[asked] && !MusicOf(_colorOfLastPlacedVinylRecord).empty()) {
        _tunesAskedFor[asked] = true;
        MakeRecipeAhead(MusicOf(_colorOfLastPlacedVinylRecord));
      }
      if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_vinylStartingSound);
      // Cancels an earlier wait first, so two routines can't both start music.
      if (_waitAndPlay != 0) StopCoroutine(_waitAndPlay);
      _waitAndPlay = StartCoroutine(WaitAndPlayMusic());
    } else {
      if (_waitAndPlay != 0) StopCoroutine(_waitAndPlay);
      _waitAndPlay = 0;
      StopMusic();
    }
  } else if (AudioSource* a = _thisAudioSource.Get()) {
    // With no record the player still changes its state and sprite, but only the arm is heard.
    a->PlayOneShot(_armSound);
  }
  UpdateTurntablePlayerSprite();
}

Routine VinylTurntable::WaitAndPlayMusic() {
  co_await WaitForSeconds(_vinylStartingSoundLength);
  // Cleared before the music starts, so later code doesn't try to stop a routine that has done its
  // waiting.
  _waitAndPlay = 0;
  if (_isTurntablePlayerOn) PlayMusic(_colorOfLastPlacedVinylRecord);
}

// Any colour other than red, green or blue gets the yellow tune's name.
const std::string& VinylTurntable::MusicOf(MoffleColor colour) const {
  switch (colour) {
    case MoffleColor::Red: return _redVinylMusic;
    case MoffleColor::Green: return _greenVinylMusic;
    case MoffleColor::Blue: return _blueVinylMusic;
    default: return _yellowVinylMusic;
  }
}

void VinylTurntable::PlayMusic(MoffleColor colour) {
  const AudioClip* clip = nullptr;
  try {
    // The tune may still have to be made here, which can throw; the catch keeps that from escaping
    // into the routine.
    if (!MusicOf(colour).empty()) clip = Assets::Get().GetClip(MusicOf(colour));
  } catch (const std::exception&) {
    clip = nullptr;  // a tune that can't be made leaves the record turning in silence, as a child sees it
  }
  AudioSource* a = _thisAudioSource.Get();
  if (a) {
    a->SetClip(clip);
    a->Play();
  }
  _lengthOfCurrentMusic = clip ? clip->length() : 0;
  _isPlayingMusic = true;
  // Update measures the tune from this moment, not from the click, so the starting sound doesn't
  // shorten it.
  _startTimeOfPlayingMusic = Now();
  playingMusicEvent(true);
}

void VinylTurntable::StopMusic() {
  if (AudioSource* a = _thisAudioSource.Get()) a->Stop();
  _isPlayingMusic = false;
  _lengthOfCurrentMusic = 0;
  // Raised even when nothing was playing, so listeners must accept false several times in a row.
  playingMusicEvent(false);
}

void VinylTurntable::UpdateTurntablePlayerSprite() {
  if (SpriteRenderer* on = _turntablePlayerOn.Get()) {
    on->SetShown(_isTurntablePlayerOn);
    // One above the index obtained from the GameController: an index of 40 gives 41, which draws
    // over an object at 40 in the same layer.
    if (_isAVinylRecordOnTurnTable)
      if (GameController* gc = GameController::Instance()) on->sortingOrder = gc->GetObjectSortingIndex(false) + 1;
  }
  if (SpriteRenderer* off = _turntablePlayerOff.Get()) off->SetShown(!_isTurntablePlayerOn);
}

void VinylTurntable::PlaceVinylRecordOnTurntable(GameObject* object) {
  VinylRecord* record = object ? object->GetComponent<VinylRecord>() : nullptr;
  if (!record || record->IsHeldByAnotherFinger()) return;
  // The player takes one record; a second is sent back towards its slot, and neither the
  // remembered colour nor the flag changes.
  if (_isAVinylRecordOnTurnTable) {
    record->ResetPosition();
    return;
  }
  object->transform().SetPosition(RecordPosition());
  // Sets the flag that stops the record's EndedDrag from sending it back to the rack.
  record->PlacedOnTurntable();
  _colorOfLastPlacedVinylRecord = record->ColorOfThisVinylRecord();
  // Colour and flag are stored as a pair; a record's Start needs both to find that it belongs
  // here.
  if (GameController* gc = GameController::Instance()) gc->colorOfVinylOnTurnTable = _colorOfLastPlacedVinylRecord;
  UpdateRecordOnTurntable(true);
  UpdateTurntablePlayerSprite();
}

// Used by a record's Start when the GameController already names it as the one on the player, so
// the stored state is left as it is.
void VinylTurntable::SettleRecord(VinylRecord& record) {
  record.transform().SetPosition(RecordPosition());
  record.PlacedOnTurntable();
}

void VinylTurntable::UpdateRecordOnTurntable(bool isOnTurnTable) {
  _isAVinylRecordOnTurnTable = isOnTurnTable;
  if (GameController* gc = GameController::Instance()) gc->hasTurnTableAVinylOnIt = isOnTurnTable;
}

void VinylTurntable::CheckIfMovedVinylRecordWasTheLastUsed(MoffleColor currentColor) {
  // Lifting blue while red lies here changes nothing; lifting red frees the player. No music needs
  // stopping, because a record can't be dragged while it plays.
  if (_isAVinylRecordOnTurnTable && currentColor == _colorOfLastPlacedVinylRecord) UpdateRecordOnTurntable(false);
}

void VinylTurntable::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
