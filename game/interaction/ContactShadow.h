// The soft shadow a Moffle or a thing casts on the floor it stands on. It sits on a child of the
// thing; while the thing is lifted or falls the shadow stays on the floor it left, smaller and
// fainter the higher the thing is, and it is not drawn where there is no floor under the thing
// (held in a Moffle's hands, in the basket, on furniture, hidden, or carried in from elsewhere
// before it first stood anywhere).
#pragma once

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Moffle;
class MovableObject;
class SpriteRenderer;

class ContactShadow : public Component {
 public:
  bool IsCast() const { return _cast; }

  void Awake() override;
  void OnEnable() override;
  void Update() override;
  static void Describe(TypeInfo<ContactShadow>& t);

 private:
  GameObject* Owner() const;

  float _opacity = 1;  // scene data: the colour's alpha at rest
  Ref<SpriteRenderer> _renderer;
  Ref<Moffle> _moffle;
  Ref<MovableObject> _object;
  Vec3 _restLocal{}, _restScale{1, 1, 1};
  float _groundY = 0;
  bool _hasGround = false;
  bool _cast = false;
  bool _atRest = false;  // drawn at its resting place: nothing to write until the thing moves
};

}  // namespace moffles
