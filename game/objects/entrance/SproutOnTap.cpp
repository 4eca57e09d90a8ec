/*
 * Makes hidden child sprites pop up one after another where the player taps. Awake collects and
 * hides them, each tap places the next one and starts Grow for it, and Grow scales, sways and
 * finally hides it. _flowers and _growing run in parallel: the same index names a sprite and the
 * routine that moves it.
 */
#include "game/objects/entrance/SproutOnTap.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

void SproutOnTap::Describe(TypeInfo<SproutOnTap>& t) {
  t.Field("_sound", &SproutOnTap::_sound);
  t.Field("_seconds", &SproutOnTap::_seconds);
}
MOFFLES_COMPONENT(SproutOnTap);

void SproutOnTap::Awake() {
  _audioSource = GetComponent<AudioSource>();
  _flowers.clear();
  for (Transform* t : transform().children())
    if (SpriteRenderer* r = t->gameObject()->GetComponent<SpriteRenderer>()) {
      r->SetShown(false);
      _flowers.emplace_back(r);
    }
  _growing.assign(_flowers.size(), 0);
}

int SproutOnTap::FlowersShown() const {
  int n = 0;
  for (const auto& f : _flowers)
    if (SpriteRenderer* r = f.Get(); r && r->shown()) ++n;
  return n;
}

void SproutOnTap::OnPointerClick(PointerEventData& data) {
  if (data.dragging || _flowers.empty()) return;
  // Flowers are taken in a ring: with three of them the taps use 0, 1, 2, 0. _next moves on even
  // if this sprite turns out to be gone, so one lost child does not block the later taps.
  size_t i = _next;
  _next = (_next + 1) % _flowers.size();
  SpriteRenderer* r = _flowers[i].Get();
  if (!r) return;
  // With quick taps the ring comes round to a flower that is still up. Its old routine must end,
  // or two would set the same scale and the older one would hide the flower early.
  if (_growing[i] != 0) StopCoroutine(_growing[i]);
  Vec2 at = Camera::Main().ScreenToWorld(data.position);
  Vec3 p = r->transform().position();
  // The flower is rooted slightly below the tapped point and keeps its own z, so its depth in the
  // scene does not change.
  r->transform().SetPosition({at.x, at.y - 0.15f, p.z});
  r->transform().SetLocalScale({0, 0, 1});
  r->SetShown(true);
  if (AudioSource* a = _audioSource.Get(); a && _sound) a->PlayOneShot(_sound);
  _growing[i] = StartCoroutine(Grow(i));
}

Routine SproutOnTap::Grow(size_t i) {
  constexpr float kUp = 0.35f, kDown = 0.3f;
  float side = (i % 2 == 0) ? 1.0f : -1.0f;
  for (float t = 0; t < _seconds + kDown; t += Time::deltaTime()) {
    SpriteRenderer* r = _flowers[i].Get();
    if (!r) co_return;
    float s;
    if (t < kUp) {
      float u = t / kUp;  // out of the grass with a little overshoot
      // The scale climbs to 1.2 at 70 percent of the rise, then settles to 1. At t = 0.1225, u is
      // 0.35 and s is 0.6; at t = 0.35 the next branch takes over at exactly 1.
      s = u < 0.7f ? 1.2f * (u / 0.7f) : 1.2f - 0.2f * ((u - 0.7f) / 0.3f);
    } else if (t < _seconds) {
      s = 1;
    } else {
      float u = (t - _seconds) / kDown;
      s = 1 - u;
    }
    r->transform().SetLocalScale({s, s, 1});
    // A swing of 7 degrees either way every 1.6 seconds; odd flowers start to the other side, so
    // neighbours do not sway alike.
    r->transform().SetLocalEulerAngles({0, 0, side * 7 * std::sin(6.2831853f * t / 1.6f)});
    co_await NextFrame{};
  }
  if (SpriteRenderer* r = _flowers[i].Get()) r->SetShown(false);
  _growing[i] = 0;
}

}  // namespace moffles
