// The record rack on the wall: one slot per colour. A record dropped on it goes into its own slot,
// whichever slot the finger was over.
#pragma once

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class ReceiveDropEffect;
class VinylRecord;

class VinylHolder : public Component {
 public:
  // The living room's rack while its scene is loaded.
  static VinylHolder* Current() { return _current.Get(); }

  void PlaceRecordOnHolder(GameObject* object);
  // Puts the record in its slot without a sound (a visit's set-up, a record tidied away).
  void SettleRecord(VinylRecord& record);
  Vec3 SlotPosition(MoffleColor colour) const;

  void Awake() override;
  void Start() override;
  void OnDestroy() override;
  static void Describe(TypeInfo<VinylHolder>& t);

 private:
  Ref<ReceiveDropEffect> _thisVinylHolder;
  Vec3 _redRecordOffsetPosition{}, _greenRecordOffsetPosition{}, _blueRecordOffsetPosition{},
      _yellowRecordOffsetPosition{};
  Vec3 _rotatedVector{0, 0, 270};
  // A record slid into its slot: a soft wooden knock.
  const AudioClip* _placeSound = nullptr;
  Ref<AudioSource> _audioSource;

  static inline Ref<VinylHolder> _current;
};

}  // namespace moffles
