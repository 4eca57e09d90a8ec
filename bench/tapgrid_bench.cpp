// Does every touch answer? A grid of taps over each room of the real house, on three screen
// shapes (16:9, 4:3 and a long phone), and for each point whether the tap is answered with a
// sound or a visible change. Points on the interface (the Moffle panel, the change button) are
// left out: the question is about the room. Printed as `tapgrid/ROOM/SHAPE.answered SHARE share`
// (and the number of points), one figure a line, like the other benchmarks.
//
// A tap's answer is told from what would have happened without it: before each tap the room is
// watched for a moment, and whatever moves or sounds by itself then (a Moffle breathing, the
// clock's pendulum) is not counted; a change of animation state, picture, visibility or place
// after the tap, or a sound started by something that was quiet, is. A tap that leads out of the
// room (a door, the stairs) answers too; the room is then loaded again.
#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "game/core/GameController.h"
#include "game/rooms/RoomTransition.h"
#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/Input.h"
#include "platform/Engine.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/Synth.h"
#include "platform/headless/Headless.h"

using namespace moffles;

namespace {

const std::string kContent = MOFFLES_SOURCE_DIR "/content";
constexpr float kSpacing = 0.9f;  // world units between grid points (a child's fingertip is ~0.5)

struct Look {
  Vec2 position{};
  float angle = 0;
  Vec2 scale{};
  const void* sprite = nullptr;
  bool shown = false;
  bool active = false;
  Color color{};
  std::string state;
  float light = 0;
};

enum Prop : unsigned { kPosition = 1, kAngle = 2, kScale = 4, kSprite = 8, kShown = 16, kActive = 32,
                       kColor = 64, kState = 128, kLight = 256 };

Look LookOf(GameObject* go) {
  Look l;
  Transform& t = go->transform();
  l.position = t.position().xy();
  l.angle = t.eulerAngles().z;
  l.scale = t.lossyScale().xy();
  l.active = go->activeInHierarchy();
  if (SpriteRenderer* r = go->GetComponent<SpriteRenderer>()) {
    l.sprite = r->sprite;
    l.shown = r->shown();
    l.color = r->color;
  }
  if (Animator* a = go->GetComponent<Animator>()) {
    // Its state, and whether it runs (a paused clock stands still in the same state).
    l.state = a->currentStateName();
    if (a->speed == 0 || !a->isActiveAndEnabled()) l.state += " (still)";
  }
  if (Light2D* li = go->GetComponent<Light2D>()) l.light = li->enabled() ? li->intensity : -1;
  return l;
}

unsigned Differences(const Look& a, const Look& b) {
  auto near = [](float x, float y, float e) { return std::fabs(x - y) <= e; };
  unsigned d = 0;
  if (!near(a.position.x, b.position.x, 0.02f) || !near(a.position.y, b.position.y, 0.02f)) d |= kPosition;
  if (!near(a.angle, b.angle, 1.0f)) d |= kAngle;
  if (!near(a.scale.x, b.scale.x, 0.02f) || !near(a.scale.y, b.scale.y, 0.02f)) d |= kScale;
  if (a.sprite != b.sprite) d |= kSprite;
  if (a.shown != b.shown) d |= kShown;
  if (a.active != b.active) d |= kActive;
  if (!near(a.color.r, b.color.r, 0.02f) || !near(a.color.g, b.color.g, 0.02f) || !near(a.color.b, b.color.b, 0.02f) ||
      !near(a.color.a, b.color.a, 0.02f))
    d |= kColor;
  if (a.state != b.state) d |= kState;
  if (!near(a.light, b.light, 0.01f)) d |= kLight;
  return d;
}

struct Watch {
  std::vector<Ref<GameObject>> objects;
  std::vector<Look> looks;
  std::vector<unsigned> animated;  // properties an animator moves all the time
};

// Below an animator, places, turns, sizes, pictures and blinks change with every pose; what a tap
// changes there is the animation's state (or whether it runs), which is watched.
bool UnderAnimator(GameObject* go) {
  for (Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject()->GetComponent<Animator>()) return true;
  return false;
}

Watch Take(Engine& engine) {
  Watch w;
  for (GameObject* go : engine.AllObjects()) {
    if (!go || go->GetComponent<RectTransform>()) continue;  // the interface is not the room
    w.objects.emplace_back(go);
    w.looks.push_back(LookOf(go));
    w.animated.push_back(UnderAnimator(go) ? ~static_cast<unsigned>(kState) : 0u);
  }
  return w;
}

// The answer of the bare room (a wall, the floor): its ring and note.
const char* const kBareRoom = "GameController/TouchAnswer";
bool BareRoom(GameObject* go) {
  for (Transform* t = &go->transform(); t; t = t->parent())
    if (t->gameObject()->name() == "TouchAnswer") return true;
  return false;
}

struct Shape {
  const char* name;
  int w, h;
};

class Grid {
 public:
  Grid(Shape s) : _shape(s), _headless(_engine, s.w, s.h, 1) {
    InstallRecipeLoader();
    _engine.SetContentRoot(kContent);
    _engine.LoadScene("Init");
    _headless.Frames(2);
    _headless.Wait(1);
    GameController::Instance()->ChangeRoom(RoomName::EntranceHall);
    _headless.Wait(1.5f);
  }

