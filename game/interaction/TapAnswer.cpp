#include "game/interaction/TapAnswer.h"

#include <cmath>

#include "platform/AudioSource.h"
#include "platform/Engine.h"

namespace moffles {

void TapAnswer::Describe(TypeInfo<TapAnswer>& t) {
  RegisterEnum<Motion>({{"Bounce", Motion::Bounce},
                        {"Waddle", Motion::Waddle},
                        {"Clink", Motion::Clink},
                        {"Rock", Motion::Rock},
                        {"Roll", Motion::Roll},
                        {"Squish", Motion::Squish}});
  t.Field("_motion", &TapAnswer::_motion);
  t.Field("_sound", &TapAnswer::_sound);
  t.Field("_strength", &TapAnswer::_strength);
}
MOFFLES_COMPONENT(TapAnswer);

void TapAnswer::Awake() { _audioSource = GetComponent<AudioSource>(); }

void TapAnswer::OnDisable() { Stop(); }

void TapAnswer::OnPointerClick(PointerEventData& data) {
  if (data.dragging) return;
  // A tap while it still moves starts it over from where it rests.
  Stop();
  if (AudioSource* a = _audioSource.Get(); a && _sound) a->PlayOneShot(_sound);
  _basePosition = transform().localPosition();
  _baseScale = transform().localScale();
  _baseAngles = transform().localEulerAngles();
  _routine = StartCoroutine(Play());
}

void TapAnswer::OnBeginDrag(PointerEventData&) { Stop(); }

void TapAnswer::Stop() {
  if (_routine == 0) return;
  StopCoroutine(_routine);
  _routine = 0;
  transform().SetLocalPosition(_basePosition);
  transform().SetLocalScale(_baseScale);
  transform().SetLocalEulerAngles(_baseAngles);
}

namespace {

constexpr float kTau = 6.2831853f;

struct Pose {
  float dx = 0, dy = 0;  // world units
  float angle = 0;       // degrees
  float sx = 1, sy = 1;
};

float Length(TapAnswer::Motion m) {
  switch (m) {
    case TapAnswer::Motion::Bounce: return 0.9f;
    case TapAnswer::Motion::Waddle: return 1.0f;
    case TapAnswer::Motion::Clink: return 0.5f;
    case TapAnswer::Motion::Rock: return 1.1f;
    case TapAnswer::Motion::Roll: return 0.9f;
    case TapAnswer::Motion::Squish: return 0.45f;
  }
  return 0.5f;
}

// A hop of height h over [a, b] of the time, 0 outside.
float Hop(float t, float a, float b, float h) {
  if (t <= a || t >= b) return 0;
  float u = (t - a) / (b - a);
  return h * 4 * u * (1 - u);
}

// A squash on landing at time c, over w seconds: 1 → flat → 1.
float Squash(float t, float c, float w, float depth) {
  float u = (t - c) / w;
  if (u < 0 || u > 1) return 0;
  return depth * std::sin(3.14159265f * u);
}

Pose At(TapAnswer::Motion m, float t, float k) {
  Pose p;
  switch (m) {
    case TapAnswer::Motion::Bounce: {
      // Up, down with a squash, a smaller hop, a last little squash.
      p.dy = Hop(t, 0.04f, 0.42f, 0.55f * k) + Hop(t, 0.5f, 0.74f, 0.18f * k);
      float s = Squash(t, 0.0f, 0.08f, 0.14f) + Squash(t, 0.42f, 0.1f, 0.2f) + Squash(t, 0.74f, 0.12f, 0.1f);
      p.sx = 1 + s;
      p.sy = 1 - s;
      p.angle = -25 * k * std::sin(3.14159265f * std::min(1.0f, t / 0.9f));  // a little roll and back
      break;
    }
    case TapAnswer::Motion::Waddle: {
      // Rocks from foot to foot, stepping forward and back with little hops.
      float u = t / 1.0f;
      p.angle = 11 * k * std::sin(kTau * 2 * u) * (1 - 0.3f * u);
      p.dx = 0.18f * k * std::sin(3.14159265f * u);
      p.dy = 0.05f * k * std::fabs(std::sin(kTau * 2 * u));
      break;
    }
    case TapAnswer::Motion::Clink: {
      // A quick wobble on its base, dying away, and a tiny jump at the clink.
      float u = t / 0.5f;
      p.angle = 9 * k * std::sin(kTau * 3 * u) * (1 - u);
      p.dy = Hop(t, 0.0f, 0.12f, 0.05f * k);
      break;
    }
    case TapAnswer::Motion::Rock: {
      float u = t / 1.1f;
      p.angle = 14 * k * std::sin(kTau * 2 * u) * (1 - u);
      p.dy = 0.04f * k * std::sin(kTau * 2 * u + 1.57f) * (1 - u);
      break;
    }
    case TapAnswer::Motion::Roll: {
      // Forward with a bump, back again.
      float u = t / 0.9f;
      p.dx = 0.45f * k * std::sin(3.14159265f * u);
      p.dy = Hop(t, 0.1f, 0.25f, 0.05f * k) + Hop(t, 0.55f, 0.7f, 0.04f * k);
      p.angle = -4 * k * std::sin(kTau * u);
      break;
    }
    case TapAnswer::Motion::Squish: {
      float s = Squash(t, 0.0f, 0.2f, 0.22f * k) - Squash(t, 0.2f, 0.25f, 0.1f * k);
      p.sx = 1 + s;
      p.sy = 1 - s;
      break;
    }
  }
  return p;
}

}  // namespace

Routine TapAnswer::Play() {
  const float length = Length(_motion);
  // Offsets are in the world's units, whatever holds the thing (a room, a Moffle's hands).
  Vec3 parentScale{1, 1, 1};
  if (Transform* parent = transform().parent()) parentScale = parent->lossyScale();
  float px = std::fabs(parentScale.x) > 1e-4f ? parentScale.x : 1.0f;
  float py = std::fabs(parentScale.y) > 1e-4f ? parentScale.y : 1.0f;
  // Steps and rolls go towards the middle of the room, and never out of a finger's reach.
  constexpr float kReach = 7.5f;
  const float x0 = transform().position().x;
  const float toward = x0 > 0 ? -1.0f : 1.0f;
  for (float t = 0; t < length; t += Time::deltaTime()) {
    Pose p = At(_motion, t, _strength);
    p.dx = Clamp(x0 + toward * p.dx, std::min(x0, -kReach), std::max(x0, kReach)) - x0;
    transform().SetLocalPosition({_basePosition.x + p.dx / px, _basePosition.y + p.dy / py, _basePosition.z});
    transform().SetLocalScale({_baseScale.x * p.sx, _baseScale.y * p.sy, _baseScale.z});
    transform().SetLocalEulerAngles({_baseAngles.x, _baseAngles.y, _baseAngles.z + p.angle});
    co_await NextFrame{};
  }
  transform().SetLocalPosition(_basePosition);
  transform().SetLocalScale(_baseScale);
  transform().SetLocalEulerAngles(_baseAngles);
  _routine = 0;
}

}  // namespace moffles
