#include "game/objects/bathroom/Toothbrush.h"

#include <cmath>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/MovableObjectWithColor.h"
#include "game/interaction/RendererSorter.h"

namespace moffles {

MOFFLES_COMPONENT(Toothbrush);

void Toothbrush::Awake() {
  _thisMovableObject = GetComponent<MovableObject>();
  _thisRendererSorter = gameObject()->GetComponentInChildren<RendererSorter>(true);
  if (MovableObjectWithColor* c = GetComponent<MovableObjectWithColor>()) _thisToothbrushColor = c->MoffleColor();
}

void Toothbrush::Start() {
  GameController* gc = GameController::Instance();
  _wasLastPlacedOnHolder = gc && gc->GetToothbrushOnHolder(_thisToothbrushColor);
  if (_wasLastPlacedOnHolder) PlaceToothbrushOnHolder();
  if (MovableObject* m = _thisMovableObject.Get()) {
    m->SetChangeSprite(this);
    m->beganDragEvent.Add(this, &Toothbrush::DragBegan);
    m->endedDragEvent.Add(this, &Toothbrush::DragEnded);
  }
}

void Toothbrush::PlaceToothbrushOnHolder() {
  if (MovableObject* m = _thisMovableObject.Get()) m->shouldIgnoreDeselect = true;
  _wasLastPlacedOnHolder = true;
  if (RendererSorter* r = _thisRendererSorter.Get())
    r->SetStortingLayerForSpriteRendererUsingSpecificIndex(SortingLayers::StaticWallObjects, 0);
  if (GameController* gc = GameController::Instance()) gc->SetToothbrushOnHolder(_thisToothbrushColor, true);
}

void Toothbrush::DragBegan() {
  if (!_wasLastPlacedOnHolder) return;
  _wasLastPlacedOnHolder = false;
  if (RendererSorter* r = _thisRendererSorter.Get())
    r->SetStortingLayerForSpriteRendererUsingNewIndex(SortingLayers::MovedObject, false);
}

// A drop on the holder came first and put it back. Anywhere else it is out of the holder for the
// house too; and since the scene would make it again in its slot at the next visit, it moves into
// the room's own keeping where it is (unless a Moffle or a cupboard has just taken it).
void Toothbrush::DragEnded() {
  if (_wasLastPlacedOnHolder) return;
  if (GameController* gc = GameController::Instance()) gc->SetToothbrushOnHolder(_thisToothbrushColor, false);
  MovableObject* m = _thisMovableObject.Get();
  if (m && !m->ThisObjectIsHoldByMoffle() && !m->isPlacedInsideObject && !m->shouldIgnoreDeselect)
    m->PlaceObjectAtPosition(transform().position());
}

// Held, it points the way its Moffle faces. The turn is set, not toggled: the holding Moffle's
// pose is updated many times, and a brush turned over at each update would point either way.
void Toothbrush::ChangeSpriteUpdate(Moffle* moffle, bool) {
  if (!moffle) return;
  Vec3 s = transform().localScale();
  float x = std::abs(s.x);
  transform().SetLocalScale({moffle->LastUsedMoffleDirection() == MoffleDirection::Right ? -x : x, s.y, s.z});
}

}  // namespace moffles
