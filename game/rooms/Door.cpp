#include "game/rooms/Door.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/rooms/DoorGuard.h"
#include "game/rooms/RoomTransition.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Rendering.h"

namespace moffles {

Ref<Door> Door::_doorBeingPassed;

void Door::Describe(TypeInfo<Door>& t) {
  t.Field("_thisDoorMovingDirection", &Door::_thisDoorMovingDirection);
  t.Field("_thisDoorGoesToRoom", &Door::_thisDoorGoesToRoom);
  t.Field("_openDoorSound", &Door::_openDoorSound);
  t.Field("_closeDoorSound", &Door::_closeDoorSound);
  t.Field("_ignoreSortingUpdate", &Door::_ignoreSortingUpdate);
  t.Method("PlayOpenDoorSoundEffect", &Door::PlayOpenDoorSoundEffect);
  t.Method("PlayCloseDoorSoundEffect", &Door::PlayCloseDoorSoundEffect);
  t.Method("DoorHasOpen", &Door::DoorHasOpen);
  t.Method("BeginPassage", &Door::BeginPassage);
}
MOFFLES_COMPONENT(Door);

void Door::Awake() {
  _animator = gameObject()->GetComponentInChildren<Animator>(true);
  _collider = GetComponent<BoxCollider2D>();
  _audioSource = GetComponent<AudioSource>();
  _spriteRenderer = GetComponent<SpriteRenderer>();
}

void Door::Start() {
  if (GameController* gc = GameController::Instance()) gc->changeObjectCollidersEvent.Add(this, &Door::EnableCollider);
  DoorGuard::Register(_collider.Get());
  FitHitAreaToFinger();
  TriggerOpenDoorAnimation(false);
  if (SceneManager::activeSceneName() == kitchen) MoveKitchenFood();
}

void Door::MoveKitchenFood() {
  static const char* donuts[] = {"DonutWhite", "DonutRed", "DonutGreen", "DonutBlue"};
  float d = -0.02f;
  auto shift = [&d](const std::string& name) {
    if (GameObject* go = GameObject::Find(name)) {
      Vec3 p = go->transform().position();
      go->transform().SetPosition({p.x, p.y, p.z + d});
    }
  };
  for (int i = 0; i < 4; ++i) {
    d -= 0.02f;
    shift(std::string(grapes) + std::to_string(i));
    shift(std::string(bread) + std::to_string(i));
    shift(donuts[i]);
  }
}

void Door::TriggerOpenDoorAnimation(bool open) {
  GameController* gc = GameController::Instance();
  if (gc && gc->IsOneOrMoreObjectBeingDragged()) return;
  if (!_ignoreSortingUpdate && gc)
    if (SpriteRenderer* r = _spriteRenderer.Get()) r->sortingOrder = gc->GetObjectSortingIndex(false) + 10;
  if (Animator* a = _animator.Get()) a->SetBool("Open", open);
  // The room behind an opening door gets its pictures ready while the door swings.
  // Not while the child is already on the way elsewhere: the room being left for must keep its
  // colours ready for the arrival.
  if (open && !_isThisDoorOpen && gc && !gc->IsRoomChangePending() && !PassageThroughAnotherDoor())
    gc->ForeseeRoom(_thisDoorGoesToRoom);
  _isThisDoorOpen = open;
}

void Door::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  GameController* gc = GameController::Instance();
  if (!gc || !gc->canClickOnDoors) return;
  // One way out at a time: while the view sweeps towards one door, the others stay shut.
  if (gc->IsRoomChangePending() || PassageThroughAnotherDoor()) return;
  openDoorCallback = [this] { ChangeRoom(); };
  _goingThrough = true;
  TriggerOpenDoorAnimation(true);
}

void Door::DoorHasOpen() {
  // The callback may change the room; copy it so it survives being replaced while it runs.
  if (OpenDoor cb = openDoorCallback) cb();
}

void Door::ChangeRoom() {
  if (!_isThisDoorOpen) return;
  // Another door (or the front door) got there first; the controller keeps to that change.
  if (GameController* gc = GameController::Instance()) gc->ChangeRoom(_thisDoorGoesToRoom);
}

void Door::BeginPassage() {
  // A door a Moffle only hovers over opens without going anywhere.
  if (!_goingThrough || !_isThisDoorOpen) return;
  GameController* gc = GameController::Instance();
  if (!gc || gc->IsRoomChangePending()) return;
  // Timed so that the view is hidden just as the door has opened and the next room loads.
  if (RoomTransition* passage = RoomTransition::Instance(); passage && passage->Sweep(Towards(_thisDoorMovingDirection)))
    _doorBeingPassed = this;
}

