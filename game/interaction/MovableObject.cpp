#include "game/interaction/MovableObject.h"

#include <algorithm>
#include <cmath>
#include <string>

#include "game/characters/Moffle.h"
#include "game/core/GameController.h"
#include "game/interaction/ColliderSwitch.h"
#include "game/interaction/IChangeSprite.h"
#include "game/interaction/IMoffleActionOnDrop.h"
#include "game/interaction/RendererSorter.h"
#include "platform/Rendering.h"
#include "game/interaction/SetLayerOnCollision.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"

namespace moffles {

void MovableObject::Describe(TypeInfo<MovableObject>& t) {
  t.Field("_canBePlacedInsideObjects", &MovableObject::_canBePlacedInsideObjects);
  t.Field("_ignoreColliderEvent", &MovableObject::_ignoreColliderEvent);
  t.Field("_keptOutOfTheBasket", &MovableObject::_keptOutOfTheBasket);
  t.Field("_fallSpeed", &MovableObject::_fallSpeed);
}
MOFFLES_COMPONENT(MovableObject);

// Where a dragged thing's centre may go: within the walls' reach (the floor's landing zones end a
// little outside them) and the always-visible area, less a margin.
constexpr Vec2 kReach{7.5f, 4.6f};

// "Room/Things/Cup#2": the names and sibling places from the root, so two things of one name
// under one parent still tell apart.
std::string PlaceInScene(const GameObject* go) {
  std::string key;
  for (const Transform* t = &go->transform(); t; t = t->parent())
    key = "/" + t->gameObject()->name() + "#" + std::to_string(t->GetSiblingIndex()) + key;
  return key;
}

Vec3 MovableObject::ClampToReachableArea(Vec3 p) {
  p.x = Clamp(p.x, -kReach.x, kReach.x);
  float bottom = -kReach.y;
  // Over the panel the thing would lie under it, out of every finger's reach.
  if (GameController* gc = GameController::Instance())
    if (Rect panel; gc->PanelBandInWorld(panel) && p.x > panel.x - 0.4f && p.x < panel.x + panel.width + 0.4f)
      bottom = std::max(bottom, panel.y + panel.height + 0.3f);
  p.y = Clamp(p.y, bottom, kReach.y);
  return p;
}

Moffle* MovableObject::ThisObjectIsHoldByMoffle() const { return _placedOnMoffle.Get(); }
void MovableObject::SetDropOnMyffle(IMoffleActionOnDrop* dropOnMoffle) { _droppedOnMoffle = dropOnMoffle; }
void MovableObject::SetChangeSprite(IChangeSprite* changeSprite) { _changeSprite = changeSprite; }

void MovableObject::Awake() {
  _theseRenderers.clear();
  for (RendererSorter* s : gameObject()->GetComponentsInChildren<RendererSorter>()) _theseRenderers.emplace_back(s);
  _numberOfSpriteRenderers = static_cast<int32_t>(_theseRenderers.size());
  _collider = GetComponent<BoxCollider2D>();
  _colliderSwitch = gameObject()->GetComponentInChildren<ColliderSwitch>();
  shouldIgnoreDeselect = false;
  _shouldFall = false;
  _isBeingDragged = false;
  isAllowedToBeDragged = true;
  _fallVector = {0, -_fallSpeed, 0};
  if (gameObject()->scene() != GameObject::kPersistentScene)
    _homeKey = SceneManager::activeSceneName() + ":" + PlaceInScene(gameObject());
}

void MovableObject::NoteLeftItsScene() {
  if (_homeKey.empty() || gameObject()->scene() != GameObject::kPersistentScene) return;
  if (GameController* gc = GameController::Instance()) gc->TakeThingFromItsScene(_homeKey);
}

void MovableObject::OnEnable() {
  _haveBeenDraggedBefore = false;
  // A thing the house kept for its room shows again when the room's scene lands, at the end of a
  // frame: had the screen turned while the child was elsewhere, the panel may now lie over it, and
  // its own Update would see that only a frame later, after that frame's touches went to the panel.
  KeepClearOfThePanel();
}

void MovableObject::OnDisable() {
  StopLandingSquash();
  // Taken away mid-drag (its room unloaded under the finger): its drag's end will never come.
  bool lost = _dragsCounted > 0;
  while (_dragsCounted > 0) {
    --_dragsCounted;
    if (GameController* gc = GameController::Instance()) gc->SetObjectToBeingDragged(false);
  }
  _isBeingDragged = false;
  if (lost) lostDragEvent();
}

void MovableObject::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &MovableObject::EnableCollider);
    gc->draggingObjectEvent.Add(this, &MovableObject::UpdateColliderIfPlacedInside);
  }
  _startPosition = transform().position();
}

