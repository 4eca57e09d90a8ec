/*
 * Runs a window whose pane and blind share one state, _isRollerBlindOpen. Start restores the blind
 * from the controller; later presses go through UpdateRollerBlind, which brings pictures,
 * colliders, room light and the remembered value into line. Update scrolls the weather and plays
 * the bounce of a blind that has just moved.
 */
#include "game/rooms/CircleWindow.h"

#include <cmath>

#include "game/core/GameController.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/PressedDownOnObject.h"
#include "game/rooms/Room.h"
#include "platform/AudioSource.h"
#include "platform/BoxCollider2D.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Rendering.h"

namespace moffles {

void CircleWindow::Describe(TypeInfo<CircleWindow>& t) {
  t.Field("_textureScale", &CircleWindow::_textureScale);
  t.Field("_startXOffset", &CircleWindow::_startXOffset);
  t.Field("_weatherBackgroundSpeed", &CircleWindow::_weatherBackgroundSpeed);
  t.Field("_offsetsForTexture", &CircleWindow::_offsetsForTexture);
  t.Field("_rollerBlindOpen", &CircleWindow::_rollerBlindOpen);
  t.Field("_rollerBlindClosed", &CircleWindow::_rollerBlindClosed);
  t.Field("_roomThisCircleWindowIsIn", &CircleWindow::_roomThisCircleWindowIsIn);
  t.Field("_rollerBlindSound", &CircleWindow::_rollerBlindSound);
  t.Field("_weatherSounds", &CircleWindow::_weatherSounds);
}
MOFFLES_COMPONENT(CircleWindow);

constexpr float kCircleWindowScrollEnd = 0.8f;
constexpr float kBlindBounceSeconds = 0.35f;

void CircleWindow::Awake() {
  _mainWindowPart = GetComponent<ClickedOnObjectPart>();
  _audioSource = GetComponent<AudioSource>();
  InitWeatherBackground();
}

void CircleWindow::InitWeatherBackground() {
  _weatherView.Init(*gameObject(), _textureScale, _offsetsForTexture, _startXOffset, kCircleWindowScrollEnd);
}

void CircleWindow::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &CircleWindow::EnableCollider);
  if (ClickedOnObjectPart* p = _mainWindowPart.Get())
    p->clickedEvent.Add(this, &CircleWindow::ChangeBackgroundForWindow);
  // Fetched before InitRollerBlinds, which ends up in EnableCollider and must find the pane's
  // collider there to set it.
  _changeBackgroundCollider = GetComponent<BoxCollider2D>();
  InitRollerBlinds();
  WeatherView::PlayAmbience(_audioSource.Get(), _weatherSounds, _weatherView.CurrentIndex());
}

void CircleWindow::InitRollerBlinds() {
  // The pairs hold pointers to the members, so the collider found for each blind is stored in the
  // window itself.
  for (auto [sprite, collider] : {std::pair{&_rollerBlindOpen, &_rollerBlindOpenCollider},
                                  std::pair{&_rollerBlindClosed, &_rollerBlindClosedCollider}}) {
    SpriteRenderer* r = sprite->Get();
    if (!r) continue;
    *collider = r->GetComponent<BoxCollider2D>();
    if (auto* press = r->GetComponent<PressedDownOnObject>())
      press->pressDownEvent.Add(this, &CircleWindow::ChangeRollerBlindSprite);
  }
  // The room must be known before UpdateRollerBlind runs, or its light would not follow the
  // restored blind.
  if (GameObject* room = GameObject::FindWithTag("Room")) _thisRoom = room->GetComponent<Room>();
  GameController* gc = GameController::Instance();
  UpdateRollerBlind(gc ? gc->GetRollerBlindValue(_roomThisCircleWindowIsIn) : true);
  _blindMoved = -1;  // as it was left: no bounce on arrival
}

void CircleWindow::UpdateRollerBlind(bool isOpen) {
  _isRollerBlindOpen = isOpen;
  if (SpriteRenderer* r = _rollerBlindOpen.Get()) r->SetShown(isOpen);
  if (SpriteRenderer* r = _rollerBlindClosed.Get()) r->SetShown(!isOpen);
  // Uses the house's last switch again, so moving the blind swaps which colliders are on without
  // turning on any the house has switched off.
  EnableCollider(_collidersOn);
  if (Room* room = _thisRoom.Get()) room->TurnLightOn(isOpen);
  if (GameController* gc = GameController::Instance()) gc->SetRollerBlindValue(_roomThisCircleWindowIsIn, isOpen);
  _blindMoved = Time::time();
}

void CircleWindow::ChangeRollerBlindSprite() {
  UpdateRollerBlind(!_isRollerBlindOpen);
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_rollerBlindSound);
}

void CircleWindow::Update() {
  // Scrolls before the early return below, so the weather keeps moving while the blind is at rest.
  _weatherView.Scroll(_weatherBackgroundSpeed);
  // The blind that just moved stretches past its place and springs back: it was pulled.
  if (_blindMoved < 0) return;
  float t = (Time::time() - _blindMoved) / kBlindBounceSeconds;
  // A fading sine: at t = 0.2 the stretch is 0.08 * 1 * 0.8 = 0.064, at t = 0.6 it is -0.032. From
  // t = 1 it is exactly 0, so the last step leaves the scale at 1 before the bounce is ended.
  float stretch = t >= 1 ? 0.0f : 0.08f * std::sin(t * 3.14159265f * 2.5f) * (1 - t);
  SpriteRenderer* shown = (_isRollerBlindOpen ? _rollerBlindOpen : _rollerBlindClosed).Get();
  if (shown) shown->transform().SetLocalScale({1, 1 + stretch, 1});
  if (t >= 1) _blindMoved = -1;
}

void CircleWindow::ChangeBackgroundForWindow() {
  // With the blind down, Next is not even called, so the weather stays; when Next returns false
  // the ambience is left alone.
  if (!_isRollerBlindOpen || !_weatherView.Next(_thisRoom.Get(), true)) return;
  WeatherView::PlayAmbience(_audioSource.Get(), _weatherSounds, _weatherView.CurrentIndex());
}

// Reads the renderers rather than _isRollerBlindOpen, so it tells what is drawn; a missing
// rolled-up picture counts as hidden.
bool CircleWindow::ShowsBlindDown() const {
  const SpriteRenderer* up = _rollerBlindOpen.Get();
  const SpriteRenderer* down = _rollerBlindClosed.Get();
  return down && down->shown() && !(up && up->shown());
}

bool CircleWindow::PaneCanBeTapped() const {
  const BoxCollider2D* c = _changeBackgroundCollider.Get();
  return c && c->enabled();
}

// Pane and rolled-up blind take presses only while the blind is up, the pulled-down blind only
// while it is down. The request is kept in _collidersOn for the next blind change.
void CircleWindow::EnableCollider(bool enable) {
  _collidersOn = enable;
  if (BoxCollider2D* c = _changeBackgroundCollider.Get()) c->SetEnabled(enable && _isRollerBlindOpen);
  if (BoxCollider2D* c = _rollerBlindOpenCollider.Get()) c->SetEnabled(enable && _isRollerBlindOpen);
  if (BoxCollider2D* c = _rollerBlindClosedCollider.Get()) c->SetEnabled(enable && !_isRollerBlindOpen);
}

}  // namespace moffles
