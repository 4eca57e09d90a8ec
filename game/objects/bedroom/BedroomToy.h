// The wooden wagon the teddy bear rides in: the bear dropped on it sits in it (the wagon's picture
// shows it) and is taken out again by a drag where it sits. The bear lives in the room's holder
// while it sits there, so a wagon made afresh at the next visit finds it and shows it again.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class ReceiveDropEffect;
class SpriteRenderer;
class TeddyBear;

class BedroomToy : public Component {
 public:
  TeddyBear* TeddyBearInToy() const { return _thisTeddyBear.Get(); }
  void PlaceTeaddyBear(GameObject* object);
  void TookTeaddyBearOutOfToy();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<BedroomToy>& t);

 private:
  void SeatBear(TeddyBear* bear, bool withSound);
  void EnableCollider(bool enable);

  Ref<ReceiveDropEffect> _thisBedroomToy;
  Ref<TeddyBear> _thisTeddyBear;
  Vec2 _bedroomToyColliderOffsetWithTeaddyBear{}, _bedroomToyColliderSizeWithTeaddyBear{1, 1};
  Vec2 _bedroomToyColliderSizeWithoutTeaddyBear{1, 1}, _bedroomToyColliderOffsetWithoutTeaddyBear{};
  Vec2 _teddyBearColliderOffsetInBedroomToy{}, _teddyBearColliderSizeInBedroomToy{1, 1};
  Vec2 _teddyBearPositionInBedroomToy{};  // where the bear stands while it sits in the wagon
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<SpriteRenderer> _teddyBaerRenderer;
  Ref<AudioSource> _thisAudioSource;
};

}  // namespace moffles
