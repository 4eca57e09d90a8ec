#include "game/ui/MofflePanelController.h"

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/core/MoffleColorValues.h"
#include "game/ui/DragMoffleIcon.h"
#include "platform/CanvasGroup.h"
#include "platform/Engine.h"
#include "platform/Image.h"
#include "platform/Input.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<MofflePanelController> MofflePanelController::_instance;

void MofflePanelController::Describe(TypeInfo<MofflePanelController>& t) {
  t.Field("_allMoffleInSpots", &MofflePanelController::_allMoffleInSpots);
  t.Field("_emptyIcon", &MofflePanelController::_emptyIcon);
  t.Field("_rightDoorPosition", &MofflePanelController::_rightDoorPosition);
  t.Field("_leftDoorPosition", &MofflePanelController::_leftDoorPosition);
  t.Field("_upDoorPosition", &MofflePanelController::_upDoorPosition);
  t.Field("_downDoorPosition", &MofflePanelController::_downDoorPosition);
}
MOFFLES_COMPONENT(MofflePanelController);

void MofflePanelController::Awake() {
  if (!ClaimSingleInstance(_instance, this)) return;
  _allMoffleInSpots.resize(kMoffleCount, nullptr);
}

void MofflePanelController::OnDestroy() {
  ReleaseSingleInstance(_instance, this);
}

// The panel follows every load, also while the interface is off for the intro: otherwise the
// Moffles would stand in front of the house as they were left, those in the panel among them.
void MofflePanelController::OnEnable() {
  SceneManager::sceneLoaded().Remove(this, &MofflePanelController::OnSceneLoaded);
  SceneManager::sceneLoaded().Add(this, &MofflePanelController::OnSceneLoaded);
}
void MofflePanelController::OnDisable() {}

void MofflePanelController::OnApplicationPause(bool paused) {
  if (paused) UpdateAllMofflesAndIcons();
}

Moffle* MofflePanelController::GetMoffle(MoffleName name) const { return _allMoffles[Index(name)].Get(); }
DragMoffleIcon* MofflePanelController::GetIcon(MoffleName name) const { return _allMoffleIcons[Index(name)].Get(); }

void MofflePanelController::AddMoffle(MoffleName name, Moffle* moffle) {
  if (!_allMoffles[Index(name)]) _registrationOrder.push_back(name);
  _allMoffles[Index(name)] = moffle;
}

void MofflePanelController::AddMoffleIcon(MoffleName name, DragMoffleIcon* icon) {
  _allMoffleIcons[Index(name)] = icon;
  SetMoffleIconToEmpty(true, name);
  // A spot that starts after the room has been laid out (the interface comes on with the first
  // room) takes the state of its Moffle at once instead of staying blank until the next load.
  GameController* gc = GameController::Instance();
  Moffle* m = GetMoffle(name);
  if (gc && m && gc->CurrentRoomName() != RoomName::Intro && SceneManager::activeSceneName() != "Intro")
    SetMoffleIconToEmpty(gc->GetPlacementOfMoffle(name) == gc->CurrentRoomName(), name);
}

void MofflePanelController::SetMoffleIconToEmpty(bool empty, MoffleName name) {
  DragMoffleIcon* icon = GetIcon(name);
  if (!icon) return;
  icon->isEmpty = empty;
  icon->SetSprite(empty ? _emptyIcon : _allMoffleInSpots[static_cast<size_t>(Index(name))]);
}

const Sprite* MofflePanelController::SpriteOfSpotIn(RoomName room, MoffleName name) const {
  GameController* gc = GameController::Instance();
  bool out = gc && room != RoomName::None && room != RoomName::Intro &&
             gc->GetPlacementOfMoffle(name) == room;
  return out ? _emptyIcon : _allMoffleInSpots[static_cast<size_t>(Index(name))];
}

bool MofflePanelController::IsMoffleIconEmpty(MoffleName name) const {
  const DragMoffleIcon* icon = GetIcon(name);
  return icon && icon->isEmpty;
}

void MofflePanelController::ShowRealMoffleThenClickedOnIconAtPosition(MoffleName name, Vec3 pos) {
  SetMoffleIconToEmpty(false, name);
  PlaceMoffleAtPosition(name, pos);
  EnableMoffle(true, name);
  EnableColliderOnMoffle(name, false);
  if (GameController* gc = GameController::Instance()) gc->PlayDraggingMoffleFromPanelSound(true);
}

void MofflePanelController::StartedDraggingMoffleFromIcon(DragMoffleIcon* icon, MoffleName name,
                                                          PointerEventData& pointerEvent) {
  Moffle* m = GetMoffle(name);
  if (!m || !icon) return;
  // The drag goes on with the real Moffle: end-drag to the spot, begin-drag to the Moffle.
  Engine::Current().input().HandOverDrag(pointerEvent, m->gameObject());
}

