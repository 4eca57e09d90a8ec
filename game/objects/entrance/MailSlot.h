// The mail slot in the front door: its flap lifts with a clack while the letter is over it and
// drops shut when the letter leaves or is posted. A tap flips the flap once, so the slot answers
// a finger too.
#pragma once

#include "platform/Assets.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/Routine.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class AudioSource;
class BoxCollider2D;
class SpriteRenderer;

class MailSlot : public Component, public IPointerClickHandler {
 public:
  bool IsOpen() const { return _isOpen; }

  void Awake() override;
  void Start() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<MailSlot>& t);

 private:
  void HoverObject(GameObject* object, bool isOver);
  void DropObject(GameObject* object);
  void SetFlap(bool open);
  void EnableCollider(bool enable);
  Routine FlipOnce();

  const Sprite* _openMailSlot = nullptr;
  const Sprite* _closedMailSlot = nullptr;
  const AudioClip* _openMailSlotSound = nullptr;
  const AudioClip* _closeMailSlotSound = nullptr;
  Ref<SpriteRenderer> _thisSpriteRenderer;
  Ref<AudioSource> _thisAudioSource;
  Ref<BoxCollider2D> _thisBoxCollider2D;
  bool _isOpen = false;
  RoutineId _flip = 0;
};

}  // namespace moffles
