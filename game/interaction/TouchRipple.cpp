/*
 * Answers background taps with a random pitch and a spreading ring from a pool of child sprites.
 * Collider events and scene changes both go through EnableCollider, which makes this object the
 * input's background target or clears it. OnPointerClick then plays the note and hands the next
 * ring to a Spread coroutine.
 */
#include "game/interaction/TouchRipple.h"

#include "game/core/GameController.h"
#include "platform/AudioSource.h"
#include "platform/Input.h"
#include "platform/Engine.h"
#include "platform/Random.h"
#include "platform/Rendering.h"

namespace moffles {

void TouchRipple::Describe(TypeInfo<TouchRipple>& t) {
  t.Field("_sound", &TouchRipple::_sound);
  t.Field("_pitches", &TouchRipple::_pitches);
}
MOFFLES_COMPONENT(TouchRipple);

void TouchRipple::Awake() {
  _audioSource = GetComponent<AudioSource>();
  _rings.clear();
  for (Transform* t : transform().children())
    if (SpriteRenderer* r = t->gameObject()->GetComponent<SpriteRenderer>()) {
      r->SetShown(false);
      _rings.emplace_back(r);
    }
  // One routine id per ring, at the same index; 0 means idle.
  _spreading.assign(_rings.size(), 0);
}

void TouchRipple::Start() {
  if (GameController* gc = GameController::Instance())
    gc->changeObjectCollidersEvent.Add(this, &TouchRipple::EnableCollider);
}

void TouchRipple::EnableCollider(bool enable) {
  _collidersOn = enable;
  Engine::Current().input().SetBackgroundTarget(IsListening() ? gameObject() : nullptr);
}

// Clears the target only while it is still this object, so another's claim survives.
void TouchRipple::OnDestroy() {
  PointerSystem& in = Engine::Current().input();
  if (in.backgroundTarget() == gameObject()) in.SetBackgroundTarget(nullptr);
}

void TouchRipple::Update() {
  const std::string& scene = SceneManager::activeSceneName();
  bool inHouse = scene != "Init" && scene != "Intro" && !scene.empty();
  if (inHouse == _inHouse) return;
  _inHouse = inHouse;
  // Passes the stored flag back in, so only the scene half of IsListening changes.
  EnableCollider(_collidersOn);
}

void TouchRipple::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  if (AudioSource* a = _audioSource.Get(); a && _sound) {
    // A note of the scale, never the same one twice running: taps make a little tune.
    if (!_pitches.empty()) {
      size_t i = static_cast<size_t>(Random::Range(0, static_cast<int>(_pitches.size())));
      // With five pitches, rolling 4 after 4 wraps to 0; a single pitch has to repeat.
      if (_pitches.size() > 1 && i == _lastNote) i = (i + 1) % _pitches.size();
      _lastNote = i;
      a->SetPitch(_pitches[i]);
    }
    a->PlayOneShot(_sound);
  }
  if (_rings.empty()) return;
  size_t i = _next;
  _next = (_next + 1) % _rings.size();
  SpriteRenderer* r = _rings[i].Get();
  if (!r) return;
  // A ring reused mid-spread must lose its old coroutine, or two would set its scale and alpha.
  if (_spreading[i] != 0) StopCoroutine(_spreading[i]);
  Vec2 at = Camera::Main().ScreenToWorld(data.position);
  r->transform().SetPosition({at.x, at.y, r->transform().position().z});
  r->SetShown(true);
  _spreading[i] = StartCoroutine(Spread(i));
}

Routine TouchRipple::Spread(size_t i) {
  constexpr float kSeconds = 0.5f;
  for (float t = 0; t < kSeconds; t += Time::deltaTime()) {
    SpriteRenderer* r = _rings[i].Get();
    if (!r) co_return;
    float u = t / kSeconds;
    // Eases out from 0.5 towards 1.4: halfway through, s is 1.175 and alpha 0.45.
    float s = 0.5f + 0.9f * (1 - (1 - u) * (1 - u));
    r->transform().SetLocalScale({s, s, 1});
    r->color.a = 0.9f * (1 - u);
    co_await NextFrame{};
  }
  if (SpriteRenderer* r = _rings[i].Get()) r->SetShown(false);
  _spreading[i] = 0;
}

}  // namespace moffles
