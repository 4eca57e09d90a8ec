/*
 * Seats a dropped Moffle and lets the game controller switch the table's collider. Start hooks
 * both to events: a drop runs the search through the chairs, and a collider change goes straight
 * to EnableCollider.
 */
#include "game/objects/kitchen/KitchenTable.h"

#include "game/characters/Chair.h"
#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "platform/Physics2D.h"

namespace moffles {

void KitchenTable::Describe(TypeInfo<KitchenTable>& t) {
  t.Field("_chairsAroundTheKitchenTable", &KitchenTable::_chairsAroundTheKitchenTable);
}
MOFFLES_COMPONENT(KitchenTable);

void KitchenTable::Awake() {
  _numberOfChairs = static_cast<int32_t>(_chairsAroundTheKitchenTable.size());
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
}

void KitchenTable::Start() {
  if (ReceiveDropEffect* d = GetComponent<ReceiveDropEffect>())
    d->moffleDropEvent.Add(this, &KitchenTable::PlaceMoffleOnFreeChair);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &KitchenTable::EnableCollider);
    // The event only tells of later changes, so the present state is applied here once.
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void KitchenTable::PlaceMoffleOnFreeChair(Moffle* moffle) {
  if (!moffle) return;
  for (const Ref<Chair>& r : _chairsAroundTheKitchenTable) {
    Chair* chair = r.Get();
    // List order decides: with the first chair taken and the second free, the second is used. When
    // none is free, the Moffle is left as it is.
    if (!chair || chair->HaveMoffleOnChair()) continue;
    moffle->ShowMoffleSitting(chair->DirectionForMoffle());
    chair->PlaceMoffleOnChair(moffle);
    return;
  }
}

void KitchenTable::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

}  // namespace moffles
