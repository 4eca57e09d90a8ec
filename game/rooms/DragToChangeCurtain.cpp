/*
 * Turns a finger's pull into a fraction from 0 (open) to 1 (drawn) and shows it as the curtain's
 * horizontal scale. Awake finds the parts, then Start restores the stored fraction; both it and
 * OnDrag go through SetScale, which also tells listeners and, for a curtain that affects light,
 * the room and its window. OnEndDrag hands the last fraction to the GameController, where the next
 * Start reads it back. A tap runs a short sway on the child cloth instead and leaves the fraction
 * alone.
 */
#include "game/rooms/DragToChangeCurtain.h"

#include <algorithm>
#include <cmath>

#include "game/core/GameController.h"
#include "game/rooms/Room.h"
#include "game/rooms/SquareWindow.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"

namespace moffles {

void DragToChangeCurtain::Describe(TypeInfo<DragToChangeCurtain>& t) {
  t.Field("_thisDraggingPivotPoint", &DragToChangeCurtain::_thisDraggingPivotPoint);
  t.Field("_thisTypeOfCurtain", &DragToChangeCurtain::_thisTypeOfCurtain);
  // Separate from the curtain type: this flag only stops the mirroring in SetScale, while the type
  // picks where the value is stored.
  t.Field("_isQuilt", &DragToChangeCurtain::_isQuilt);
  t.Field("_topScale", &DragToChangeCurtain::_topScale);
  t.Field("_bottomScale", &DragToChangeCurtain::_bottomScale);
  t.Field("_dragingRange", &DragToChangeCurtain::_dragingRange);
  t.Field("_canChangeLightInRoom", &DragToChangeCurtain::_canChangeLightInRoom);
  t.Field("_draggedInCurtainSound", &DragToChangeCurtain::_draggedInCurtainSound);
  t.Field("_volumeForSound", &DragToChangeCurtain::_volumeForSound);
}
MOFFLES_COMPONENT(DragToChangeCurtain);

static bool IsQuiltType(TypeOfCurtain t) {
  return t == TypeOfCurtain::TopBedQuilt || t == TypeOfCurtain::BottomBedQuilt ||
         t == TypeOfCurtain::LeftBedQuilt || t == TypeOfCurtain::RightBedQuilt;
}

void DragToChangeCurtain::Awake() {
  _canDrag = true;
  // SetScale uses the room and window under this same flag, so other curtains leave both
  // references empty.
  if (_canChangeLightInRoom) {
    if (GameObject* room = GameObject::FindWithTag("Room")) _thisRoom = room->GetComponent<Room>();
    _thisWindow = GetComponentInParent<SquareWindow>();
  }
  _collider = gameObject()->GetComponentInChildren<BoxCollider2D>(true);
  _audioSource = GetComponent<AudioSource>();
}

void DragToChangeCurtain::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &DragToChangeCurtain::EnableCanDrag);
    gc->draggingMoffleEvent.Add(this, &DragToChangeCurtain::MoffleIsDragged);
  }
  _procentage = RememberedValue();
  SetScale(_procentage);
  // Read once: drags are measured from this x, so a curtain moved after Start would still be
  // pulled from its old place.
  _pivotPoint = transform().position().x;
}

float DragToChangeCurtain::RememberedValue() const {
  if (_thisTypeOfCurtain != TypeOfCurtain::Normal) return GetProcentageForThisCurtain();
  GameController* gc = GameController::Instance();
  return gc ? gc->GetCurtainValue(_thisDraggingPivotPoint) : 0.0f;
}

// Must cover the same types as SetCurtainValueForNonNormalType, or a curtain would be stored in
// one place and restored from another. Without a controller it reads as 0, open.
float DragToChangeCurtain::GetProcentageForThisCurtain() const {
  GameController* gc = GameController::Instance();
  if (!gc) return 0;
  if (IsQuiltType(_thisTypeOfCurtain)) return gc->GetQuiltValue(_thisTypeOfCurtain);
  switch (_thisTypeOfCurtain) {
    case TypeOfCurtain::TopBed:
    case TypeOfCurtain::BottomBed: return gc->GetBedCurtainValue(_thisTypeOfCurtain, _thisDraggingPivotPoint);
    case TypeOfCurtain::ShowerCurtain: return gc->showerCurtainValue;
    default: return 0;
  }
}

void DragToChangeCurtain::SetCurtainValueForNonNormalType(float value) {
  GameController* gc = GameController::Instance();
  if (!gc) return;
  if (IsQuiltType(_thisTypeOfCurtain)) {
    gc->SetQuiltValue(_thisTypeOfCurtain, value);
    return;
  }
  switch (_thisTypeOfCurtain) {
    case TypeOfCurtain::TopBed:
    case TypeOfCurtain::BottomBed: gc->SetBedCurtainValue(_thisTypeOfCurtain, _thisDraggingPivotPoint, value); break;
    case TypeOfCurtain::ShowerCurtain: gc->showerCurtainValue = value; break;
    default: break;
  }
}

