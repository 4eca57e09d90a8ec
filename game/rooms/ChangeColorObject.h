// A recolourable background piece (a wall band or the floor): shows the picture of the colour the
// child chose for this part of the room. Its collider is on only in the change-background mode.
#pragma once

#include <vector>

#include "game/core/Enumerations.h"
#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class SpriteRenderer;
class BoxCollider2D;

class ChangeColorObject : public Component {
 public:
  BackgroundType TypeOfBackground() const { return _thisBackgroundType; }
  void SetColorForThisObject(MoffleColor moffleColor);
  // The picture of a colour; null when the piece has none for it.
  const Sprite* SpriteOfColor(MoffleColor moffleColor) const;

  // The picture of the colour remembered for this piece in the room it is coming into.
  const Sprite* SpriteOnArrival() const override;

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<ChangeColorObject>& t);

 private:
  void EnableCollider(bool enable);

  std::vector<const Sprite*> _spritesToChooseBetween;
  bool _shouldIgnoreEvent = false;
  BackgroundType _thisBackgroundType = BackgroundType::Top;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BoxCollider2D> _thisCollider;
};

}  // namespace moffles
