/*
 * Steps a sprite through a list of pictures and reports each change by index. A tap goes through
 * OnPointerClick and ChangeSpriteOnObject to SetSprite, the one place that changes the picture,
 * the stored index and the listeners' view together. The controller's object collider event
 * switches the box collider, and with it whether taps arrive.
 */
#include "game/interaction/ChangeSpriteOnClick.h"

#include "game/core/GameController.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void ChangeSpriteOnClick::Describe(TypeInfo<ChangeSpriteOnClick>& t) {
  // The pictures go round modulo their count, so an empty list is refused at load.
  t.desc.fields.push_back(FieldDesc{"_sprites",
                                    [](void* obj, const Json& j, LoadContext& ctx) {
                                      auto* self = static_cast<ChangeSpriteOnClick*>(obj);
                                      Codec<std::vector<const Sprite*>>::Read(j, self->_sprites,
                                                                              ctx);
                                      if (self->_sprites.empty())
                                        ctx.Fail("needs at least one picture");
                                    },
                                    [](const void* obj) {
                                      return Codec<std::vector<const Sprite*>>::Write(
                                          static_cast<const ChangeSpriteOnClick*>(obj)->_sprites);
                                    }});
}
MOFFLES_COMPONENT(ChangeSpriteOnClick);

void ChangeSpriteOnClick::Awake() {
  _spriteRenderer = GetComponent<SpriteRenderer>();
  _collider = GetComponent<BoxCollider2D>();
  _numberOfSprites = static_cast<int32_t>(_sprites.size());
  _hasBeenDraged = false;
  // Raises changedSpriteEvent already during Awake, so a listener that subscribes later has to
  // read IndexCounter for the starting picture.
  SetSprite(_indexCounter);
}

void ChangeSpriteOnClick::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &ChangeSpriteOnClick::EnableCollider);
}

void ChangeSpriteOnClick::OnPointerClick(PointerEventData& data) {
  _hasBeenDraged = data.dragging;
  if (_hasBeenDraged) return;
  ChangeSpriteOnObject();
}

void ChangeSpriteOnClick::ChangeSpriteOnObject() {
  if (_numberOfSprites <= 0) return;  // a scene without the field: nothing to turn to
  // With three pictures, index 2 gives (2 + 1) % 3 = 0, the first one again.
  SetSprite((_indexCounter + 1) % _numberOfSprites);
}

void ChangeSpriteOnClick::SetSprite(int32_t index) {
  // An index out of range changes nothing and raises no event. Before Awake the count is 0, so
  // every index is refused.
  if (index < 0 || index >= _numberOfSprites) return;
  if (SpriteRenderer* r = _spriteRenderer.Get()) r->sprite = _sprites[static_cast<size_t>(index)];
  _indexCounter = index;
  // Raised after the index is stored, so a listener that reads IndexCounter gets the new value.
  changedSpriteEvent(index);
}

void ChangeSpriteOnClick::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