void DragToChangeCurtain::SetScale(float p) {
  // With _bottomScale 0.2 and _topScale 1, a fraction of 0.5 gives 0.2 + 0.5 * 0.8 = 0.6; a
  // mirrored left curtain then becomes -0.6.
  _currentScale = _bottomScale + Clamp01(p) * (_topScale - _bottomScale);
  if (!draggedToFullEvent.Empty()) draggedToFullEvent(p >= 0.95f);
  // The left curtain is the right one's mirror image; a quilt is never turned over.
  if (_thisDraggingPivotPoint == DraggingPivotPoint::LeftSide && !_isQuilt) _currentScale = -_currentScale;
  transform().SetLocalScale({_currentScale, 1, 1});
  if (_canChangeLightInRoom) {
    if (Room* room = _thisRoom.Get()) room->ChangeLightIntensity(p, _thisDraggingPivotPoint);
    // The pane behind can be tapped only while its curtain is (nearly) open.
    if (SquareWindow* w = _thisWindow.Get()) w->ChangeColliders(_thisDraggingPivotPoint, p <= 0.1f);
  }
}

constexpr float kSwaySeconds = 0.5f;

// The sway moves the cloth (the curtain's first child), never the curtain's own scale, which is
// always exactly how far it is drawn.
static Transform* Cloth(Transform& curtain) {
  return curtain.childCount() > 0 ? curtain.GetChild(0) : nullptr;
}

void DragToChangeCurtain::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;  // a pull, not a tap
  if (AudioSource* a = _audioSource.Get(); a && _draggedInCurtainSound)
    a->PlayOneShot(_draggedInCurtainSound, _volumeForSound * 0.7f);
  _swayStarted = Time::time();
}

void DragToChangeCurtain::Update() {
  if (_swayStarted < 0) return;
  Transform* cloth = Cloth(transform());
  float t = (Time::time() - _swayStarted) / kSwaySeconds;
  // Three half-waves that die away over the half second: at t = 1/6 the cloth is about 1.058 wide,
  // at t = 0.5 about 0.965. From t = 1 the sway is exactly 0, so the last write leaves the cloth
  // at scale 1.
  float sway = t >= 1 ? 0.0f : 0.07f * std::sin(t * 3.14159265f * 3) * (1 - t);
  if (cloth) cloth->SetLocalScale({1 + sway, 1, 1});
  if (t >= 1) _swayStarted = -1;
}

void DragToChangeCurtain::OnBeginDrag(PointerEventData&) {
  // A pull takes over from a sway.
  if (_swayStarted >= 0) {
    // Once _swayStarted is negative Update no longer touches the cloth, so it has to be put back
    // here or it would stay stretched mid-sway.
    if (Transform* cloth = Cloth(transform())) cloth->SetLocalScale({1, 1, 1});
    _swayStarted = -1;
  }
  if (!_draggedInCurtainSound) return;
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_draggedInCurtainSound, _volumeForSound);
}

void DragToChangeCurtain::OnDrag(PointerEventData& data) {
  if (!_canDrag) return;
  GameController* gc = GameController::Instance();
  Vec3 screen{data.position.x, data.position.y, 0};
  _draggingPosition = gc ? gc->ConvertScreenToWorldCoordinate(screen)
                         : Vec3{data.worldPosition.x, data.worldPosition.y, -1};
  // A range of 0 would divide by zero below, so it counts as 1.
  float range = _dragingRange != 0 ? _dragingRange : 1;
  // Measured from the hanging edge, not from where the pull began, so the curtain's edge jumps to
  // the finger. With range 2, a left curtain at x = -4 and a finger at -3 give 0.5; a right one at
  // 4 with a finger at 3 gives the same.
  float p = _thisDraggingPivotPoint == DraggingPivotPoint::LeftSide ? (_draggingPosition.x - _pivotPoint) / range
                                                                    : (_pivotPoint - _draggingPosition.x) / range;
  // A finger past the range keeps the curtain fully drawn, and one behind the hanging edge keeps
  // it open.
  _procentage = Clamp01(p);
  SetScale(_procentage);
}

// The value is stored whenever a drag ends, also when dragging was switched off meanwhile (a
// Moffle picked up by another finger): the curtain and the room's light already show where it
// was left, and the house must remember exactly that.
void DragToChangeCurtain::OnEndDrag(PointerEventData&) {
  if (_thisTypeOfCurtain == TypeOfCurtain::Normal) {
    if (GameController* gc = GameController::Instance()) gc->SetCurtainValue(_thisDraggingPivotPoint, _procentage);
  } else {
    SetCurtainValueForNonNormalType(_procentage);
  }
}

// A window curtain keeps its collider and only ignores OnDrag, which also freezes a pull already
// under way. The other types have their collider switched instead, and their _canDrag stays true.
void DragToChangeCurtain::EnableCanDrag(bool enable) {
  if (_thisTypeOfCurtain == TypeOfCurtain::Normal) {
    _canDrag = enable;
    return;
  }
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void DragToChangeCurtain::MoffleIsDragged(bool isMoffleDragged) { EnableCanDrag(!isMoffleDragged); }

}  // namespace moffles
