// A pitcher of juice the child drags about. Its stream's contact area is live only while it is
// dragged; held over a cup's pouring zone it tips forward, a stream of its colour runs into the
// cup and fills it.
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class Collider2D;
class MovableObject;
class PourLiquid;
class SpriteRenderer;

class Pitcher : public Component {
 public:
  static constexpr float kPouringAngle = 45;

  Color ColorOfThisPitchersContent() const { return _colorOfContent; }
  bool IsPouringCollider(const Collider2D* c) const;
  bool IsTilted() const { return _isTilted; }
  PourLiquid* CurrentPourLiquid() const { return _currentPourLiquid.Get(); }

  void TurnPitcher(PourLiquid* zone);
  void ResetPitcher();

  void Awake() override;
  void Start() override;
  static void Describe(TypeInfo<Pitcher>& t);

 private:
  void BeganDrag();
  void EndedDrag();

  Ref<SpriteRenderer> _pourLiquidRenderer;
  Ref<SpriteRenderer> _newSpriteRenderer;
  Color _colorOfContent{1, 0.6f, 0.1f, 1};
  Ref<BoxCollider2D> _pourLiquidCollider;
  Ref<PourLiquid> _currentPourLiquid;
  Ref<MovableObject> _thisMovableObject;
  // The juice seen through the pitcher's glass, tinted the colour it pours.
  Ref<SpriteRenderer> _contentRenderer;
  bool _isTilted = false;
};

}  // namespace moffles
