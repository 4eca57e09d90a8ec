/*
 * Puts records into the slot of their colour. A drop arrives through dropObjectEvent at
 * PlaceRecordOnHolder, which filters it, lets SettleRecord do the placing and adds the sound.
 * Records also come here by themselves through Current(), at their start or when let go elsewhere.
 */
#include "game/objects/living_room/VinylHolder.h"

#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/living_room/VinylRecord.h"
#include "platform/AudioSource.h"

namespace moffles {

void VinylHolder::Describe(TypeInfo<VinylHolder>& t) {
  t.Field("_redRecordOffsetPosition", &VinylHolder::_redRecordOffsetPosition);
  t.Field("_greenRecordOffsetPosition", &VinylHolder::_greenRecordOffsetPosition);
  t.Field("_blueRecordOffsetPosition", &VinylHolder::_blueRecordOffsetPosition);
  t.Field("_yellowRecordOffsetPosition", &VinylHolder::_yellowRecordOffsetPosition);
  t.Field("_rotatedVector", &VinylHolder::_rotatedVector);
  t.Field("_placeSound", &VinylHolder::_placeSound);
}
MOFFLES_COMPONENT(VinylHolder);

void VinylHolder::Awake() {
  _thisVinylHolder = GetComponent<ReceiveDropEffect>();
  _audioSource = GetComponent<AudioSource>();
  _current = this;
}

void VinylHolder::Start() {
  if (ReceiveDropEffect* d = _thisVinylHolder.Get()) d->dropObjectEvent.Add(this, &VinylHolder::PlaceRecordOnHolder);
}

void VinylHolder::OnDestroy() {
  // Clears the pointer only if it is still this rack's, so a rack that woke later stays
  // registered.
  if (_current.Get() == this) _current = nullptr;
}

Vec3 VinylHolder::SlotPosition(MoffleColor colour) const {
  Vec3 p = transform().position();
  switch (colour) {
    case MoffleColor::Red: return p + _redRecordOffsetPosition;
    case MoffleColor::Green: return p + _greenRecordOffsetPosition;
    case MoffleColor::Blue: return p + _blueRecordOffsetPosition;
    case MoffleColor::Yellow: return p + _yellowRecordOffsetPosition;
    // A colour without a slot lands on the rack's own position.
    default: return p;
  }
}

void VinylHolder::SettleRecord(VinylRecord& record) {
  // BeganDrag turns a lifted record upright, so the slot's tilt has to be given again each time.
  record.transform().SetEulerAngles(_rotatedVector);
  // Sets the flag that the record's EndedDrag tests before sending it home, and notes in the
  // GameController that this colour is in the rack.
  record.PlacedOnHolder();
  record.transform().SetPosition(SlotPosition(record.ColorOfThisVinylRecord()));
}

void VinylHolder::PlaceRecordOnHolder(GameObject* object) {
  VinylRecord* record = object ? object->GetComponent<VinylRecord>() : nullptr;
  // While a second finger holds the record this drop is ignored; the last finger's drop places it.
  if (!record || record->IsHeldByAnotherFinger()) return;
  SettleRecord(*record);
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_placeSound);
}

}  // namespace moffles
