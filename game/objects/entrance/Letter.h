// The hall's letter: closed while it lies about or is carried, held open by a Moffle who reads
// it, facing the child or turned to the side, and folded closed again when taken away. Its
// collider follows its picture, so the open letter is taken where it shows.
#pragma once

#include "game/core/Enumerations.h"
#include "game/interaction/IChangeSprite.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class SpriteRenderer;

class Letter : public Component, public IChangeSprite {
 public:
  MoffleDirection LastUsedMoffleDirection() const { return _lastUsedMoffleDirection; }

  void ChangeSpriteUpdate(Moffle* moffle, bool wasDropped) override;
  void ChangeSpriteOnRemove() override;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Letter>& t);

 private:
  void UseCollider(Vec2 offset, Vec2 size);

  const Sprite* _letterClosed = nullptr;
  const Sprite* _letterFrontReading = nullptr;
  const Sprite* _letterSideReading = nullptr;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  MoffleDirection _lastUsedMoffleDirection = MoffleDirection::Front;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  Vec2 _offsetNormal{}, _sizeNormal{1, 1};
  Vec2 _offsetTurned{}, _sizeTurned{1, 1};
  Vec2 _offsetFront{}, _sizeFront{1, 1};  // the open sheet facing the child
  const AudioClip* _unfoldSound = nullptr;
  const AudioClip* _foldSound = nullptr;
};

}  // namespace moffles
