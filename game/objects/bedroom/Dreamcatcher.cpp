#include "game/objects/bedroom/Dreamcatcher.h"

#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "platform/AudioSource.h"

namespace moffles {

void Dreamcatcher::Describe(TypeInfo<Dreamcatcher>& t) {
  t.Field("_topPosition", &Dreamcatcher::_topPosition);
  t.Field("_bottomPosition", &Dreamcatcher::_bottomPosition);
  t.Field("_separationCoordinateInYaxe", &Dreamcatcher::_separationCoordinateInYaxe);
  t.Field("_hangSound", &Dreamcatcher::_hangSound);
  t.Field("_hangingLayer", &Dreamcatcher::_hangingLayer);
}
MOFFLES_COMPONENT(Dreamcatcher);

void Dreamcatcher::Awake() {
  _thisMovableObject = GetComponent<MovableObject>();
  // Its two hooks are in the room whose scene made it.
  if (GameController* gc = GameController::Instance()) _roomOfItsPlaces = gc->CurrentRoomName();
}

// Runs after the movable object's own drag begin (it comes later on the object).
void Dreamcatcher::OnBeginDrag(PointerEventData&) {
  MovableObject* m = _thisMovableObject.Get();
  GameController* gc = GameController::Instance();
  _snapAtEnd = m && m->IsBeingDragged() && gc && gc->CurrentRoomName() == _roomOfItsPlaces;
  if (_snapAtEnd) m->shouldIgnoreDeselect = true;
}

// Runs after the movable object's own drag end, and after any drop: a Moffle's hands, the basket
// or a shelf keep it where they put it.
void Dreamcatcher::OnEndDrag(PointerEventData&) {
  MovableObject* m = _thisMovableObject.Get();
  if (!_snapAtEnd || !m) return;
  _snapAtEnd = false;
  if (m->IsBeingDragged() || m->ThisObjectIsHoldByMoffle() || m->isPlacedInsideObject) return;
  bool top = static_cast<double>(transform().position().y) >= static_cast<double>(_separationCoordinateInYaxe);
  transform().SetPosition(top ? _topPosition : _bottomPosition);
  m->SetSortingForRenderers(_hangingLayer, true);
  if (AudioSource* a = GetComponent<AudioSource>(); a && _hangSound) a->PlayOneShot(_hangSound);
}

}  // namespace moffles