// A turn or a new window moves the panel over the floor: a thing resting where the panel now
// lies would be out of every finger's reach under it, so it moves up to just above the panel,
// where a thing let go over the panel lands.
void MovableObject::KeepClearOfThePanel() {
  if (_isBeingDragged || _shouldFall || isPlacedInsideObject || ThisObjectIsHoldByMoffle()) return;
  // The panel's place is looked at every frame: it slides to its new place over a second or so
  // after a turn, and a thing of a room left meanwhile sees the change only when it shows again.
  GameController* gc = GameController::Instance();
  Rect panel;
  if (!gc || !gc->PanelBandInWorld(panel)) return;
  if (panel.x == _panelSeen.x && panel.y == _panelSeen.y && panel.width == _panelSeen.width &&
      panel.height == _panelSeen.height)
    return;
  _panelSeen = panel;
  Vec3 p = transform().position();
  float y = ClampToReachableArea(p).y;
  if (y > p.y) transform().SetPosition({p.x, y, p.z});
}

void MovableObject::Update() {
  KeepClearOfThePanel();
  if (!_shouldFall) return;
  // While the paints fade in or a close-up is open the floor's landing zones are switched off with
  // every other collider; a thing falling then would pass through the floor and come to rest
  // under the panel or below the room. It hangs still until the zones are back.
  if (GameController* gc = GameController::Instance(); gc && !gc->ObjectCollidersEnabled()) return;
  if (static_cast<double>(transform().position().y) >= -5.3) transform().Translate(_fallVector * Time::deltaTime());
  if (static_cast<double>(transform().position().y) < -5.3) _shouldFall = false;
}

void MovableObject::OnBeginDrag(PointerEventData&) {
  if (!isAllowedToBeDragged) return;
  StopLandingSquash();
  if (_wasPlacedInOtherObject) PlaceObjectAtPosition(transform().position());
  SelectObject();
  ++_dragsCounted;
  _startPosition = transform().position();
  _haveBeenDraggedBefore = true;
  beganDragEvent();
}

void MovableObject::OnDrag(PointerEventData& data) {
  if (!isAllowedToBeDragged) return;
  GameController* gc = GameController::Instance();
  if (!gc) return;
  // A finger at the very edge (or a mouse outside the window) must not carry a thing out of the
  // picture, where no child could ever reach it again.
  Vec3 p = ClampToReachableArea(gc->ConvertScreenToWorldCoordinate({data.position, 0}));
  p.z = -1;
  transform().SetPosition(p);
}

void MovableObject::OnEndDrag(PointerEventData&) {
  // Told before it lets go, so a listener may still put it somewhere instead of letting it fall.
  if (_dragsCounted > 0) endedDragEvent();
  DeselectObject();
}

void MovableObject::SelectObject() {
  EnableCollider(false);
  _isBeingDragged = true;
  if (GameController* gc = GameController::Instance()) gc->SetObjectToBeingDragged(true);
  SetSortingForRenderers(SortingLayers::MovedObject, false);
  _shouldFall = false;
  shouldIgnoreDeselect = false;
  isPlacedInsideObject = false;
  _wasPlacedInOtherObject = false;
  EnableTriggerCollider(true);
}

void MovableObject::DeselectObject() {
  // Every begun drag counted itself once (two fingers on one object count twice); a refused drag
  // never did. Undo exactly what was counted, so the controller's count is back at 0 when no
  // finger is down.
  _isBeingDragged = false;
  if (_dragsCounted > 0) {
    --_dragsCounted;
    if (GameController* gc = GameController::Instance()) gc->SetObjectToBeingDragged(false);
  }
  EnableCollider(true);
  // With two fingers on it, the first one lifted set it falling; the last one may have put it in its
  // place, where it must stay.
  _shouldFall = !shouldIgnoreDeselect;
}

void MovableObject::ObjectLanded(Collider2D& other) {
  SetLayerOnCollision* zone = other.gameObject()->GetComponent<SetLayerOnCollision>();
  _lastUsedSetLayerOnCollision = zone;
  if (_isBeingDragged || !zone || zone->UseMoffleCollision()) return;
  _shouldFall = false;
  if (_haveBeenDraggedBefore && !_wasPlacedInOtherObject) {
    _haveBeenDraggedBefore = false;
    if (GameController* gc = GameController::Instance()) gc->PlayRandomPlaceObjectSound();
    zone->ObjectMadeCollision();
    SetSortingForRenderers(zone->GetSortingLayer(), true);
    StartLandingSquash();
  }
}

