/*
 * Moves a fish between two bounds and turns it round at each, and lets a tap on the bowl ask for a
 * turn as well. Update swims until the end ahead is reached; RotateFish then stops the swimming
 * and starts a coroutine that changes the sprites and reverses the direction. _canSwim and
 * _isRotating keep the swimming and the turn apart.
 */
#include "game/objects/living_room/Fish.h"

#include "game/core/GameController.h"
#include "platform/Animator.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Fish::Describe(TypeInfo<Fish>& t) {
  t.Field("_swimmingSpeed", &Fish::_swimmingSpeed);
  t.Field("_boundsCoordinate", &Fish::_boundsCoordinate);
  t.Field("_turningAnimationSpeed", &Fish::_turningAnimationSpeed);
  t.Field("_normalFish", &Fish::_normalFish);
  t.Field("_turningHalfFish", &Fish::_turningHalfFish);
  t.Field("_turningFish", &Fish::_turningFish);
}
MOFFLES_COMPONENT(Fish);

void Fish::Awake() {
  // Derived from the scene's value, so the two ends lie evenly about the local origin. The fish
  // starts facing normally, and the speed has to be positive to take it to the positive end.
  _negativeBoundsCoordinate = -_boundsCoordinate;
  _normalVector = {1, 1, 1};
  _mirrorVector = {-1, 1, 1};
  _turningNormal = true;
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
}

// A turn cut short by leaving the room is abandoned: the fish swims on the way it had reached.
void Fish::OnEnable() {
  // Without this reset an abandoned turn would leave the fish still for good: Update waits for
  // _canSwim and RotateFish refuses while _isRotating is set.
  _canSwim = true;
  _isRotating = false;
  if (SpriteRenderer* r = _thisSpriteRenderer.Get()) r->sprite = _normalFish;
}

void Fish::Update() {
  if (!_canSwim) return;
  transform().Translate({_swimmingSpeed * Time::deltaTime(), 0, 0});
  float x = transform().localPosition().x;
  // Only the end ahead is tested. After turning at 0.3 the fish is still at that bound, but now
  // looks for -0.3, so it does not turn again at once.
  if (_turningNormal ? x >= _boundsCoordinate : x <= _negativeBoundsCoordinate) RotateFish();
}

void Fish::RotateFish() {
  // Both Update and the bowl call this. A second coroutine during a turn would reverse the
  // direction twice.
  if (_isRotating) return;
  _isRotating = true;
  _canSwim = false;
  StartCoroutine(ShowRotatingFishSprite());
}

// Four equal waits make up the turn, 0.4 seconds in all at the default 0.1.
Routine Fish::ShowRotatingFishSprite() {
  float t = _turningAnimationSpeed;
  SpriteRenderer* r = _thisSpriteRenderer.Get();
  if (r) r->sprite = _turningHalfFish;
  co_await WaitForSeconds(t);
  if (r) r->sprite = _turningFish;
  co_await WaitForSeconds(t);
  // The flag, the mirroring and the speed change together with no wait between them, so a turn cut
  // short before or after this point still leaves them in agreement. It happens while the middle
  // sprite is shown.
  _turningNormal = !_turningNormal;
  transform().SetLocalScale(_turningNormal ? _normalVector : _mirrorVector);
  _swimmingSpeed = -_swimmingSpeed;
  co_await WaitForSeconds(t);
  if (r) r->sprite = _turningHalfFish;
  co_await WaitForSeconds(t);
  if (r) r->sprite = _normalFish;
  _isRotating = false;
  _canSwim = true;
}

MOFFLES_COMPONENT(FishBowl);

void FishBowl::Awake() {
  _fish = gameObject()->GetComponentInChildren<Fish>(true);
  _audioSource = GetComponent<AudioSource>();
  _collider = GetComponent<BoxCollider2D>();
  _bubbles = gameObject()->GetComponentInChildren<Animator>(true);
}

void FishBowl::Start() {
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &FishBowl::EnableCollider);
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

void FishBowl::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _collider.Get()) c->SetEnabled(enable);
}

void FishBowl::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  if (AudioSource* a = _audioSource.Get()) a->PlayOneShot(_bubbleSound);
  if (Animator* b = _bubbles.Get()) b->SetTrigger("Blow");
  // During a turn this does nothing, though the sound and the bubble still come with each tap.
  if (Fish* f = _fish.Get()) f->RotateFish();
}

}  // namespace moffles
