// A press-and-drag source (the firewood by the stove): a press shows a piece under the finger,
// a drag carries it, and whatever happens at the end it goes back to its source, hidden. What it
// was let go on takes it through its drop tag.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class DragableObject : public Component,
                       public IPointerDownHandler,
                       public IPointerUpHandler,
                       public IBeginDragHandler,
                       public IDragHandler,
                       public IEndDragHandler {
 public:
  bool HasBeenMoved() const { return _hasBeenMoved; }
  void EnableCollider(bool enable);

  void Awake() override;
  void Start() override;
  void OnPointerDown(PointerEventData& data) override;
  void OnPointerUp(PointerEventData& data) override;
  void OnBeginDrag(PointerEventData& data) override;
  void OnDrag(PointerEventData& data) override;
  void OnEndDrag(PointerEventData& data) override;
  static void Describe(TypeInfo<DragableObject>& t);

 private:
  void ResetDragableObject();

  Vec3 _startPosition{};
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  bool _hasBeenMoved = false;
  Ref<AudioSource> _thisAudioSource;
  const AudioClip* _soundToPlayOnDrag = nullptr;
  // The collider may be off because every object collider is (a close-up is open): the piece's
  // return to its source must not switch it back on then.
  bool _collidersAllowed = true;
};

}  // namespace moffles