bool Door::PassageThroughAnotherDoor() const {
  RoomTransition* passage = RoomTransition::Instance();
  Door* through = _doorBeingPassed.Get();
  return passage && passage->IsPlaying() && through && through != this;
}

Vec2 Door::Towards(MovingDirectionThroughDoor direction) {
  switch (direction) {
    case MovingDirectionThroughDoor::Left: return {-1, 0};
    case MovingDirectionThroughDoor::Right: return {1, 0};
    case MovingDirectionThroughDoor::Up: return {0, 1};
    case MovingDirectionThroughDoor::Down: return {0, -1};
  }
  return {};
}

void Door::OnPointerEnter(PointerEventData&) {
  GameController* gc = GameController::Instance();
  if (!gc || !gc->IsOneOrMoreMoffleBeingDragged()) return;
  if (gc->IsRoomChangePending() || PassageThroughAnotherDoor()) return;  // on the way elsewhere
  openDoorCallback = [this] { DoNothing(); };
  _goingThrough = false;
  TriggerOpenDoorAnimation(true);
}

void Door::OnPointerExit(PointerEventData&) {
  GameController* gc = GameController::Instance();
  if (gc && gc->IsOneOrMoreMoffleBeingDragged()) TriggerOpenDoorAnimation(false);
}

void Door::OnDrop(PointerEventData& data) {
  // Only a Moffle carried onto the door goes through. A ball dropped on a door that a tap is
  // opening lands as anywhere else; it must not send the Moffle dragged last (who may be back in
  // the panel) into the next room.
  GameObject* dragged = data.pointerDrag.Get();
  Moffle* moffle = dragged && data.dragging ? dragged->GetComponent<Moffle>() : nullptr;
  if (moffle) ChangeRoomAndSetPosition(moffle);
}

void Door::ChangeRoomAndSetPosition(Moffle* moffle) {
  if (!_isThisDoorOpen) return;
  GameController* gc = GameController::Instance();
  if (!gc || gc->IsRoomChangePending() || PassageThroughAnotherDoor()) return;
  // A Moffle that a first finger set on a seat while a second finger still held it leaves the
  // seat as it goes through; the seat would stay taken in the house's memory with nobody on it.
  if (moffle->IsCurrentlyPlacedOnObject()) moffle->ShowMoffleNotOverObject();
  // The Moffle let go here, which with two fingers need not be the one whose drag began last.
  if (MofflePanelController* panel = MofflePanelController::Instance())
    panel->SetPositionForMoffle(moffle->NameOfMoffle(), _thisDoorMovingDirection, _thisDoorGoesToRoom);
  gc->ChangeRoom(_thisDoorGoesToRoom);
  // The room changes at once; the doorway's light sweeps off the room that comes.
  if (RoomTransition* passage = RoomTransition::Instance()) {
    if (passage->Reveal(Towards(_thisDoorMovingDirection))) _doorBeingPassed = this;
  }
}

void Door::PlayOpenDoorSoundEffect() { PlayDoorSound(true); }
void Door::PlayCloseDoorSoundEffect() { PlayDoorSound(false); }

void Door::PlayDoorSound(bool playOpenSound) {
  AudioSource* a = _audioSource.Get();
  if (!a) return;
  a->SetClip(playOpenSound ? _openDoorSound : _closeDoorSound);
  a->SetPitch(Random::Range(0.8f, 1.2f));
  a->Play();
}

BoxCollider2D* Door::GetCollider(const char* name) {
  GameObject* go = GameObject::Find(name);
  return go ? go->GetComponent<BoxCollider2D>() : nullptr;
}

Collider2D* Door::Hit2D(Vec2 screenPoint) { return Physics2D::Raycast(screenPoint).collider; }

void Door::Update() {
  FitHitAreaToFinger();
  // Every finger counts, not only the first two: three fingers landing at once, one on bare wall
  // and one on each side door, must not open both.
  if (DoorGuard::Step() >= 2) StartCoroutine(ChangeState());
}

Routine Door::ChangeState() {
  if (GameController* gc = GameController::Instance()) gc->canClickOnDoors = false;
  ++_blockingRoutines;
  co_await WaitForSeconds(0.5f);
  --_blockingRoutines;
  if (GameController* gc = GameController::Instance()) gc->canClickOnDoors = true;
}

