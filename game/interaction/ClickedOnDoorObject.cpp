#include "game/interaction/ClickedOnDoorObject.h"

namespace moffles {

void ClickedOnDoorObject::Describe(TypeInfo<ClickedOnDoorObject>& t) {
  t.Field("_thisDoorType", &ClickedOnDoorObject::_thisDoorType);
}
MOFFLES_COMPONENT(ClickedOnDoorObject);

void ClickedOnDoorObject::Awake() { _thisObjectWithDoor = GetComponentInParent<ObjectWithDoor>(); }

void ClickedOnDoorObject::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;  // a finger sliding off a door is no tap
  if (ObjectWithDoor* d = _thisObjectWithDoor.Get()) d->ClickedOnDoor(_thisDoorType);
}

}  // namespace moffles