void MofflePanelController::StartedDraggingMoffle(MoffleName name) {
  if (GameController* gc = GameController::Instance()) gc->SetMoffleToBeingDragged(true);
  _lastDraggedMoffle = name;
}

void MofflePanelController::PlaceMoffleAtPosition(MoffleName name, Vec3 position) {
  if (Moffle* m = GetMoffle(name)) m->SetMoffleAtPosition(position);
}

void MofflePanelController::EnableMoffle(bool enable, MoffleName name) {
  if (Moffle* m = GetMoffle(name)) m->EnableMoffle(enable);
}

void MofflePanelController::EnableColliderOnMoffle(MoffleName name, bool enable) {
  if (Moffle* m = GetMoffle(name)) m->EnableColliders(enable);
}

void MofflePanelController::EnableMoffleIcons(bool enable) {
  for (auto& r : _allMoffleIcons)
    if (DragMoffleIcon* icon = r.Get()) {
      icon->SetColor(enable ? MoffleColorValues::normal : MoffleColorValues::disabledColor);
      icon->EnableCollider(enable);
    }
}

Moffle* MofflePanelController::DraggedMoffle(PointerEventData& data) const {
  GameObject* dragged = data.dragging ? data.pointerDrag.Get() : nullptr;
  return dragged ? dragged->GetComponent<Moffle>() : nullptr;
}

void MofflePanelController::OnPointerEnter(PointerEventData& data) {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->IsOneOrMoreMoffleBeingDragged()) return;
  if (Moffle* m = DraggedMoffle(data)) SetMoffleIconToEmpty(false, m->NameOfMoffle());
}

void MofflePanelController::OnPointerExit(PointerEventData& data) {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->IsOneOrMoreMoffleBeingDragged()) return;
  if (Moffle* m = DraggedMoffle(data)) SetMoffleIconToEmpty(true, m->NameOfMoffle());
}

void MofflePanelController::OnDrop(PointerEventData& data) {
  Moffle* m = DraggedMoffle(data);
  // Another finger still holds it: that finger's release decides where it goes (as for seats).
  if (!m || m->DragsInHand() > 1) return;
  m->EnableMoffle(false);
  if (GameController* gc = GameController::Instance()) gc->SetPlacementOfMoffleToNone(m->NameOfMoffle());
}

void MofflePanelController::SetPositionForLastDraggedMoffle(MovingDirectionThroughDoor direction, RoomName room) {
  SetPositionForMoffle(_lastDraggedMoffle, direction, room);
}

void MofflePanelController::SetPositionForMoffle(MoffleName name, MovingDirectionThroughDoor direction, RoomName room) {
  Vec3 pos{};
  switch (direction) {
    case MovingDirectionThroughDoor::Up: pos = _upDoorPosition; break;
    case MovingDirectionThroughDoor::Down: pos = _downDoorPosition; break;
    case MovingDirectionThroughDoor::Left: pos = _leftDoorPosition; break;
    case MovingDirectionThroughDoor::Right: pos = _rightDoorPosition; break;
  }
  EnableMoffle(false, name);
  if (GameController* gc = GameController::Instance()) gc->SetPlacementOfMoffleToRoom(name, room);
  PlaceMoffleAtPosition(name, pos);
}

void MofflePanelController::UpdateAllMofflesAndIcons() {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  for (MoffleName name : _registrationOrder) {
    Moffle* m = GetMoffle(name);
    if (!m) continue;
    RoomName room = gc->GetPlacementOfMoffle(name);
    m->ResetMoffleAnimations();
    // No room is on screen in the intro (its current room is the one the child will enter).
    bool inHouse = SceneManager::activeSceneName() != ToText(RoomName::Intro);
    // A Moffle in a finger while another finger's door changed the room comes along into the new
    // room: hidden there but remembered in the old one, it could be set on a seat that then
    // stayed taken in the house's memory with nobody on it.
    bool carried = m->IsBeingDragged() && m->IsShown();
    if (carried && inHouse && room != RoomName::None && room != gc->CurrentRoomName()) {
      gc->SetPlacementOfMoffleToCurrentRoom(name);
      room = gc->CurrentRoomName();
    }
    bool here = inHouse && room != RoomName::None && room == gc->CurrentRoomName();
    SetMoffleIconToEmpty(here, name);
    if (carried && here) continue;  // its drag goes on as it was
    m->EnableMoffle(here);
  }
}

}  // namespace moffles
