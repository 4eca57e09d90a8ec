/*
 * Shows one background piece in a chosen colour, using the colour's index to pick from its list of
 * sprites. The collider starts off and then follows the controller's background event, unless the
 * piece is set to ignore it.
 */
#include "game/rooms/ChangeColorObject.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void ChangeColorObject::Describe(TypeInfo<ChangeColorObject>& t) {
  t.Field("_spritesToChooseBetween", &ChangeColorObject::_spritesToChooseBetween);
  t.Field("_shouldIgnoreEvent", &ChangeColorObject::_shouldIgnoreEvent);
  t.Field("_thisBackgroundType", &ChangeColorObject::_thisBackgroundType);
}
MOFFLES_COMPONENT(ChangeColorObject);

void ChangeColorObject::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisCollider = GetComponent<BoxCollider2D>();
  EnableCollider(false);
}

void ChangeColorObject::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeBackgroundCollidersEvent.Add(this, &ChangeColorObject::EnableCollider);
}

// A colour without a picture leaves the present one in place.
void ChangeColorObject::SetColorForThisObject(MoffleColor moffleColor) {
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  if (const Sprite* s = SpriteOfColor(moffleColor); r && s) r->sprite = s;
}

// The list must follow the order of the colour indices; an index outside it gives null.
const Sprite* ChangeColorObject::SpriteOfColor(MoffleColor moffleColor) const {
  int i = Index(moffleColor);
  if (i < 0 || i >= static_cast<int>(_spritesToChooseBetween.size())) return nullptr;
  return _spritesToChooseBetween[static_cast<size_t>(i)];
}

const Sprite* ChangeColorObject::SpriteOnArrival() const {
  GameController* gc = GameController::Instance();
  return gc ? SpriteOfColor(static_cast<MoffleColor>(gc->GetColorOfBackgroundTypeOnArrival(_thisBackgroundType)))
            : nullptr;
}

// With _shouldIgnoreEvent set the collider stays on whatever is asked, even through the call in
// Awake.
void ChangeColorObject::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisCollider.Get()) c->SetEnabled(enable || _shouldIgnoreEvent);
}

}  // namespace moffles
