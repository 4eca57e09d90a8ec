#include "game/characters/Moffle.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/interaction/SentDropEffect.h"
#include "game/interaction/SentHoverEffect.h"

namespace moffles {

MOFFLES_COMPONENT(ReceiveDropEffect);
MOFFLES_COMPONENT(ReceiveHoverEffect);

void ReceiveDropEffect::OnDrop(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.Get();
  if (!dragged) return;
  SentDropEffect* sender = dragged->GetComponent<SentDropEffect>();
  if (!sender || _receivedDropEffects.empty()) return;
  // A subscriber may destroy things: keep weak handles across the calls.
  Ref<GameObject> object = dragged;
  DropEffectTag tag = sender->SentDropEffectTag();
  for (size_t i = 0; i < _receivedDropEffects.size(); ++i) {
    if (_receivedDropEffects[i] != tag) continue;
    GameObject* go = object.Get();
    if (!go) return;
    if (tag == DropEffectTag::Moffle)
      TriggerMoffleDropEvent(go->GetComponent<Moffle>());
    else
      TriggerObjectDropEvent(go);
  }
}

void ReceiveDropEffect::TriggerObjectDropEvent(GameObject* sender) { dropObjectEvent.Invoke(sender); }
void ReceiveDropEffect::TriggerMoffleDropEvent(Moffle* moffle) {
  // A finger let go over a seat or a bed while another finger still holds the Moffle: the last
  // finger decides where it goes. Taking it here would leave the seat remembered taken when that
  // finger carries it on to the panel or elsewhere (found by the monkey).
  if (moffle && moffle->DragsInHand() <= 1) moffleDropEvent.Invoke(moffle);
}

void ReceiveHoverEffect::OnPointerEnter(PointerEventData& data) {
  GameObject* dragged = data.dragging ? data.pointerDrag.Get() : nullptr;
  if (!dragged) return;
  SentHoverEffect* sender = dragged->GetComponent<SentHoverEffect>();
  if (!sender || _objectReceivingHoverEffect.empty()) return;
  Ref<GameObject> object = dragged;
  HoverEffectTag tag = sender->SentHoverEffectTag();
  for (size_t i = 0; i < _objectReceivingHoverEffect.size(); ++i) {
    if (_objectReceivingHoverEffect[i] != tag) continue;
    GameObject* go = object.Get();
    if (!go) return;
    if (tag == HoverEffectTag::Moffle)
      TriggerMoffleHoverEvent(go->GetComponent<Moffle>(), true);
    else
      TriggerObjectHoverEvent(go, true);
  }
}

void ReceiveHoverEffect::OnPointerExit(PointerEventData& data) {
  GameObject* dragged = data.dragging ? data.pointerDrag.Get() : nullptr;
  if (!dragged) return;
  SentHoverEffect* sender = dragged->GetComponent<SentHoverEffect>();
  if (!sender) return;
  if (sender->SentHoverEffectTag() == HoverEffectTag::Moffle)
    TriggerMoffleHoverEvent(dragged->GetComponent<Moffle>(), false);
  else
    TriggerObjectHoverEvent(dragged, false);
}

void ReceiveHoverEffect::TriggerObjectHoverEvent(GameObject* sender, bool isOver) { hoverObjectEvent.Invoke(sender, isOver); }
void ReceiveHoverEffect::TriggerMoffleHoverEvent(Moffle* moffle, bool isOver) {
  if (moffle) moffleHoverEvent.Invoke(moffle, isOver);
}

}  // namespace moffles
