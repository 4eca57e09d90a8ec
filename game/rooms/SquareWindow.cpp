/*
 * Joins the scrolling weather picture to the two panes that can be tapped. Awake finds the parts
 * and sets the picture to the house's weather; Start connects the taps and begins the ambience. A
 * tap moves the WeatherView on, which updates the room's light, and the matching sound follows.
 * Whether a pane can be tapped depends on two switches, its curtain and the house-wide one, and
 * its collider is on only when both allow it.
 */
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
  _weatherView.Init(*gameObject(), _textureScale, _offsetsForTexture, _startXOffset, kSquareWindowScrollEnd);
}

void SquareWindow::InitColliders() {
  Transform& t = transform();
  // The panes are told apart by child order: the first child is the right one, the second the
  // left.
  if (t.childCount() > 0) _rightCollider = t.GetChild(0)->gameObject()->GetComponent<BoxCollider2D>();
  if (t.childCount() > 1) _leftCollider = t.GetChild(1)->gameObject()->GetComponent<BoxCollider2D>();
}

void SquareWindow::Start() {
  GameController* gc = GameController::Instance();
  if (gc) gc->changeObjectCollidersEvent.Add(this, &SquareWindow::EnableCollider);
  if (ClickedOnObjectPart* p = _mainWindowPart.Get()) p->clickedEvent.Add(this, &SquareWindow::ChangeBackgroundForWindow);
  if (ClickedOnObjectPart* p = _secondaryWindowPart.Get())
    p->clickedEvent.Add(this, &SquareWindow::ChangeBackgroundForWindow);
  // With no room found, taps still change the weather, because WeatherView then tells the
  // controller directly.
  if (GameObject* room = GameObject::FindWithTag("Room")) _thisRoom = room->GetComponent<Room>();
  // The room sounds like its weather from the moment it is entered.
  WeatherView::PlayAmbience(_audioSource.Get(), _weatherSounds, _weatherView.CurrentIndex());
}

void SquareWindow::Update() { _weatherView.Scroll(_weatherBackgroundSpeed); }

void SquareWindow::ChangeBackgroundForWindow() {
  // When there are no weather rows nothing changes, and the ambience is not restarted. The false
  // picks the curtain way of computing the room's light.
  if (!_weatherView.Next(_thisRoom.Get(), false)) return;
  WeatherView::PlayAmbience(_audioSource.Get(), _weatherSounds, _weatherView.CurrentIndex());
}

// The curtain's wish is remembered even while the house switch is off. If a curtain uncovers its
// pane during a close-up, the collider stays off, and EnableCollider(true) turns it on afterwards.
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
  // Switching the house back on must not open a pane that its curtain still covers, hence the
  // remembered flag for each side.
  if (BoxCollider2D* c = _rightCollider.Get()) c->SetEnabled(enable && _shouldEnableRightCollider);
  if (BoxCollider2D* c = _leftCollider.Get()) c->SetEnabled(enable && _shouldEnableLeftCollider);
}

}  // namespace moffles