  void Room(RoomName room) {
    Enter(room);
    Rect v = Camera::Main().VisibleWorld();
    // The points, chosen once as the room is entered: the interface as it stands then is left
    // out (a button busy with its own animation later must not let a point in).
    std::vector<Vec2> grid;
    for (float y = v.y + kSpacing / 2; y < v.y + v.height; y += kSpacing)
      for (float x = v.x + kSpacing / 2; x < v.x + v.width; x += kSpacing) {
        GameObject* hit = _engine.input().HitTest(_headless.ToScreen({x, y}));
        if (!hit || !hit->GetComponent<RectTransform>()) grid.push_back({x, y});
      }
    int points = 0, answered = 0, byThings = 0;
    for (Vec2 p : grid) {
      ++points;
      bool byThing = false;
      if (Answers(room, p, byThing)) ++answered;
      if (byThing) ++byThings;
    }
    std::printf("tapgrid/%s/%s.answered %.3f share\n", EnumToString(room).c_str(), _shape.name,
                points ? static_cast<double>(answered) / points : 0.0);
    std::printf("tapgrid/%s/%s.answered_by_things %.3f share\n", EnumToString(room).c_str(), _shape.name,
                points ? static_cast<double>(byThings) / points : 0.0);
    std::printf("tapgrid/%s/%s.points %d count\n", EnumToString(room).c_str(), _shape.name, points);
    std::fflush(stdout);
  }

 private:
  void Enter(RoomName room) {
    GameController::Instance()->ChangeRoom(room);
    _headless.Wait(1.5f);
    _engine.audio().TakeStartedSounds();
  }

  // Whether a tap at p answers; `byThing` whether something of the room answered it (and not
  // only the bare room's ring and note).
  bool Answers(RoomName room, Vec2 p, bool& byThing) {
    std::string scene = _engine.sceneName();
    if (std::getenv("TAPGRID_DEBUG"))
      std::fprintf(stderr, "%s (%.1f, %.1f) colliders %d background %d\n", scene.c_str(), p.x, p.y,
                   GameController::Instance()->ObjectCollidersEnabled(),
                   _engine.input().backgroundTarget() != nullptr);
    // A moment without a tap: what moves or sounds by itself.
    Watch before = Take(_engine);
    _engine.audio().TakeStartedSounds();
    _headless.Wait(0.3f);
    std::map<std::string, bool> noisy;
    for (auto& s : _engine.audio().TakeStartedSounds()) noisy[s.source] = true;
    std::vector<unsigned> ambient(before.objects.size(), 0);
    std::vector<Look> rest(before.objects.size());
    for (size_t i = 0; i < before.objects.size(); ++i)
      if (GameObject* go = before.objects[i].Get()) {
        rest[i] = LookOf(go);
        ambient[i] = Differences(before.looks[i], rest[i]) | before.animated[i];
      }
    _headless.Tap(p);
    _headless.Wait(0.5f);
    // A way out that is already under way (the front door stays open on the garden a moment, the
    // view sweeps towards a door) ends in the next room: wait for it.
    for (int i = 0; i < 120; ++i) {
      GameController* gc = GameController::Instance();
      RoomTransition* passage = RoomTransition::Instance();
      if (!(gc && gc->IsRoomChangePending()) && !(passage && passage->IsPlaying())) break;
      _headless.Frames(1);
    }
    bool answered = _engine.sceneName() != scene;
    byThing = answered;
    for (auto& s : _engine.audio().TakeStartedSounds())
      if (!noisy.count(s.source)) {
        answered = true;
        if (s.source.rfind(kBareRoom, 0) != 0) byThing = true;
        if (std::getenv("TAPGRID_DEBUG")) std::fprintf(stderr, "(%.1f, %.1f): %s sounds %s\n", p.x, p.y, s.source.c_str(), s.clip.c_str());
      }
    for (size_t i = 0; i < before.objects.size() && !byThing; ++i) {
      GameObject* go = before.objects[i].Get();
      if (!go) {
        answered = byThing = true;  // taken away
        continue;
      }
      if (unsigned d = Differences(rest[i], LookOf(go)) & ~ambient[i]) {
        answered = true;
        if (!BareRoom(go)) byThing = true;
        if (std::getenv("TAPGRID_DEBUG"))
          std::fprintf(stderr, "(%.1f, %.1f): %s changed %x\n", p.x, p.y, go->name().c_str(), d);
      }
    }
    // A tap that opened a close-up (a picture, say) has it closed again, as a child would.
    if (GameController* gc = GameController::Instance(); gc && !gc->ObjectCollidersEnabled()) {
      gc->HideActivity();
      _headless.Wait(1.0f);
    }
    if (_engine.sceneName() != EnumToString(room)) {
      Enter(room);
    } else if (answered) {
      _headless.Wait(1.6f);  // let the answer play out before the next point is watched
      _engine.audio().TakeStartedSounds();
    }
    return answered;
  }

  Shape _shape;
  Engine _engine;
  Headless _headless;
};

}  // namespace

int main() {
  const Shape shapes[] = {{"16x9", 1920, 1080}, {"4x3", 2048, 1536}, {"long_phone", 2400, 1080}};
  const RoomName rooms[] = {RoomName::EntranceHall, RoomName::Kitchen, RoomName::LivingRoom,
                            RoomName::Bathroom, RoomName::Upstairs, RoomName::Bedroom};
  for (Shape s : shapes) {
    Grid g(s);
    for (RoomName r : rooms) g.Room(r);
  }
  return 0;
}
