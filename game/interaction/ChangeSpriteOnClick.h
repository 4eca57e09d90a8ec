// A picture that turns to the next of its pictures on every tap (round and round), telling its
// listeners which one it shows.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/Event.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class BoxCollider2D;
class SpriteRenderer;

class ChangeSpriteOnClick : public Component, public IPointerClickHandler {
 public:
  using ChangedSprite = Event<int32_t>;

  ChangedSprite changedSpriteEvent;

  int32_t IndexCounter() const { return _indexCounter; }
  void ChangeSpriteOnObject();
  void SetSprite(int32_t index);
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<ChangeSpriteOnClick>& t);

 private:
  std::vector<const Sprite*> _sprites;
  int32_t _numberOfSprites = 0;
  Ref<SpriteRenderer> _spriteRenderer;
  int32_t _indexCounter = 0;
  bool _hasBeenDraged = false;
  Ref<BoxCollider2D> _collider;
};

}  // namespace moffles
