// One door of a cupboard: a tap on its picture opens or closes it.
#pragma once

#include "game/interaction/ObjectWithDoor.h"
#include "platform/Component.h"
#include "platform/EventSystem.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class ClickedOnDoorObject : public Component, public IPointerClickHandler {
 public:
  ObjectWithDoor::DoorType DoorType() const { return _thisDoorType; }

  void Awake() override;
  void OnPointerClick(PointerEventData& data) override;
  static void Describe(TypeInfo<ClickedOnDoorObject>& t);

 private:
  ObjectWithDoor::DoorType _thisDoorType = ObjectWithDoor::DoorType::Main;
  Ref<ObjectWithDoor> _thisObjectWithDoor;
};

}  // namespace moffles