// ---- The landing's squash: flattened on impact, a little stretch up, then its own shape again.

void MovableObject::StartLandingSquash() {
  StopLandingSquash();
  _squashBase = transform().localScale();
  _squash = StartCoroutine(LandingSquash(_squashBase));
}

void MovableObject::StopLandingSquash() {
  if (_squash == 0) return;
  StopCoroutine(_squash);
  _squash = 0;
  transform().SetLocalScale(_squashBase);
}

Routine MovableObject::LandingSquash(Vec3 base) {
  constexpr float kSeconds = 0.3f, kDepth = 0.16f;
  for (float t = 0; t < kSeconds; t += Time::deltaTime()) {
    float u = t / kSeconds;
    float f = -std::sin(6.2831853f * u) * (1 - u) * kDepth;  // below 0 flattens, above 0 stretches
    transform().SetLocalScale({base.x * (1 - 0.8f * f), base.y * (1 + f), base.z});
    co_await NextFrame{};
  }
  transform().SetLocalScale(base);
  _squash = 0;
}

void MovableObject::PlaceObjectAtPosition(Vec3 pos) {
  StopLandingSquash();
  transform().SetEulerAngles({0, 0, 0});
  if (GameController* gc = GameController::Instance())
    if (Transform* holder = gc->SetObjectToCurrentRoom()) transform().SetParent(holder);
  transform().SetPosition(pos);
  transform().SetLocalScale({1.6f, 1.6f, 1});
  NoteLeftItsScene();
  EnableCollider(true);
  if (Moffle* m = _placedOnMoffle.Get()) {
    m->RemoveObjectFromMoffle();
    _placedOnMoffle = nullptr;
    if (IChangeSprite* cs = _changeSprite.Get()) cs->ChangeSpriteOnRemove();
  }
}

MoffleOnDropAction MovableObject::PlacedObjectOnMoffle(Moffle* moffle) {
  shouldIgnoreDeselect = true;
  _wasPlacedInOtherObject = true;
  _placedOnMoffle = moffle;
  // Into the Moffle's hand, which lives beneath the controller: the scene must not make it again.
  if (!_homeKey.empty())
    if (GameController* gc = GameController::Instance()) gc->TakeThingFromItsScene(_homeKey);
  EnableTriggerCollider(false);
  UpdateObjectForChangeSprite(true);
  if (IMoffleActionOnDrop* a = _droppedOnMoffle.Get()) return a->DroppedOnMoffle(moffle);
  return MoffleOnDropAction::NoAction;
}

void MovableObject::UpdateObjectForChangeSprite(bool wasDropped) {
  if (IChangeSprite* cs = _changeSprite.Get()) cs->ChangeSpriteUpdate(_placedOnMoffle.Get(), wasDropped);
}

void MovableObject::PlaceObjectInBasket(Transform* newParent) {
  StopLandingSquash();
  transform().SetParent(newParent);
  NoteLeftItsScene();
  _wasPlacedInOtherObject = true;
  isPlacedInsideObject = true;
  SetSortingForRenderersWithIndex(SortingLayers::GUIObject, 0);
}

void MovableObject::PlaceObjectInside(Vec3 pos) {
  PlaceObjectAtPosition(pos);
  _haveBeenDraggedBefore = false;
  EnableTriggerCollider(false);
}

void MovableObject::ResetPosition() {
  shouldIgnoreDeselect = true;
  transform().SetPosition(_startPosition);
}

void MovableObject::SetSortingForRenderers(SortingLayers sortingLayer, bool useNewIndex) {
  for (auto& r : _theseRenderers)
    if (RendererSorter* s = r.Get()) s->SetStortingLayerForSpriteRendererUsingNewIndex(sortingLayer, useNewIndex);
}

void MovableObject::SetSortingForRenderersWithIndex(SortingLayers sortingLayer, int32_t newIndex) {
  for (auto& r : _theseRenderers)
    if (RendererSorter* s = r.Get()) s->SetStortingLayerForSpriteRendererUsingSpecificIndex(sortingLayer, newIndex);
}

void MovableObject::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable && !_ignoreColliderEvent);
}

void MovableObject::UpdateColliderIfPlacedInside(bool isDragging) {
  if (isPlacedInsideObject) EnableCollider(!isDragging);
}

void MovableObject::EnableTriggerCollider(bool enable) {
  if (ColliderSwitch* s = _colliderSwitch.Get()) s->AllowColliderToBeEnable(enable);
}

}  // namespace moffles
