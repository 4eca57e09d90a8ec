/*
 * Switches a set of candles between unlit and lit. A burning Lighter hovering over them lights
 * them, and a tap puts them out or, if they are unlit, makes them rock. Both changes go through
 * SetFireToCandle, which moves the sprite, the light, the child flames and _isOnFire together.
 * Start calls it once so that all of these begin in the unlit state.
 */
#include "game/objects/kitchen/Candles.h"

#include <cmath>

#include "game/core/GameController.h"
#include "game/interaction/ReceiveHoverEffect.h"
#include "game/objects/kitchen/Lighter.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/GameObject.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"

namespace moffles {

void Candles::Describe(TypeInfo<Candles>& t) {
  t.Field("_candlesSprites", &Candles::_candlesSprites);
  t.Field("_lightCandlesSound", &Candles::_lightCandlesSound);
  t.Field("_blowOutCandlesSound", &Candles::_blowOutCandlesSound);
  t.Field("_tapUnlitCandlesSound", &Candles::_tapUnlitCandlesSound);
}
MOFFLES_COMPONENT(Candles);

void Candles::Awake() {
  _thisSpriteRenderer = GetComponent<SpriteRenderer>();
  _thisCandles = GetComponent<ReceiveHoverEffect>();
  _thisCandleLight = gameObject()->GetComponentInChildren<Light2D>(true);
  _thisBoxCollider2D = GetComponent<BoxCollider2D>();
  _thisAudioSource = GetComponent<AudioSource>();
  _flames.clear();
  // The search also returns this object's own renderer. It is left out, because everything in
  // _flames is hidden when the candles go out, and the candles themselves must stay visible.
  for (SpriteRenderer* r : gameObject()->GetComponentsInChildren<SpriteRenderer>(true))
    if (r->gameObject() != gameObject()) _flames.emplace_back(r);
}

void Candles::Start() {
  SetFireToCandle(false);
  if (ReceiveHoverEffect* h = _thisCandles.Get()) h->hoverObjectEvent.Add(this, &Candles::HoverOverCandles);
  if (GameController* gc = GameController::Instance()) {
    gc->changeObjectCollidersEvent.Add(this, &Candles::EnableCollider);
    // Takes over the current collider state, since the event only tells of changes after this
    // point.
    EnableCollider(gc->ObjectCollidersEnabled());
  }
}

Light2D* Candles::CandleLight() const { return _thisCandleLight.Get(); }

void Candles::EnableCollider(bool enable) {
  if (BoxCollider2D* c = _thisBoxCollider2D.Get()) c->SetEnabled(enable);
}

void Candles::SetFireToCandle(bool setFire) {
  // Sprite 0 is unlit and sprite 1 is lit. With fewer than two sprites the picture stays as it is,
  // while the flag, light and flames still change.
  if (SpriteRenderer* r = _thisSpriteRenderer.Get(); r && _candlesSprites.size() >= 2)
    r->sprite = _candlesSprites[setFire ? 1 : 0];
  _isOnFire = setFire;
  if (Light2D* l = _thisCandleLight.Get()) l->SetEnabled(setFire);
  for (const Ref<SpriteRenderer>& f : _flames)
    if (SpriteRenderer* r = f.Get()) r->SetShown(setFire);
}

void Candles::HoverOverCandles(GameObject* object, bool isOver) {
  // Leaving the candles does nothing, and candles already burning are not lit again, so the
  // lighting sound plays once per lighting.
  if (!isOver || !object || _isOnFire) return;
  Lighter* lighter = object->GetComponent<Lighter>();
  if (!lighter || !lighter->IsFireOn()) return;
  SetFireToCandle(true);
  if (AudioSource* a = _thisAudioSource.Get()) a->PlayOneShot(_lightCandlesSound);
}

void Candles::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  AudioSource* a = _thisAudioSource.Get();
  if (_isOnFire) {
    SetFireToCandle(false);
    if (a) a->PlayOneShot(_blowOutCandlesSound);
    return;
  }
  if (a && _tapUnlitCandlesSound) a->PlayOneShot(_tapUnlitCandlesSound);
  // A new tap restarts the rocking; two routines at once would both set the angle.
  if (_wobble) StopCoroutine(_wobble);
  _wobble = StartCoroutine(Wobble());
}

// A little rock to and fro about the candles' foot, dying away.
Routine Candles::Wobble() {
  float start = Engine::Current().time();
  constexpr float kLength = 0.45f;
  while (true) {
    float t = Engine::Current().time() - start;
    if (t >= kLength) break;
    // The sine swings about every 0.22 seconds, so roughly two swings fit into 0.45, while the
    // last factor shrinks them to nothing. At t = 0.056 the sine is near 1 and the factor near
    // 0.875, giving about 4.4 degrees.
    float angle = 5.0f * std::sin(t * 28.0f) * (1 - t / kLength);
    transform().SetLocalEulerAngles({0, 0, angle});
    co_await NextFrame{};
  }
  // The last frame drawn in the loop can leave a small tilt, so the angle is set to exactly zero.
  transform().SetLocalEulerAngles({0, 0, 0});
  _wobble = 0;
}

}  // namespace moffles
