#include "game/rooms/SquareWindow.h"

#include "game/core/GameController.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/rooms/Room.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void SquareWindow::Describe(TypeInfo<SquareWindow>& t) {
  t.Field("_textureScale", &SquareWindow::_textureScale);
  t.Field("_startXOffset", &SquareWindow::_startXOffset);
  t.Field("_weatherBackgroundSpeed", &SquareWindow::_weatherBackgroundSpeed);
  t.Field("_offsetsForTexture", &SquareWindow::_offsetsForTexture);
  t.Field("_mainWindowPart", &SquareWindow::_mainWindowPart);
  t.Field("_secondaryWindowPart", &SquareWindow::_secondaryWindowPart);
  t.Field("_weatherSounds", &SquareWindow::_weatherSounds);
}
MOFFLES_COMPONENT(SquareWindow);

// Past this offset the view starts again from its start offset; with a start one repeat before
// it, the jump is a whole tile and does not show.
constexpr float kSquareWindowScrollEnd = 0.796f;

void SquareWindow::Awake() {
  _audioSource = GetComponent<AudioSource>();
  InitWeatherBackground();
  InitColliders();
}

void SquareWindow::InitWeatherBackground() {
  _thisWeatherBackground = gameObject()->GetComponentInChildren<TexturedSurface>(true);
  _numberOfBackgroundTextures = static_cast<int>(_offsetsForTexture.size());
  if (TexturedSurface* view = _thisWeatherBackground.Get()) {
    view->sortingLayerName = "StaticWallObjects";
    view->sortingOrder = 0;
    view->tiling = _textureScale;
  }
  GameController* gc = GameController::Instance();
  _currentSelectedBackgroundIndex = gc ? static_cast<int>(gc->GetWeatherTypeOfCurrentRoom()) : 0;
  SetBackgroundTexture(_currentSelectedBackgroundIndex);
}

void SquareWindow::InitColliders() {
  Transform& t = transform();
  if (t.childCount() > 0) _rightCollider = t.GetChild(0)->gameObject()->GetComponent<BoxCollider2D>();
  if (t.childCount() > 1) _leftCollider = t.GetChild(1)->gameObject()->GetComponent<BoxCollider2D>();
}

void SquareWindow::Start() {
  GameController* gc = GameController::Instance();
  if (gc) gc->changeObjectCollidersEvent.Add(this, &SquareWindow::EnableCollider);
  if (ClickedOnObjectPart* p = _mainWindowPart.Get()) p->clickedEvent.Add(this, &SquareWindow::ChangeBackgroundForWindow);
  if (ClickedOnObjectPart* p = _secondaryWindowPart.Get())
    p->clickedEvent.Add(this, &SquareWindow::ChangeBackgroundForWindow);
  if (GameObject* room = GameObject::FindWithTag("Room")) _thisRoom = room->GetComponent<Room>();
  // The room sounds like its weather from the moment it is entered.
  PlayWeatherSound(_currentSelectedBackgroundIndex);
}

void SquareWindow::Update() { UpdateWeatherBackground(); }

void SquareWindow::UpdateWeatherBackground() {
  _xOffsetValue = _currentOffset.x + _weatherBackgroundSpeed * Time::deltaTime();
  if (_xOffsetValue > kSquareWindowScrollEnd) _xOffsetValue = _startXOffset;
  SetOffset({_xOffsetValue, _currentOffset.y});
}

void SquareWindow::SetBackgroundTexture(int i) {
  if (i < 0 || i >= _numberOfBackgroundTextures) return;
  SetOffset({_startXOffset, _offsetsForTexture[static_cast<size_t>(i)]});
}

void SquareWindow::SetOffset(Vec2 offset) {
  if (TexturedSurface* view = _thisWeatherBackground.Get()) view->offset = offset;
  _currentOffset = offset;
}

void SquareWindow::ChangeBackgroundForWindow() {
  if (_numberOfBackgroundTextures <= 0) return;
  _currentSelectedBackgroundIndex = (_currentSelectedBackgroundIndex + 1) % _numberOfBackgroundTextures;
  if (Room* room = _thisRoom.Get())
    room->UpdateLightValues(static_cast<WeatherTypes>(_currentSelectedBackgroundIndex), false);
  else if (GameController* gc = GameController::Instance())
    gc->SetWeatherTypeOfCurrentRoom(static_cast<WeatherTypes>(_currentSelectedBackgroundIndex));
  SetBackgroundTexture(_currentSelectedBackgroundIndex);
  PlayWeatherSound(_currentSelectedBackgroundIndex);
}

void SquareWindow::PlayWeatherSound(int index) {
  AudioSource* a = _audioSource.Get();
  if (!a || index < 0 || index >= static_cast<int>(_weatherSounds.size())) return;
  a->Stop();
  a->SetClip(_weatherSounds[static_cast<size_t>(index)]);
  a->Play();
}

void SquareWindow::ChangeColliders(DraggingPivotPoint type, bool enable) {
  if (type == DraggingPivotPoint::RightSide) {
    _shouldEnableRightCollider = enable;
    if (BoxCollider2D* c = _rightCollider.Get()) c->SetEnabled(enable && _collidersOn);
  } else {
    _shouldEnableLeftCollider = enable;
    if (BoxCollider2D* c = _leftCollider.Get()) c->SetEnabled(enable && _collidersOn);
  }
}

bool SquareWindow::PaneCanBeTapped(DraggingPivotPoint side) const {
  const BoxCollider2D* c = (side == DraggingPivotPoint::RightSide ? _rightCollider : _leftCollider).Get();
  return c && c->enabled();
}

void SquareWindow::EnableCollider(bool enable) {
  _collidersOn = enable;
  if (BoxCollider2D* c = _rightCollider.Get()) c->SetEnabled(enable && _shouldEnableRightCollider);
  if (BoxCollider2D* c = _leftCollider.Get()) c->SetEnabled(enable && _shouldEnableLeftCollider);
}

}  // namespace moffles
