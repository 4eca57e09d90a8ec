// The front door: pressed it swings open onto the garden, tapped it stays open a moment and
// leads out to the intro.
#pragma once

#include <vector>

#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Animator;
class BoxCollider2D;
class SpriteRenderer;

class OutsideDoor : public Component, public IPointerDownHandler, public IPointerClickHandler {
 public:
  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<OutsideDoor>& t);

 private:
  // How long the garden shows through the open door before the view fades out into it.
  static constexpr float kGardenSeconds = 0.45f;
  void EnableCollider(bool enable);
  void SetOpen(bool open);

  // Pictures drawn over the door's face (the mail slot): they go with it as it swings open.
  std::vector<Ref<SpriteRenderer>> _onTheDoor;
  Ref<Animator> _animator;
  Ref<BoxCollider2D> _collider;
};

}  // namespace moffles