void Door::OnDestroy() {
  // A room change cancels the waiting routine; without this the doors of every later room
  // would stay locked for the rest of the run.
  if (_blockingRoutines > 0)
    if (GameController* gc = GameController::Instance()) gc->canClickOnDoors = true;
}

void Door::FitHitAreaToFinger() {
  // Drawn on a phone held upright, a door is some 26 by 86 CSS pixels and its arrow 26 across:
  // too narrow for a small finger. The hit area takes in the door's arrow, so a tap on the sign
  // opens the door too, and grows to a finger's size (half an inch at the screen's pixels per
  // inch: 46 CSS pixels in a browser): outwards first, up to the screen's edge, then into the
  // room, but never over the middle of a thing standing there. Worked out in the wall's frame
  // with the door at rest, as the swing scales the door; again whenever the screen changes.
  BoxCollider2D* box = _collider.Get();
  Transform* wall = transform().parent();
  if (!box || !wall) return;
  const Camera& cam = Camera::Main();
  const float ppu = cam.pixelsPerUnit();
  const float dpi = Engine::Current().input().dpi;
  if (ppu == _fittedPixelsPerUnit && dpi == _fittedDpi) return;
  if (_fittedPixelsPerUnit == 0) {
    _drawnHitOffset = box->offset;
    _drawnHitSize = box->size;
  }
  _fittedPixelsPerUnit = ppu;
  _fittedDpi = dpi;
  const Affine2 toWorld = wall->LocalToWorld();
  const Affine2 toWall = toWorld.Inverse();
  const Vec3 at = transform().localPosition();
  const Vec2 door{at.x, at.y};
  auto bounds = [](Vec2 p, Vec2 q) {
    return Rect{std::min(p.x, q.x), std::min(p.y, q.y), std::abs(q.x - p.x), std::abs(q.y - p.y)};
  };
  auto join = [](Rect a, Rect b) {
    float x0 = std::min(a.x, b.x), y0 = std::min(a.y, b.y);
    return Rect{x0, y0, std::max(a.x + a.width, b.x + b.width) - x0, std::max(a.y + a.height, b.y + b.height) - y0};
  };
  const Vec2 half = _drawnHitSize * 0.5f;
  Rect area = bounds(toWorld.Apply(door + _drawnHitOffset - half), toWorld.Apply(door + _drawnHitOffset + half));
  for (Transform* t : wall->children()) {
    SpriteRenderer* arrow = t->gameObject()->GetComponent<SpriteRenderer>();
    if (t != &transform() && arrow && t->gameObject()->activeInHierarchy() &&
        t->gameObject()->name().rfind("Arrow", 0) == 0)
      area = join(area, arrow->WorldBounds());
  }
  const float finger = dpi * 0.48f / std::max(ppu, 1e-3f);  // world units
  if (area.height < finger) {
    area.y -= (finger - area.height) / 2;
    area.height = finger;
  }
  if (area.width < finger) {
    const Rect seen = cam.VisibleWorld();
    const bool left = area.Center().x < cam.center.x;
    float inner = left ? area.x + area.width : area.x, outer = left ? area.x : area.x + area.width;
    const float out = left ? -1.0f : 1.0f;
    const float edge = left ? seen.x : seen.x + seen.width;
    float outerWanted = inner + out * finger;
    float newOuter = left ? std::min(outer, std::max(edge, outerWanted)) : std::max(outer, std::min(edge, outerWanted));
    float newInner = inner - out * std::max(0.0f, finger - std::abs(inner - newOuter));
    // Things fixed in the room (no body of their own) keep their middles.
    for (Collider2D* c : Engine::Current().physics().colliders()) {
      if (c == box || c->isTrigger || c->attachedRigidbody() || c->GetComponent<Door>()) continue;
      Vec2 m = c->WorldAABB().Center();
      if (m.y < area.y || m.y > area.y + area.height) continue;
      if (left && m.x > inner && m.x <= newInner) newInner = m.x - 0.01f;
      if (!left && m.x < inner && m.x >= newInner) newInner = m.x + 0.01f;
    }
    area.x = std::min(newInner, newOuter);
    area.width = std::abs(newInner - newOuter);
  }
  Rect local = bounds(toWall.Apply({area.x, area.y}), toWall.Apply({area.x + area.width, area.y + area.height}));
  box->offset = local.Center() - door;
  box->size = {local.width, local.height};
}

void Door::EnableCollider(bool enable) {
  // A finger resting on another door keeps this one off until the guard lets it go.
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable && !DoorGuard::IsHeldOff(c));
}

}  // namespace moffles
