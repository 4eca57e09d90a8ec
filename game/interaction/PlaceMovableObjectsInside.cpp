/*
 * Turns a drop into a placement: it checks that the thing may go inside, works out a spot within
 * the collider's width, hands that spot to the thing and sorts it into the configured layer. When
 * an ObjectWithDoor was found in Awake, its doors are then raised above the thing. The
 * controller's collider event switches the shelf itself on and off.
 */
#include "game/interaction/PlaceMovableObjectsInside.h"

#include <algorithm>

#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithDoor.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void PlaceMovableObjectsInside::Describe(TypeInfo<PlaceMovableObjectsInside>& t) {
  t.Field("_offsetYCoordinate", &PlaceMovableObjectsInside::_offsetYCoordinate);
  t.Field("_isThisObjectADoor", &PlaceMovableObjectsInside::_isThisObjectADoor);
  t.Field("_placeObjectsInThisLayerThenPlaced", &PlaceMovableObjectsInside::_placeObjectsInThisLayerThenPlaced);
}
MOFFLES_COMPONENT(PlaceMovableObjectsInside);

void PlaceMovableObjectsInside::Awake() {
  // Without the flag no door is looked up, so Furniture() gives null and a drop leaves door
  // sorting alone.
  if (_isThisObjectADoor) _thisObjectDoor = GetComponentInParent<ObjectWithDoor>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
}

void PlaceMovableObjectsInside::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &PlaceMovableObjectsInside::EnableCollider);
    if (!gc->ObjectCollidersEnabled()) EnableCollider(false);
  }
}

void PlaceMovableObjectsInside::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void PlaceMovableObjectsInside::OnDrop(PointerEventData& data) {
  GameObject* dragged = data.pointerDrag.Get();
  MovableObject* thing = dragged ? dragged->GetComponent<MovableObject>() : nullptr;
  if (!thing || !thing->CanBePlacedInsideObject() || !thing->IsBeingDragged()) return;
  // Another finger still carries it: that finger's drop decides where it goes.
  if (thing->DragsInHand() > 1) return;
  thing->shouldIgnoreDeselect = true;
  // Stood on the shelf where the finger let go of it, the whole of its picture within the
  // shelf's width (so closed doors hide all of it), or in the middle when it is wider.
  Vec3 p = dragged->transform().position();
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    Rect r = c->WorldAABB();
    // Reach of the picture to each side of the thing's position; these defaults hold only if no
    // visible sprite is found, as the first one replaces them.
    float left = -0.25f, right = 0.25f;
    bool any = false;
    for (SpriteRenderer* s : dragged->GetComponentsInChildren<SpriteRenderer>()) {
      if (!s->shown() || !s->sprite) continue;
      Rect b = s->WorldBounds();
      left = any ? std::min(left, b.x - p.x) : b.x - p.x;
      right = any ? std::max(right, b.x + b.width - p.x) : b.x + b.width - p.x;
      any = true;
    }
    // A shelf from 0 to 4 and a thing reaching 0.5 each way: a drop at 3.8 is moved to 3.5. A
    // thing reaching from -1 to 3 on a shelf from 0 to 3 gets 0.5, which centres its picture on
    // 1.5.
    if (right - left >= r.width)
      p.x = r.x + r.width / 2 - (left + right) / 2;
    else
      p.x = Clamp(p.x, r.x - left, r.x + r.width - right);
  }
  p.y = transform().position().y + _offsetYCoordinate;
  p.z = 0;
  thing->PlaceObjectInside(p);
  thing->SetSortingForRenderers(_placeObjectsInThisLayerThenPlaced, true);
  thing->isPlacedInsideObject = true;
  GameController* gc = GameController::Instance();
  if (gc) gc->PlayRandomPlaceObjectSound();
  if (ObjectWithDoor* door = _thisObjectDoor.Get(); door && gc) {
    // Read after the thing has been sorted. An index of 7 passes 8 on, and the doors go to 9
    // unless they already stand at 8 or higher.
    _sortingIndex = gc->GetObjectSortingIndex(false);
    door->UpdateSortingForDoors(_sortingIndex + 1);
  }
}

}  // namespace moffles
