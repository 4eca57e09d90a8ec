#include "game/rooms/RoomTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<RoomTransition> RoomTransition::_instance;

void RoomTransition::Describe(TypeInfo<RoomTransition>& t) {
  t.Field("_veil", &RoomTransition::_veil);
  t.Field("_coverSeconds", &RoomTransition::_coverSeconds);
  t.Field("_uncoverSeconds", &RoomTransition::_uncoverSeconds);
}
MOFFLES_COMPONENT(RoomTransition);

void RoomTransition::Awake() {
  if (!ClaimSingleInstance(_instance, this)) return;
  Place(0);
}

void RoomTransition::OnDestroy() { ReleaseSingleInstance(_instance, this); }

void RoomTransition::Start() {
  if (_instance.Get() == this) SceneManager::sceneLoaded().Add(this, &RoomTransition::Loaded);
}

bool RoomTransition::Sweep(Vec2 towards, std::function<void()> covered, float holdSeconds) {
  if (_routine != 0) return false;
  _towards = towards;
  _routine = StartCoroutine(Run(std::move(covered), holdSeconds, false));
  return true;
}

bool RoomTransition::Reveal(Vec2 towards) {
  if (_routine != 0) return false;
  _towards = towards;
  _routine = StartCoroutine(Run({}, 0, true));
  return true;
}

namespace {
float Ease(float t) {
  t = std::clamp(t, 0.0f, 1.0f);
  return t * t * (3 - 2 * t);
}
// A door that does not go through after all (a finger pulled a hovering Moffle away as it
// opened) must not leave the view hidden.
constexpr float kLongestWaitForTheRoom = 0.4f;
}  // namespace

Routine RoomTransition::Run(std::function<void()> covered, float holdSeconds, bool startCovered) {
  const int loads = _loads;
  if (!startCovered) {
    if (holdSeconds > 0) co_await WaitForSeconds(holdSeconds);
    for (float t = 0; t < _coverSeconds; t += Time::deltaTime()) {
      Place(Ease(t / _coverSeconds));
      co_await NextFrame{};
    }
  }
  Place(1);
  if (covered) covered();
  // A room change takes effect at the end of the frame that asks for it.
  for (float waited = 0; _loads == loads && waited < kLongestWaitForTheRoom; waited += Time::deltaTime())
    co_await NextFrame{};
  for (float t = 0; t < _uncoverSeconds; t += Time::deltaTime()) {
    Place(1 + Ease(t / _uncoverSeconds));
    co_await NextFrame{};
  }
  Place(0);
  _routine = 0;
}

void RoomTransition::Update() {
  // The screen may change shape under a sweep (a phone turned, a window resized).
  if (_routine != 0) Place(_u);
}

void RoomTransition::Place(float u) {
  _u = u;
  SpriteRenderer* veil = _veil.Get();
  if (!veil) return;
  bool showing = u > 0 && u < 2;
  veil->SetShown(showing);
  _coverage = u <= 1 ? u : 2 - u;
  if (!showing) return;
  const Rect v = Camera::Main().VisibleWorld();
  const Vec2 c = v.Center();
  Transform& t = veil->transform();
  // The veil's picture is 1.5 units by 1, solid over its middle unit: stretched so that the
  // solid part spans the view along the sweep, and well past it across.
  constexpr float kPast = 0.4f;
  if (std::fabs(_towards.x) >= std::fabs(_towards.y) && _towards.x != 0) {
    // It comes in from the side the child goes to and travels on across.
    float travel = -(_towards.x > 0 ? 1.0f : -1.0f);
    float along = 1.25f * v.width * (u - 1) * travel;
    t.SetPosition({c.x + along, c.y, t.position().z});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({v.width, v.height + kPast, 1});
    veil->color.a = 1;
  } else if (_towards.y != 0) {
    float travel = -(_towards.y > 0 ? 1.0f : -1.0f);
    float along = 1.25f * v.height * (u - 1) * travel;
    t.SetPosition({c.x, c.y + along, t.position().z});
    t.SetLocalEulerAngles({0, 0, 90});
    t.SetLocalScale({v.height, v.width + kPast, 1});
    veil->color.a = 1;
  } else {
    // Straight out (the front door): the light grows over the whole view and fades again.
    t.SetPosition({c.x, c.y, t.position().z});
    t.SetLocalEulerAngles({0, 0, 0});
    t.SetLocalScale({v.width * 1.6f, v.height + kPast, 1});
    veil->color.a = _coverage;
  }
}

}  // namespace moffles
