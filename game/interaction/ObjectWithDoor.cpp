/*
 * Swaps each door between an open and a closed picture, switching the picture's collider along
 * with it. Awake looks up the colliders that later steps use, and Start closes the doors,
 * subscribes to the controller's collider event and moves the doors to the front. A click flips
 * one door's flag and redraws that door from it. The same flags decide which colliders come back
 * when the controller enables them again, so flag and picture must change together.
 */
#include "game/interaction/ObjectWithDoor.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/TypeRegistry.h"

namespace moffles {

namespace {
// Runs as a static initializer; the returned bool only gives the lambda's result somewhere to go.
[[maybe_unused]] const bool registered = [] {
  RegisterEnum<ObjectWithDoor::ObjectType>(
      {{"SingleDoor", ObjectWithDoor::ObjectType::SingleDoor}, {"DoubleDoor", ObjectWithDoor::ObjectType::DoubleDoor}});
  RegisterEnum<ObjectWithDoor::DoorType>(
      {{"Main", ObjectWithDoor::DoorType::Main}, {"Second", ObjectWithDoor::DoorType::Second}});
  return true;
}();

// An unset picture gives null, which Show and EnableColliders both skip.
BoxCollider2D* ColliderOf(const Ref<SpriteRenderer>& r) {
  SpriteRenderer* s = r.Get();
  return s ? s->gameObject()->GetComponent<BoxCollider2D>() : nullptr;
}

void Show(SpriteRenderer* r, BoxCollider2D* c, bool show) {
  if (r) r->SetShown(show);
  if (c) c->SetEnabled(show);
}
}  // namespace

void ObjectWithDoor::Describe(TypeInfo<ObjectWithDoor>& t) {
  t.Field("_thisObjectType", &ObjectWithDoor::_thisObjectType);
  t.Field("_mainDoorOpen", &ObjectWithDoor::_mainDoorOpen);
  t.Field("_secondDoorOpen", &ObjectWithDoor::_secondDoorOpen);
  t.Field("_mainDoorClosed", &ObjectWithDoor::_mainDoorClosed);
  t.Field("_secondDoorClosed", &ObjectWithDoor::_secondDoorClosed);
  t.Field("_openSound", &ObjectWithDoor::_openSound);
  t.Field("_closeSound", &ObjectWithDoor::_closeSound);
}
MOFFLES_COMPONENT(ObjectWithDoor);

void ObjectWithDoor::Awake() {
  _mainDoorOpenCollider = ColliderOf(_mainDoorOpen);
  _mainDoorClosedCollider = ColliderOf(_mainDoorClosed);
  if (HasSecondDoor()) {
    _secondDoorOpenCollider = ColliderOf(_secondDoorOpen);
    _secondDoorClosedCollider = ColliderOf(_secondDoorClosed);
  }
  _thisAudioSource = GetComponent<AudioSource>();
}

void ObjectWithDoor::Start() {
  _isMainDoorOpen = false;
  _isSecondDoorOpen = false;
  // Must come before the EnableColliders(false) below, because showing a closed door also enables
  // its collider.
  ShowDoor(DoorType::Main, false);
  if (HasSecondDoor()) ShowDoor(DoorType::Second, false);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &ObjectWithDoor::EnableColliders);
    // A room entered in the paint mode or behind a close-up keeps its doors untouchable.
    if (!gc->ObjectCollidersEnabled()) EnableColliders(false);
    // In front of every thing placed so far: what was put inside on an earlier visit is hidden.
    UpdateSortingForDoors(gc->GetObjectSortingIndex(false));
  }
}

void ObjectWithDoor::ClickedOnDoor(DoorType type) {
  bool second = type == DoorType::Second;
  if (second && !HasSecondDoor()) return;
  // A reference, so the flip below writes straight into the member flag.
  bool& open = second ? _isSecondDoorOpen : _isMainDoorOpen;
  // Kept from before the flip: a door that was open gets the closing sound.
  bool wasOpen = open;
  open = !open;
  if (AudioSource* a = _thisAudioSource.Get())
    if (const AudioClip* clip = wasOpen ? _closeSound : _openSound) a->PlayOneShot(clip);
  ShowDoor(type, open);
}

void ObjectWithDoor::ShowDoor(DoorType type, bool open) {
  bool second = type == DoorType::Second;
  const Ref<SpriteRenderer>& openPic = second ? _secondDoorOpen : _mainDoorOpen;
  const Ref<SpriteRenderer>& closedPic = second ? _secondDoorClosed : _mainDoorClosed;
  const Ref<BoxCollider2D>& openCol = second ? _secondDoorOpenCollider : _mainDoorOpenCollider;
  const Ref<BoxCollider2D>& closedCol = second ? _secondDoorClosedCollider : _mainDoorClosedCollider;
  Show(openPic.Get(), openCol.Get(), open);
  Show(closedPic.Get(), closedCol.Get(), !open);
}

void ObjectWithDoor::UpdateSortingForDoors(int32_t sortingIndex) {
  // The doors' order only ever rises. With 6 in use, a call with 6 changes nothing, while a call
  // with 7 moves the doors to 8.
  if (sortingIndex <= _lastUsedIndex) return;
  _lastUsedIndex = sortingIndex + 1;
  for (const Ref<SpriteRenderer>* r : {&_mainDoorOpen, &_mainDoorClosed, &_secondDoorOpen, &_secondDoorClosed})
    if (SpriteRenderer* s = r->Get()) s->sortingOrder = _lastUsedIndex;
}

// At most one collider per door is switched on, the one of the picture now showing; otherwise the
// hidden picture would also take taps.
void ObjectWithDoor::EnableColliders(bool enable) {
  auto set = [](const Ref<BoxCollider2D>& c, bool on) {
    if (BoxCollider2D* b = c.Get()) b->SetEnabled(on);
  };
  set(_mainDoorOpenCollider, enable && _isMainDoorOpen);
  set(_mainDoorClosedCollider, enable && !_isMainDoorOpen);
  if (HasSecondDoor()) {
    set(_secondDoorOpenCollider, enable && _isSecondDoorOpen);
    set(_secondDoorClosedCollider, enable && !_isSecondDoorOpen);
  }
}

}  // namespace moffles
