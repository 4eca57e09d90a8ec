// The lighter: while it is carried its flame burns, and the stove and the candles it is held over
// catch fire from it. Let go, it is a thing like any other: it falls and lands.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class Lighter : public Component {
 public:
  bool IsFireOn() const { return _isFireOn; }

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Lighter>& t);

 private:
  void BeginDrag();
  void EndDrag();

  bool _isFireOn = false;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<SpriteRenderer> _thisLighterFire;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Ref<AudioSource> _thisAudioSource;
  const Sprite* _fireIsOn = nullptr;
  const Sprite* _fireIsOff = nullptr;
  Vec2 _colliderSizeWithFire{0.56f, 0.44f};
  Vec2 _colliderSizeWithoutFire{0.29f, 0.44f};
};

}  // namespace moffles
