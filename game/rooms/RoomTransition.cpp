#include "game/rooms/RoomTransition.h"

#include <algorithm>
#include <cmath>

#include "platform/Engine.h"
#include "platform/Rendering.h"
#include "platform/SingleInstance.h"

namespace moffles {

Ref<RoomTransition> RoomTransition::_instance;

void RoomTransition::Describe(TypeInfo<RoomTransition>& t) {
  t.Field("_fill", &RoomTransition::_fill);
  t.Field("_fillBetween", &RoomTransition::_fillBetween);
  t.Field("_edgeAhead", &RoomTransition::_edgeAhead);
  t.Field("_edgeBehind", &RoomTransition::_edgeBehind);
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

bool RoomTransition::IsShowing() const {
  TexturedSurface* fill = _fill.Get();
  return fill && fill->enabled();
}

void RoomTransition::Place(float u) {
  _u = u;
  _coverage = u <= 0 ? 0 : u <= 1 ? u : u < 2 ? 2 - u : 0;
  TexturedSurface* fill = _fill.Get();
  TexturedSurface* ahead = _edgeAhead.Get();
  TexturedSurface* behind = _edgeBehind.Get();
  if (!fill) return;
  const bool showing = u > 0 && u < 2;
  const bool fades = _towards.x == 0 && _towards.y == 0;
  fill->SetEnabled(showing);
  for (TexturedSurface* e : {ahead, behind})
    if (e) e->SetEnabled(showing && !fades);
  TexturedSurface* between = _fillBetween.Get();
  if (between) between->SetEnabled(showing);
  if (!showing) return;
  const Rect v = Camera::Main().VisibleWorld();
  const Vec2 c = v.Center();
  Transform& t = transform();
  constexpr float kPast = 0.4f;  // across the sweep, a little past the view's edges
  constexpr float kTile = 3.0f;  // world units of one tile of the light
  constexpr float kOverlap = 0.05f;  // the soft edges reach a little into the solid middle
  auto copyFill = [&] {
    if (!between) return;
    between->transform().SetLocalPosition(fill->transform().localPosition());
    between->size = fill->size;
    between->tiling = fill->tiling;
    between->offset = {0.5f, 0.5f};
    between->color.a = fill->color.a;
  };
  if (fades) {
    // Straight out (the front door): the light grows over the whole view and fades again.
    t.SetPosition({c.x, c.y, t.position().z});
    t.SetLocalEulerAngles({0, 0, 0});
    fill->transform().SetLocalPosition({0, 0, 0});
    fill->size = {v.width + kPast, v.height + kPast};
    fill->tiling = {fill->size.x / kTile, fill->size.y / kTile};
    fill->color.a = _coverage;
    copyFill();
    return;
  }
  // Along the sweep the solid middle spans the view, with a soft edge a quarter as wide on each
  // side; it comes in from the side the child goes to and travels on across and out.
  const bool across = std::fabs(_towards.x) >= std::fabs(_towards.y);
  const float length = across ? v.width : v.height, breadth = (across ? v.height : v.width) + kPast;
  const float edge = 0.25f * length;
  const float travel = -((across ? _towards.x : _towards.y) > 0 ? 1.0f : -1.0f);
  const float along = (length / 2 + edge) * 2 * (u - 1) * travel;
  t.SetPosition(across ? Vec3{c.x + along, c.y, t.position().z} : Vec3{c.x, c.y + along, t.position().z});
  // The light's own x runs along the sweep.
  t.SetLocalEulerAngles({0, 0, across ? 0.0f : 90.0f});
  fill->transform().SetLocalPosition({0, 0, 0});
  fill->size = {length, breadth};
  fill->tiling = {length / kTile, breadth / kTile};
  fill->color.a = 1;
  copyFill();
  // The edge picture is full on its left: the one ahead as it is, the one behind turned about.
  if (ahead) {
    ahead->transform().SetLocalPosition({length / 2 + edge / 2 - kOverlap, 0, 0});
    ahead->transform().SetLocalEulerAngles({0, 0, 0});
    ahead->size = {edge, breadth};
    ahead->tiling = {1, breadth / kTile};
  }
  if (behind) {
    behind->transform().SetLocalPosition({-(length / 2 + edge / 2 - kOverlap), 0, 0});
    behind->transform().SetLocalEulerAngles({0, 0, 180});
    behind->size = {edge, breadth};
    behind->tiling = {1, breadth / kTile};
  }
}

}  // namespace moffles
