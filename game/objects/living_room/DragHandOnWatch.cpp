/*
 * Lets a finger turn one watch hand and plays the reward spin. A drag sets _angelForHand and
 * passes it to the Watch at each step; the release stores it with the GameController and asks the
 * Watch to check the time. The Watch's static event starts the spin, which reuses _angelForHand,
 * so dragging and storing are shut off until it ends.
 */
#include "game/objects/living_room/DragHandOnWatch.h"

#include <cmath>

#include "game/core/GameController.h"
#include "game/objects/living_room/TimeSetterGUI.h"
#include "game/objects/living_room/Watch.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Random.h"

namespace moffles {

MOFFLES_COMPONENT(DragHandOnWatch);

// Subtracting 90 moves zero from the right to the top: (0, 1) gives 0, (1, 0) gives -90 and (-1,
// 0) gives 90.
float DragHandOnWatch::AngleOfPoint(Vec2 p) { return std::atan2(p.y, p.x) * 180.0f / 3.1415927f - 90.0f; }

void DragHandOnWatch::Awake() {
  _thisWatch = gameObject()->GetComponentInParent<Watch>();
  _thisAudioSource = GetComponent<AudioSource>();
  if (AudioSource* a = _thisAudioSource.Get()) a->SetLoop(true);
}

void DragHandOnWatch::OnEnable() {
  // A spin cut short by closing is dropped here, and the angle is read afresh from the watch,
  // since the spin has changed _angelForHand.
  _shouldHandTurnAround = false;
  if (Watch* w = _thisWatch.Get()) _angelForHand = w->GetAngelForSmallVersionOfHand(_thisHandSize);
  TurnTo(_angelForHand);
}

void DragHandOnWatch::Start() {
  Watch::startRewardAnimationEvent.Add(this, &DragHandOnWatch::StartTurnHandAroundAnimation);
}

void DragHandOnWatch::TurnTo(float angle) { transform().SetLocalEulerAngles({0, 0, angle}); }

void DragHandOnWatch::OnBeginDrag(PointerEventData&) {
  // Counts drags that overlap, as with two fingers on one hand, so that the ticking stops only
  // when the last of them ends.
  ++_drags;
  if (AudioSource* a = _thisAudioSource.Get()) a->Play();
}

void DragHandOnWatch::OnDrag(PointerEventData& data) {
  GameController* gc = GameController::Instance();
  if (!gc || _shouldHandTurnAround) return;
  _draggingPosition = gc->ConvertScreenToWorldCoordinate({data.position, 0});
  _draggingPosition.z = 0;
  // The angle is taken about the point (0, 0) of the converted coordinates, so the face has to be
  // centred there for the hand to point at the finger.
  _angelForHand = AngleOfPoint(_draggingPosition.xy());
  TurnTo(_angelForHand);
  if (Watch* w = _thisWatch.Get()) w->SetAngelForSmallVersionOfHand(_thisHandSize, _angelForHand);
}

void DragHandOnWatch::OnEndDrag(PointerEventData&) {
  if (_drags > 0) --_drags;
  if (AudioSource* a = _thisAudioSource.Get())
    if (_drags == 0) a->Stop();
  // The ticking is stopped before this return, so a drag that ends during the spin does not leave
  // it running. Nothing is stored then, as _angelForHand holds the spin's angle and not a chosen
  // time.
  if (_shouldHandTurnAround) return;
  if (GameController* gc = GameController::Instance()) gc->SetHandOnWatchAngel(_thisHandSize, _angelForHand);
  if (Watch* w = _thisWatch.Get()) w->CheckIfHandsArePlacedCorrect();
}

void DragHandOnWatch::StartTurnHandAroundAnimation() {
  // Drawn by each hand for itself, so the hands may spin in opposite directions.
  _turnClockwise = Random::Range(0, 2) == 0;
  _shouldHandTurnAround = true;
  _startTime = Engine::Current().preciseTime();
}

// The reward spin turns only this big hand: the watch, the small watch and the house keep the time
// that was set, and the hand shows it again at the next opening.
void DragHandOnWatch::Update() {
  if (!_shouldHandTurnAround) return;
  // Half a turn a second, so the 4 seconds below make about two full turns. Scaling by the frame
  // time keeps the speed the same at any frame rate.
  float spun = _angelForHand + (_turnClockwise ? -180.0f : 180.0f) * Time::deltaTime();
  transform().SetLocalEulerAngles({0, 0, spun});
  _angelForHand = spun;
  if (Engine::Current().preciseTime() - _startTime > 4.0) {
    _shouldHandTurnAround = false;
    if (TimeSetterGUI* t = TimeSetterGUI::Instance()) t->GenerateNewTime();
  }
}

}  // namespace moffles
