#include "game/ui/DragMoffleIcon.h"

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/ui/MofflePanelController.h"
#include "platform/CanvasGroup.h"
#include "platform/Image.h"

namespace moffles {

MOFFLES_COMPONENT(DragMoffleIcon);

void DragMoffleIcon::Awake() {
  _thisImage = GetComponent<Image>();
  _thisCanvasGroup = GetComponent<CanvasGroup>();
}

void DragMoffleIcon::Start() {
  if (MofflePanelController* panel = MofflePanelController::Instance()) panel->AddMoffleIcon(_nameOfThisMoffle, this);
}

const Sprite* DragMoffleIcon::SpriteOnArrival() const {
  GameController* gc = GameController::Instance();
  MofflePanelController* panel = MofflePanelController::Instance();
  if (!gc || !panel || gc->ForeseenRoomName() == RoomName::None) return nullptr;
  return panel->SpriteOfSpotIn(gc->ForeseenRoomName(), _nameOfThisMoffle);
}

void DragMoffleIcon::SetSprite(const Sprite* sprite) {
  if (Image* i = _thisImage.Get()) i->sprite = sprite;
}
void DragMoffleIcon::SetColor(Color c) {
  if (Image* i = _thisImage.Get()) i->color = c;
}
void DragMoffleIcon::EnableCollider(bool enable) {
  if (CanvasGroup* g = _thisCanvasGroup.Get()) g->blocksRaycasts = enable;
}

void DragMoffleIcon::OnPointerDown(PointerEventData& data) {
  GameController* gc = GameController::Instance();
  MofflePanelController* panel = MofflePanelController::Instance();
  if (!gc || !panel) return;
  // A second finger on the spot, or a press while the Moffle is already in another finger's
  // hand, would tear it between them: hidden yet remembered in the room.
  Moffle* m = panel->GetMoffle(_nameOfThisMoffle);
  if (_activePointer != kNoPointer || (m && m->IsBeingDragged())) return;
  _activePointer = data.pointerId;
  _startedDraggingThisIcon = false;
  Vec3 w = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  _clickedPosition = {w.x, w.y, -1};
  if (m) _positionBeforePress = m->transform().position();
  panel->ShowRealMoffleThenClickedOnIconAtPosition(_nameOfThisMoffle, _clickedPosition);
}

void DragMoffleIcon::OnPointerUp(PointerEventData& data) {
  if (data.pointerId != _activePointer) return;
  _activePointer = kNoPointer;
  if (!_startedDraggingThisIcon) {
    MofflePanelController* panel = MofflePanelController::Instance();
    EndPeek();
    // A Moffle that stood in this room and was tapped back into its spot is in the panel now;
    // remembering it in the room would bring it back at the next load while the spot shows it.
    GameController* gc = GameController::Instance();
    if (gc && gc->GetPlacementOfMoffle(_nameOfThisMoffle) == gc->CurrentRoomName()) {
      // Off its seat or out of its bed, too: the furniture must not stay taken by a Moffle that
      // is back in the panel.
      if (Moffle* m = panel ? panel->GetMoffle(_nameOfThisMoffle) : nullptr)
        if (m->IsCurrentlyPlacedOnObject()) m->ShowMoffleNotOverObject();
      gc->SetPlacementOfMoffleToRoom(_nameOfThisMoffle, RoomName::None);
    }
  }
  _startedDraggingThisIcon = false;
}

// Hidden with a finger still on it (the intro comes through the front door): no lift will come.
void DragMoffleIcon::OnDisable() { ForgetPress(); }

void DragMoffleIcon::ForgetPress() {
  if (_activePointer == kNoPointer) return;
  _activePointer = kNoPointer;
  GameController* gc = GameController::Instance();
  if (!_startedDraggingThisIcon && gc && gc->GetPlacementOfMoffle(_nameOfThisMoffle) != gc->CurrentRoomName())
    EndPeek();
  _startedDraggingThisIcon = false;
}

// A Moffle that only peeked out under the finger is hidden again and goes back to where it stood:
// one left in another room must not stay at the press's place in the panel's band, where no
// finger could take it when the child walks back into that room.
void DragMoffleIcon::EndPeek() {
  MofflePanelController* panel = MofflePanelController::Instance();
  if (!panel) return;
  panel->EnableMoffle(false, _nameOfThisMoffle);
  if (Moffle* m = panel->GetMoffle(_nameOfThisMoffle)) m->transform().SetPosition(_positionBeforePress);
}

void DragMoffleIcon::OnBeginDrag(PointerEventData& data) {
  if (data.pointerId != _activePointer) return;
  _startedDraggingThisIcon = true;
  MofflePanelController* panel = MofflePanelController::Instance();
  GameController* gc = GameController::Instance();
  // A room that loaded between the press and this drag hid the Moffle again; it is taken out
  // into this room, so it must be seen here.
  if (panel)
    if (Moffle* m = panel->GetMoffle(_nameOfThisMoffle); m && !m->IsShown()) {
      panel->EnableMoffle(true, _nameOfThisMoffle);
      panel->EnableColliderOnMoffle(_nameOfThisMoffle, false);
    }
  if (panel) panel->StartedDraggingMoffleFromIcon(this, _nameOfThisMoffle, data);
  if (gc) gc->SetPlacementOfMoffleToRoom(_nameOfThisMoffle, gc->CurrentRoomName());
}

}  // namespace moffles
