/*
 * Seats one teddy bear at a time in the wagon. A drop and a return to the room both end in
 * SeatBear, which places the bear, gives it its seated collider and changes the wagon's collider
 * and picture. TookTeaddyBearOutOfToy puts the wagon back to its empty look and moves the bear
 * into the current room.
 */
#include "game/objects/bedroom/BedroomToy.h"

#include "game/core/GameController.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ReceiveDropEffect.h"
#include "game/objects/bedroom/TeddyBear.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void BedroomToy::Describe(TypeInfo<BedroomToy>& t) {
  t.Field("_bedroomToyColliderOffsetWithTeaddyBear", &BedroomToy::_bedroomToyColliderOffsetWithTeaddyBear);
  t.Field("_bedroomToyColliderSizeWithTeaddyBear", &BedroomToy::_bedroomToyColliderSizeWithTeaddyBear);
  t.Field("_teddyBearColliderOffsetInBedroomToy", &BedroomToy::_teddyBearColliderOffsetInBedroomToy);
  t.Field("_teddyBearColliderSizeInBedroomToy", &BedroomToy::_teddyBearColliderSizeInBedroomToy);
  t.Field("_teddyBearPositionInBedroomToy", &BedroomToy::_teddyBearPositionInBedroomToy);
  t.Field("_teddyBaerRenderer", &BedroomToy::_teddyBaerRenderer);
}
MOFFLES_COMPONENT(BedroomToy);

void BedroomToy::Awake() {
  _thisBedroomToy = GetComponent<ReceiveDropEffect>();
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
}

void BedroomToy::Start() {
  if (ReceiveDropEffect* r = _thisBedroomToy.Get()) r->dropObjectEvent.Add(this, &BedroomToy::PlaceTeaddyBear);
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    // The empty wagon's collider has to be measured before the search for a seated bear below:
    // SeatBear overwrites size and offset, and TookTeaddyBearOutOfToy would then restore the
    // larger or shifted shape meant for a wagon with a bear.
    _bedroomToyColliderSizeWithoutTeaddyBear = c->size;
    _bedroomToyColliderOffsetWithoutTeaddyBear = c->offset;
  }
  if (SpriteRenderer* r = _teddyBaerRenderer.Get()) r->SetShown(false);
  GameController* gc = GameController::Instance();
  if (gc) {
    gc->changeObjectCollidersEvent.Add(this, &BedroomToy::EnableCollider);
    if (!gc->ObjectCollidersEnabled()) EnableCollider(false);
  }
  // A bear left sitting here on an earlier visit waits in the room's holder: seat it again.
  if (GameObject* holder = gc ? gc->ContentOfRoom(gc->CurrentRoomName()) : nullptr)
    for (TeddyBear* bear : holder->GetComponentsInChildren<TeddyBear>(true))
      if (bear->IsPlacedInToy()) {
        // Seated without sound, since nobody has dropped it just now; the search stops at the
        // first bear because the wagon holds one.
        SeatBear(bear, false);
        break;
      }
}

void BedroomToy::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void BedroomToy::PlaceTeaddyBear(GameObject* object) {
  TeddyBear* bear = object ? object->GetComponent<TeddyBear>() : nullptr;
  MovableObject* m = object ? object->GetComponent<MovableObject>() : nullptr;
  // A drop counts only for a bear that can be moved and is being dragged at this moment; anything
  // else leaves the wagon as it was.
  if (!bear || !m || !m->IsBeingDragged()) return;
  if (TeddyBear* in = _thisTeddyBear.Get(); in && in != bear) return;  // one bear rides at a time
  SeatBear(bear, true);
}

void BedroomToy::SeatBear(TeddyBear* bear, bool withSound) {
  if (MovableObject* m = bear->GetComponent<MovableObject>()) {
    m->shouldIgnoreDeselect = true;
    // Only x and y are offset, and depth is forced to 0: a wagon at (3, -1, 5) with a seat offset
    // of (0.5, 0.2) puts the bear at (3.5, -0.8, 0).
    Vec3 at = transform().position() + Vec3{_teddyBearPositionInBedroomToy.x, _teddyBearPositionInBedroomToy.y, 0};
    at.z = 0;
    m->PlaceObjectInside(at);
  }
  _thisTeddyBear = bear;
  bear->SetTeddyBearInToy(this, _teddyBearColliderOffsetInBedroomToy, _teddyBearColliderSizeInBedroomToy);
  if (SpriteRenderer* r = _teddyBaerRenderer.Get()) r->SetShown(true);
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    c->size = _bedroomToyColliderSizeWithTeaddyBear;
    c->offset = _bedroomToyColliderOffsetWithTeaddyBear;
  }
  if (withSound)
    if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

// Resets the wagon's side only; the bear's own collider is not touched here. With no bear
// recorded, just the wagon's shape and picture are reset.
void BedroomToy::TookTeaddyBearOutOfToy() {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) {
    c->size = _bedroomToyColliderSizeWithoutTeaddyBear;
    c->offset = _bedroomToyColliderOffsetWithoutTeaddyBear;
  }
  if (TeddyBear* bear = _thisTeddyBear.Get())
    if (GameController* gc = GameController::Instance())
      if (Transform* holder = gc->SetObjectToCurrentRoom()) bear->transform().SetParent(holder);
  // Cleared only after the bear has been given its new parent, since the lines above reach it
  // through this reference. Once it is empty, PlaceTeaddyBear accepts a different bear.
  _thisTeddyBear = nullptr;
  if (SpriteRenderer* r = _teddyBaerRenderer.Get()) r->SetShown(false);
}

}  // namespace moffles
