#include "game/objects/bathroom/TowelRack.h"

#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/bathroom/Towel.h"
#include "platform/AudioSource.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"

namespace moffles {

void TowelRack::Describe(TypeInfo<TowelRack>&) {}
MOFFLES_COMPONENT(TowelRack);

void TowelRack::Awake() {
  _thisTowelRack = GetComponent<ReceiveDropEffect>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void TowelRack::Start() {
  if (ReceiveDropEffect* d = _thisTowelRack.Get()) d->dropObjectEvent.Add(this, &TowelRack::SetTowelToHaning);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &TowelRack::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

// The rack's drop receiver also carries the drop reaction that hangs the towel on the rail (its
// offset); here it is shown hanging and heard.
void TowelRack::SetTowelToHaning(GameObject* object) {
  Towel* towel = object ? object->GetComponent<Towel>() : nullptr;
  if (!towel) return;
  towel->SetTowelToHaning();
  if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

void TowelRack::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
