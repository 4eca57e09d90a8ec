#include "app/Monkey.h"

#include <cmath>
#include <cstdlib>
#include <cstdio>
#include <map>
#include <memory>
#include <sstream>

#include "game/characters/Bed.h"
#include "game/characters/Chair.h"
#include "game/characters/Moffle.h"
#include "game/characters/MoffleClothes.h"
#include "game/characters/Washbasin.h"
#include "game/objects/kitchen/Candles.h"
#include "game/objects/kitchen/Food.h"
#include "game/objects/bathroom/BathroomToy.h"
#include "game/objects/bathroom/Shower.h"
#include "game/objects/bathroom/Toothbrush.h"
#include "game/objects/bathroom/ToothbrushHolder.h"
#include "game/objects/bathroom/TowelRack.h"
#include "game/objects/kitchen/KitchenTable.h"
#include "game/objects/kitchen/LampHangLight.h"
#include "game/objects/kitchen/Lighter.h"
#include "game/objects/kitchen/Stove.h"
#include "game/interaction/DragableObject.h"
#include "platform/AudioSource.h"
#include "game/objects/kitchen/Cup.h"
#include "game/objects/kitchen/Dishwash.h"
#include "game/objects/kitchen/Drink.h"
#include "game/objects/kitchen/DrinkGUIController.h"
#include "game/objects/kitchen/KitchenTable.h"
#include "game/objects/kitchen/Pitcher.h"
#include "game/objects/kitchen/PourLiquid.h"
#include "game/objects/kitchen/SelecetDrinkPart.h"
#include "game/objects/kitchen/Water.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "game/core/GameController.h"
#include "game/interaction/ClickedOnDoorObject.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/MovableObject.h"
#include "game/interaction/ObjectWithDoor.h"
#include "game/interaction/PlaceMovableObjectsInside.h"
#include "game/interaction/PlaceObjectsInBasket.h"
#include "game/interaction/ObjectWithActivity.h"
#include "game/interaction/ClickedOnObjectPart.h"
#include "game/interaction/PressedDownOnObject.h"
#include "game/interaction/TapAnswer.h"
#include "game/rooms/ChangeColorObject.h"
#include "game/rooms/CircleWindow.h"
#include "game/rooms/Door.h"
#include "game/rooms/DragToChangeCurtain.h"
#include "game/objects/living_room/DialButton.h"
#include "game/objects/living_room/DialNumber.h"
#include "game/objects/living_room/DragHandOnWatch.h"
#include "game/objects/living_room/Fish.h"
#include "game/objects/living_room/Phone.h"
#include "game/objects/living_room/ResetButton.h"
#include "game/objects/living_room/RockingHorse.h"
#include "game/objects/living_room/SnowGloble.h"
#include "game/objects/living_room/VinylHolder.h"
#include "game/objects/living_room/VinylRecord.h"
#include "game/objects/living_room/VinylTurntable.h"
#include "game/objects/living_room/Watch.h"
#include "game/rooms/Lamp.h"
#include "game/rooms/Room.h"
#include "game/interaction/TapAnswer.h"
#include "game/rooms/RoomTransition.h"
#include "game/rooms/SideScenery.h"
#include "game/rooms/SquareWindow.h"
#include "game/ui/DragMoffleIcon.h"
#include "game/ui/MofflePanelController.h"
#include "platform/Animator.h"
#include "platform/Button.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/RectTransform.h"
#include "platform/Rendering.h"
#include "platform/headless/Headless.h"

namespace moffles {

namespace {

// True when some of the thing can be seen (and so touched): the union of its colliders, or its
// position when it has none, meets the visible world.
bool InView(GameObject* go) {
  Rect v = Camera::Main().VisibleWorld();
  bool any = false;
  Rect u{};
  for (Collider2D* c : go->GetComponentsInChildren<Collider2D>(true)) {
    Rect r = c->WorldAABB();
    if (!any) {
      u = r;
      any = true;
      continue;
    }
    float x0 = std::min(u.x, r.x), y0 = std::min(u.y, r.y);
    float x1 = std::max(u.x + u.width, r.x + r.width), y1 = std::max(u.y + u.height, r.y + r.height);
    u = {x0, y0, x1 - x0, y1 - y0};
  }
  if (!any) return v.Contains(go->transform().position().xy());
  return u.x <= v.x + v.width && u.x + u.width >= v.x && u.y <= v.y + v.height && u.y + u.height >= v.y;
}

// The monkey's own chance, apart from the game's, so a seed replays the same hands.
class Dice {
 public:
  explicit Dice(uint64_t seed) : _gen(seed * 2654435761u + 1) {}
  int Int(int lo, int hi) { return _gen.Range(lo, hi); }
  float Float(float lo, float hi) { return _gen.Range(lo, hi); }
  bool Chance(float p) { return Float(0, 1) < p; }

 private:
  RandomGenerator _gen;
};

struct Finger {
  Vec2 from, to;
};

class Monkey {
 public:
  Monkey(Engine& engine, Headless& headless, uint64_t seed) : _engine(engine), _h(headless), _dice(seed) {}

  MonkeyResult Run(long gestures) {
    MonkeyResult r;
    // Every room change is checked as its scene lands, not only after the gesture: a gesture may
    // pass through more than one room.
    auto rooms = _rooms;
    _engine.sceneLoaded.Add(static_cast<Object*>(nullptr), [rooms](const std::string& scene) {
      if (rooms->done) return;
      GameController* gc = GameController::Instance();
      if (!gc || scene == "Intro" || scene == "Init") return;
      if (EnumToString(gc->CurrentRoomName()) != scene)
        rooms->broken += "the scene " + scene + " loaded while the house says the room is " +
                         EnumToString(gc->CurrentRoomName()) + "; ";
      // The last room is the room whose scene was in place before this one (the intro aside).
      RoomName expected = rooms->previous == RoomName::None ? RoomName::EntranceHall : rooms->previous;
      if (gc->LastRoomName() != expected)
        rooms->broken += "on entering " + scene + " the last room is " + EnumToString(gc->LastRoomName()) +
                         ", but the room before was " + EnumToString(expected) + "; ";
      rooms->previous = gc->CurrentRoomName();
    });
    struct Done {
      std::shared_ptr<RoomLog> r;
      ~Done() { r->done = true; }
    } done{rooms};
    auto broke = [&](long i, std::string what) {
      r.ok = false;
      r.gesture = i;
      r.what = std::move(what);
      r.gestureText = _text;
      return r;
    };
    for (long i = 1; i <= gestures; ++i) {
      _text.clear();
      if (std::string screen = ChangeScreenNowAndThen(); !screen.empty()) return broke(i, screen);
      Gesture();
      // MOFFLES_MONKEY_TRACE=K prints every gesture from the K-th on, with where the Moffles are.
      if (const char* trace = std::getenv("MOFFLES_MONKEY_TRACE"); trace && i >= std::atol(trace)) Trace(i);
      // One frame for what follows another thing's move in the same frame (a thing lifted clear of
      // the panel sees the panel's new place a frame after it moved).
      _h.Frames(1);
      std::string broken = CheckInvariants();
      if (broken.empty()) broken = CheckFurniture();
      if (!broken.empty()) return broke(i, broken);
    }
    return r;
  }

 private:
  void Trace(long i) {
    GameController* g = GameController::Instance();
    std::fprintf(stderr, "%ld %s | scene %s, room %s |", i, _text.c_str(), _engine.sceneName().c_str(),
                 EnumToString(g->CurrentRoomName()).c_str());
    for (int k = 0; k < kMoffleCount; ++k) {
      auto name = static_cast<MoffleName>(k);
      Moffle* m = MofflePanelController::Instance()->GetMoffle(name);
      std::fprintf(stderr, " %s in %s%s", EnumToString(name).c_str(), EnumToString(g->GetPlacementOfMoffle(name)).c_str(),
                   m && m->IsShown() ? " (shown)" : "");
      // Where it stands, and whether it falls (f) or is placed on something (p).
      if (m) {
        Vec3 p = m->transform().position();
        std::fprintf(stderr, " at (%.2f, %.2f)%s%s", p.x, p.y, m->IsFalling() ? " f" : "",
                     m->IsCurrentlyPlacedOnObject() ? " p" : "");
      }
    }
    std::fprintf(stderr, "\n");
  }

  Vec2 RandomPoint() {
    Rect v = Camera::Main().VisibleWorld();
    // Now and then a finger lands just outside the window.
    float m = _dice.Chance(0.05f) ? 0.5f : 0.0f;
    return {_dice.Float(v.x - m, v.x + v.width + m), _dice.Float(v.y - m, v.y + v.height + m)};
  }

  // A point on something worth touching: a Moffle, an object, a door, a panel spot, a button (the
  // change button, the panel's tabs and paints, pop-ups), a cupboard's door, a place to put a
  // thing away (the basket, a shelf), a part of a room's toy (the record player's arm), a cup, glass,
  // pitcher, tap or dishwasher button of the kitchen, or anywhere.
  Vec2 InterestingPoint() {
    std::vector<Vec2> spots;
    int kind = _dice.Int(0, 13);
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      bool want = (kind == 0 && go->GetComponent<Moffle>()) || (kind == 1 && go->GetComponent<MovableObject>()) ||
                  (kind == 2 && (go->GetComponent<Door>() || go->GetComponent<Lamp>())) ||
                  (kind == 3 && go->GetComponent<DragMoffleIcon>()) ||
                  (kind == 4 && go->GetComponent<Button>()) || (kind == 5 && IsFurniture(go)) ||
                  (kind == 6 && IsWindowPart(go)) || (kind == 7 && IsShownCupboardDoor(go)) ||
                  (kind == 8 && (go->GetComponent<PlaceObjectsInBasket>() || go->GetComponent<PlaceMovableObjectsInside>())) ||
                  (kind == 9 && IsToyPart(go)) || (kind == 10 && IsBathroomPart(go)) ||
                  (kind == 11 && IsKitchenDrinkPart(go)) || (kind == 12 && IsShownSideScenery(go));
      if (!want) continue;
      if (auto* rt = go->GetComponent<RectTransform>())
        spots.push_back(Camera::Main().ScreenToWorld(rt->ScreenRect().Center()));
      else if (auto* c = go->GetComponent<Collider2D>())
        spots.push_back(c->WorldAABB().Center());
      else
        spots.push_back(go->transform().position().xy());
    }
    if (spots.empty()) return RandomPoint();
    return spots[static_cast<size_t>(_dice.Int(0, static_cast<int>(spots.size())))];
  }

  // A thing in view to a place that takes things in, or a thing put away to anywhere.
  void PutAwayOrTakeOut(Vec2& from, Vec2& to) {
    std::vector<Vec2> things, places, putAway;
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (MovableObject* m = go->GetComponent<MovableObject>())
        if (auto* c = go->GetComponent<BoxCollider2D>()) (m->isPlacedInsideObject ? putAway : things).push_back(c->WorldAABB().Center());
      if (go->GetComponent<PlaceObjectsInBasket>() || go->GetComponent<PlaceMovableObjectsInside>())
        if (auto* c = go->GetComponent<BoxCollider2D>()) places.push_back(c->WorldAABB().Center());
    }
    auto pick = [&](const std::vector<Vec2>& v) { return v[static_cast<size_t>(_dice.Int(0, static_cast<int>(v.size())))]; };
    if (!putAway.empty() && _dice.Chance(0.4f)) {
      from = pick(putAway);
      to = RandomPoint();
    } else if (!things.empty() && !places.empty()) {
      from = pick(things);
      to = pick(places);
    }
  }

  static bool IsShownCupboardDoor(GameObject* go) {
    if (!go->GetComponent<ClickedOnDoorObject>()) return false;
    SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
    return r && r->shown();
  }

  static bool IsToyPart(GameObject* go) {
    return go->GetComponent<ClickedOnObjectPart>() || go->GetComponent<VinylTurntable>() ||
           go->GetComponent<VinylHolder>() || go->GetComponent<DialButton>() || go->GetComponent<ResetButton>() ||
           go->GetComponent<DragHandOnWatch>() || go->GetComponent<RockingHorse>() || go->GetComponent<FishBowl>() ||
           go->GetComponent<SnowGloble>() || IsKitchenFirePart(go);
  }

  void Say(const char* what, Vec2 a, Vec2 b = {}, int fingers = 1) {
    char buf[160];
    std::snprintf(buf, sizeof buf, "%s fingers=%d from (%.2f, %.2f) to (%.2f, %.2f)", what, fingers, a.x, a.y, b.x, b.y);
    _text = buf;
  }

  void Gesture() {
    // The bathroom is two doors from the hall: now and then the hands head for it on purpose.
    if (_dice.Chance(0.04f) && WalkTowardsTheBathroom()) return;
    int kind = _dice.Int(0, 100);
    PointerSystem& in = _engine.input();
    if (kind < 4) {
      _text = "back key";
      _h.Key("back");
      return;
    }
    if (kind < 34) {  // a tap, often on something
      Vec2 p = _dice.Chance(0.7f) ? InterestingPoint() : RandomPoint();
      // Now and then the way towards the kitchen, which random taps seldom find.
      if (_dice.Chance(0.03f)) TowardsTheKitchen(p);
      Say("tap", p);
      _h.Tap(p);
    } else if (kind < 44) {  // a long press
      Vec2 p = InterestingPoint();
      Say("long press", p);
      _h.Down(p);
      _h.Wait(_dice.Float(0.3f, 1.2f));
      _h.Up(p);
    } else if (kind < 80) {  // a drag or a fling, from something to anywhere
      Vec2 from = InterestingPoint(), to = _dice.Chance(0.4f) ? InterestingPoint() : RandomPoint();
      // Now and then a thing put away (into the basket, onto a shelf) or taken out again.
      if (_dice.Chance(0.2f)) PutAwayOrTakeOut(from, to);
      else if (_dice.Chance(0.2f)) KitchenFireDrag(from, to);
      else if (_dice.Chance(0.1f)) PourOrFill(from, to);
      float seconds = _dice.Chance(0.3f) ? _dice.Float(0.03f, 0.1f) : _dice.Float(0.2f, 1.0f);
      Say(seconds < 0.1f ? "fling" : "drag", from, to);
      _h.Drag(from, to, seconds);
    } else {  // two to five fingers at once, each dragging its own way, lifted in any order
      int n = _dice.Int(2, 6);
      std::vector<Finger> f(static_cast<size_t>(n));
      for (auto& x : f) x = {InterestingPoint(), RandomPoint()};
      Say("fingers", f[0].from, f[0].to, n);
      for (int i = 0; i < n; ++i) in.PointerDown(i, _h.ToScreen(f[static_cast<size_t>(i)].from));
      _h.Frames(1);
      int steps = _dice.Int(2, 30);
      for (int s = 1; s <= steps; ++s) {
        float t = static_cast<float>(s) / static_cast<float>(steps);
        for (int i = 0; i < n; ++i) {
          const Finger& x = f[static_cast<size_t>(i)];
          in.PointerMove(i, _h.ToScreen(x.from + (x.to - x.from) * t));
        }
        _h.Frames(1);
      }
      std::vector<int> order(static_cast<size_t>(n));
      for (int i = 0; i < n; ++i) order[static_cast<size_t>(i)] = i;
      for (int i = n - 1; i > 0; --i) std::swap(order[static_cast<size_t>(i)], order[static_cast<size_t>(_dice.Int(0, i + 1))]);
      for (int i : order) {
        in.PointerUp(i, _h.ToScreen(f[static_cast<size_t>(i)].to));
        if (_dice.Chance(0.5f)) _h.Frames(1);
      }
      _h.Frames(1);
    }
    // A pause, as a child's hand lifts and comes back.
    _h.Frames(_dice.Int(1, 20));
  }

  bool ActivityButtonOut() {
    for (GameObject* go : _engine.AllObjects())
      if (ObjectWithActivity* a = go ? go->GetComponent<ObjectWithActivity>() : nullptr)
        if (go->activeInHierarchy() && a->IsShowingActivityButton()) return true;
    return false;
  }

  // ---- Seats, beds and clothes ------------------------------------------------------------
  static bool IsFurniture(GameObject* go) {
    return go->GetComponent<Chair>() || go->GetComponent<Bed>() || go->GetComponent<KitchenTable>() ||
           go->GetComponent<Washbasin>() || go->GetComponent<MoffleClothes>() || go->GetComponent<DragToChangeCurtain>();
  }

  // Each seat and bed holds at most one Moffle, and the house's memory says what the room shows;
  // a sleeping Moffle lies in a bed; a bounce ends. Checked with every finger up.
  std::string CheckFurniture() {
    GameController* gc = GameController::Instance();
    MofflePanelController* panel = MofflePanelController::Instance();
    if (!gc || !panel || _engine.input().pointersDown() != 0) return "";
    std::ostringstream err;
    std::map<const void*, int> holders;
    for (int i = 0; i < kMoffleCount; ++i) {
      auto name = static_cast<MoffleName>(i);
      Moffle* m = panel->GetMoffle(name);
      if (!m) continue;
      std::string who = EnumToString(name);
      if (m->IsSleeping() && !m->IsLayingInBed()) err << who << " sleeps out of bed; ";
      if (m->IsBouncing() && m->IsSitting()) err << who << " bounces while sitting; ";
      if (IMoffleInteractiveObject* o = m->LastPlacedOnObject(); o && (m->IsSitting() || m->IsLayingInBed()))
        if (++holders[o] > 1) err << "two Moffles on one seat or bed (" << who << "); ";
      if (m->IsLayingInBed()) {
        int beds = 0;
        for (int b = 0; b < kBedCount; ++b)
          if (gc->GetMoffleInBed(static_cast<BedType>(b)) == m) ++beds;
        if (beds != 1) err << who << " lies in bed but the memory has it in " << beds << " beds; ";
      }
    }
    for (int b = 0; b < kBedCount; ++b) {
      auto type = static_cast<BedType>(b);
      Moffle* m = gc->GetMoffleInBed(type);
      if (gc->GetBedTypeContainsMoffle(type) != (m != nullptr))
        err << EnumToString(type) << " is remembered occupied without its Moffle or the other way; ";
      if (m && !m->IsLayingInBed()) err << EnumToString(type) << " remembers a Moffle that is not lying down; ";
    }
    bool inHouse = _engine.sceneName() != "Intro" && _engine.sceneName() != "Init";
    if (!inHouse) return err.str();
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (Chair* c = go->GetComponent<Chair>()) {
        int sitters = 0;
        for (int i = 0; i < kMoffleCount; ++i)
          if (Moffle* m = panel->GetMoffle(static_cast<MoffleName>(i)))
            if (m->IsShown() && m->IsSitting() && m->LastPlacedOnObject() == c) ++sitters;
        bool remembered = gc->GetChairHaveMoffle(c->ThisChairType());
        if (sitters > 1) err << go->name() << " holds " << sitters << " Moffles; ";
        if (remembered != (sitters == 1) || c->HaveMoffleOnChair() != remembered)
          err << go->name() << " is remembered " << (remembered ? "taken" : "free") << " with " << sitters
              << " Moffles on it; ";
      }
      if (Bed* bed = go->GetComponent<Bed>()) {
        Moffle* m = gc->GetMoffleInBed(bed->ThisBedType());
        if (bed->HaveMoffleOnThisBed() != (m != nullptr)) err << go->name() << " and the memory disagree; ";
        if (m && (bed->LastMofflePlacedInBed() != m || m->LastPlacedOnObject() != bed))
          err << go->name() << " does not hold the Moffle the memory puts in it; ";
      }
    }
    return err.str();
  }

  std::string CheckInvariants() {
    GameController* gc = GameController::Instance();
    if (!gc) return "the game controller is gone";
    std::ostringstream err;
    bool inHouse = _engine.sceneName() != "Intro" && _engine.sceneName() != "Init";
    // Fingers are all up after every gesture: nothing may still count itself dragged.
    if (_engine.input().pointersDown() == 0) {
      Json flow = gc->DumpFlow();
      if (flow["_numberOfMoffleDragged"] != 0 || flow["_numberOfObjectDragged"] != 0)
        return "drag counts are " + flow["_numberOfMoffleDragged"].dump() + " Moffles and " +
               flow["_numberOfObjectDragged"].dump() + " objects with no finger down";
    }
    // Each Moffle is in exactly one place, and shown exactly when that place is on screen.
    if (MofflePanelController* panel = MofflePanelController::Instance()) {
      for (int i = 0; i < kMoffleCount; ++i) {
        auto name = static_cast<MoffleName>(i);
        Moffle* m = panel->GetMoffle(name);
        if (!m) return "Moffle " + EnumToString(name) + " is gone";
        RoomName room = gc->GetPlacementOfMoffle(name);
        bool shouldShow = inHouse && room == gc->CurrentRoomName();
        if (inHouse && m->IsShown() != shouldShow)
          err << EnumToString(name) << " is " << (m->IsShown() ? "shown" : "hidden") << " but remembered in "
              << EnumToString(room) << " while the room is " << EnumToString(gc->CurrentRoomName()) << "; ";
        if (m->IsShown() && inHouse && !m->IsFalling() && !m->IsBeingDragged() && !InView(m->gameObject())) {
          Vec3 p = m->transform().position();
          err << EnumToString(name) << " is out of sight at (" << p.x << ", " << p.y << "); ";
        }
      }
    }
    // No object is lost: in view, in a hand, or put away.
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      MovableObject* o = go->GetComponent<MovableObject>();
      if (!o || o->ThisObjectIsHoldByMoffle() || o->isPlacedInsideObject || o->IsFalling() || o->IsBeingDragged()) continue;
      if (!InView(go)) {
        Vec3 p = go->transform().position();
        err << go->Path() << " is lost at (" << p.x << ", " << p.y << "); ";
      }
    }
    // Each movable thing of the house exists once, wherever it is: a room's scene, a holder, a
    // hand or the basket, shown or not.
    {
      std::map<std::string, int> seen;
      for (GameObject* go : _engine.AllObjects()) {
        MovableObject* o = go && !go->destroyed() ? go->GetComponent<MovableObject>() : nullptr;
        if (!o) continue;
        const std::string& key = o->HomeKey().empty() ? go->Path() : o->HomeKey();
        if (++seen[key] == 2) err << key << " exists twice; ";
      }
    }
    // Only the current room's holder shows, and none in the intro.
    for (int r = 0; r < kHouseRoomCount; ++r) {
      auto room = static_cast<RoomName>(r);
      GameObject* holder = gc->ContentOfRoom(room);
      bool shouldShow = inHouse && room == gc->CurrentRoomName();
      if (holder && holder->activeSelf() != shouldShow)
        err << "the holder of " << EnumToString(room) << " is " << (holder->activeSelf() ? "shown" : "hidden")
            << " in " << _engine.sceneName() << "; ";
    }
    if (!_rooms->broken.empty()) {
      err << _rooms->broken;
      _rooms->broken.clear();
    }
    err << CheckLivingRoom(*gc);
    err << CheckKitchenFire(*gc);
    err << CheckBathroom(*gc);
    err << CheckKitchenDrinks(*gc);
    if (gc->MostRoomChangesInOneFrame() > 1)
      err << "the room changed " << gc->MostRoomChangesInOneFrame() << " times in one frame; ";
    // Every Moffle and thing at rest lies where a finger can reach it again.
    if (inHouse) {
      Rect panel;
      bool hasPanel = gc->PanelBandInWorld(panel);
      for (GameObject* go : _engine.AllObjects()) {
        if (!go || !go->activeInHierarchy()) continue;
        if (Moffle* m = go->GetComponent<Moffle>()) {
          Vec3 p = go->transform().position();
          // Also one left in another room: it will stand there when the child comes back.
          bool inARoom = gc->GetPlacementOfMoffle(m->NameOfMoffle()) != RoomName::None;
          if (inARoom && !m->IsBeingDragged() && !m->IsFalling() && !m->IsCurrentlyPlacedOnObject() &&
              (std::abs(p.x) > 7.5f || p.y < -3.5f || p.y > 3.5f))
            err << EnumToString(m->NameOfMoffle()) << " stands out of reach at (" << p.x << ", " << p.y << "); ";
        }
        MovableObject* o = go->GetComponent<MovableObject>();
        if (!o || o->ThisObjectIsHoldByMoffle() || o->isPlacedInsideObject || o->IsFalling() || o->IsBeingDragged()) continue;
        Vec3 p = go->transform().position();
        if (std::abs(p.x) > 7.5f || (hasPanel && panel.Contains(p.xy())))
          err << go->Path() << " rests out of reach at (" << p.x << ", " << p.y << "); ";
      }
    }
    err << CheckPutAwayThings(inHouse);
    // Lamps show what the house remembers.
    for (GameObject* go : _engine.AllObjects())
      if (Lamp* l = go ? go->GetComponent<Lamp>() : nullptr)
        if (go->activeInHierarchy() && l->IsTurnedOn() != gc->GetLampTurnedOn(l->Name()))
          err << go->Path() << " shows " << (l->IsTurnedOn() ? "on" : "off") << " against the memory; ";
    // The wall bands and the floor show the colours the house remembers for this room.
    if (inHouse)
      for (GameObject* go : _engine.AllObjects()) {
        ChangeColorObject* c = go && go->activeInHierarchy() ? go->GetComponent<ChangeColorObject>() : nullptr;
        SpriteRenderer* r = c ? go->GetComponent<SpriteRenderer>() : nullptr;
        if (!r) continue;
        auto colour = static_cast<MoffleColor>(gc->GetColorOfBackgroundType(c->TypeOfBackground()));
        if (const Sprite* want = c->SpriteOfColor(colour); want && r->sprite != want)
          err << go->Path() << " shows another colour than the remembered " << EnumToString(colour) << "; ";
      }
    // Door taps come back within a second of the last finger lifting, or of a pop-up button's
    // time running out; an open close-up keeps them off until it is closed.
    ObjectWithActivity* open = gc->LastSelectedObjectWithActivity();
    bool closeUpOpen =
        open && open->ActivityCloseUp() && open->ActivityCloseUp()->activeInHierarchy();
    if (!gc->canClickOnDoors && !closeUpOpen) {
      _h.Wait(1.0f);
      for (int waited = 0; !gc->canClickOnDoors && waited < 100 && ActivityButtonOut(); ++waited)
        _h.Wait(0.1f);
      if (!gc->canClickOnDoors) err << "door taps are still refused a second after the fingers lifted; ";
    }
    CheckWindows(*gc, inHouse, err);
    CheckRoomPassage(*gc, inHouse, err);
    return err.str();
  }

  // ---- Windows, curtains and weather --------------------------------------------------------
  // Their own spots to touch and their own invariant, kept together here.

  // A curtain's cloth, a pane of a square window, a round window or a roller blind.
  static bool IsWindowPart(GameObject* go) {
    if (!go->GetComponent<Collider2D>()) return false;
    Transform* parent = go->transform().parent();
    GameObject* up = parent ? parent->gameObject() : nullptr;
    return go->GetComponentInParent<DragToChangeCurtain>() || go->GetComponent<CircleWindow>() ||
           go->GetComponent<PressedDownOnObject>() ||
           (go->GetComponent<ClickedOnObjectPart>() && up && up->GetComponent<SquareWindow>());
  }

  // With every finger up, the curtains, blinds and weather views show what the house remembers,
  // and the room's light is the one remembered for it.
  void CheckWindows(GameController& gc, bool inHouse, std::ostringstream& err) {
    if (!inHouse || _engine.input().pointersDown() != 0) return;
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (auto* c = go->GetComponent<DragToChangeCurtain>()) {
        if (std::fabs(c->Procentage() - c->RememberedValue()) > 1e-6f)
          err << go->Path() << " is drawn to " << c->Procentage() << " but remembered at " << c->RememberedValue() << "; ";
        if (std::fabs(std::fabs(go->transform().localScale().x) - std::fabs(c->CurrentScale())) > 1e-6f)
          err << go->Path() << " is drawn at another width than its value; ";
      }
      if (auto* w = go->GetComponent<SquareWindow>()) {
        if (w->CurrentWeatherIndex() != static_cast<int>(gc.GetWeatherTypeOfCurrentRoom()))
          err << go->Path() << " shows weather " << w->CurrentWeatherIndex() << " against the house's; ";
        for (auto side : {DraggingPivotPoint::LeftSide, DraggingPivotPoint::RightSide}) {
          bool open = gc.GetCurtainValue(side) <= 0.1f;
          if (gc.ObjectCollidersEnabled() && w->PaneCanBeTapped(side) != open)
            err << go->Path() << "'s " << EnumToString(side) << " pane is " << (open ? "covered" : "free")
                << " against its curtain; ";
        }
      }
      if (auto* w = go->GetComponent<CircleWindow>()) {
        if (w->CurrentWeatherIndex() != static_cast<int>(gc.GetWeatherTypeOfCurrentRoom()))
          err << go->Path() << " shows weather " << w->CurrentWeatherIndex() << " against the house's; ";
        bool open = gc.GetRollerBlindValue(w->BlindRoom());
        if (w->IsRollerBlindOpen() != open || w->ShowsBlindDown() == open)
          err << go->Path() << "'s blind shows " << (w->ShowsBlindDown() ? "down" : "up") << " against the memory; ";
      }
    }
    if (Room* room = gc.CurrentRoomObject(); room && std::fabs(room->CurrentLightIntensity() - gc.GetLightValue()) > 1e-5f)
      err << "the room's light is " << room->CurrentLightIntensity() << " but " << gc.GetLightValue() << " is remembered; ";
  }
  // ---- end of windows, curtains and weather -------------------------------------------------

  // ---- Side-wall scenery and the passage between rooms ---------------------------------------
  // A long phone's side walls carry things to touch; the view sweeps as the child goes through a
  // door. Their spots to touch and their invariants, kept together here.

  static bool IsShownSideScenery(GameObject* go) {
    SideScenery* s = go->GetComponent<SideScenery>();
    return s && s->IsShown();
  }

  // Side-wall things show exactly while the whole of them is in view, and come to rest upright
  // after a tap; the sweep between rooms never hides the view for long, and a room change that
  // was asked for happens.
  void CheckRoomPassage(GameController& gc, bool inHouse, std::ostringstream& err) {
    const Rect view = Camera::Main().VisibleWorld();
    if (inHouse)
      for (GameObject* go : _engine.AllObjects()) {
        SideScenery* s = go && go->activeInHierarchy() ? go->GetComponent<SideScenery>() : nullptr;
        if (!s) continue;
        SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
        TapAnswer* answer = go->GetComponent<TapAnswer>();
        if (r && r->shown() != s->IsShown()) err << go->Path() << " is drawn against its own view; ";
        if (!s->IsShown() || (answer && answer->IsAnswering())) continue;
        Rect b = r ? r->WorldBounds() : Rect{};
        if (b.x < view.x || b.x + b.width > view.x + view.width) err << go->Path() << " shows cut by the screen's edge; ";
        if (std::fabs(go->transform().localEulerAngles().z) > 0.01f) err << go->Path() << " rests askew; ";
      }
    RoomTransition* passage = RoomTransition::Instance();
    if (!passage) return;
    const float now = Time::time();
    if (passage->IsPlaying() || gc.IsRoomChangePending()) {
      if (_passageSince < 0) _passageSince = now;
      if (now - _passageSince > 2.5f)
        err << "the way to the next room has been under way for " << now - _passageSince << " s; ";
    } else {
      _passageSince = -1;
      if (passage->Coverage() > 0) err << "the doorway's light stays over the view; ";
    }
  }
  float _passageSince = -1;
  // ---- end of side-wall scenery and the passage ------------------------------------------------

  // ---- Things put away: the basket and the cupboards ----
  // Each thing is in one place (a hand, the basket, a cupboard, a room); the basket and what it
  // holds show in every room of the house and nowhere else; what was put in a cupboard lives in
  // its room's holder (the cupboard dies with its scene) and is drawn behind the cupboard's doors
  // while they are closed.
  std::string CheckPutAwayThings(bool inHouse) {
    std::ostringstream err;
    GameController* gc = GameController::Instance();
    PlaceObjectsInBasket* basket = nullptr;
    for (GameObject* go : _engine.AllObjects())
      if (PlaceObjectsInBasket* b = go && !go->destroyed() ? go->GetComponent<PlaceObjectsInBasket>() : nullptr) basket = b;
    if (!basket) return "the basket is gone; ";
    Transform* content = basket->BasketContent();
    if (basket->gameObject()->activeInHierarchy() != inHouse)
      err << "the basket is " << (inHouse ? "hidden in the house" : "shown outside the house") << "; ";
    for (int i = 0; content && i < content->childCount(); ++i) {
      GameObject* go = content->GetChild(i)->gameObject();
      MovableObject* o = go->GetComponent<MovableObject>();
      if (!o) {
        err << go->Path() << " lies in the basket but is no thing; ";
        continue;
      }
      if (o->ThisObjectIsHoldByMoffle()) err << go->Path() << " is in the basket and in a hand; ";
      if (!o->isPlacedInsideObject && !o->IsBeingDragged()) err << go->Path() << " is in the basket unmarked; ";
      if (inHouse && !go->activeInHierarchy()) err << go->Path() << " is in the basket but not shown; ";
      if (o->IsFalling()) err << go->Path() << " falls inside the basket; ";
    }
    std::vector<ObjectWithDoor*> cupboards;
    for (GameObject* go : _engine.AllObjects())
      if (ObjectWithDoor* d = go && go->activeInHierarchy() ? go->GetComponent<ObjectWithDoor>() : nullptr)
        cupboards.push_back(d);
    for (GameObject* go : _engine.AllObjects()) {
      MovableObject* o = go && go->activeInHierarchy() ? go->GetComponent<MovableObject>() : nullptr;
      if (!o || !o->isPlacedInsideObject || o->IsBeingDragged()) continue;
      bool inBasket = content && go->transform().parent() == content;
      if (inBasket) continue;
      if (o->ThisObjectIsHoldByMoffle()) err << go->Path() << " is put away and in a hand; ";
      GameObject* holder = gc ? gc->ContentOfRoom(gc->CurrentRoomName()) : nullptr;
      if (!holder || go->transform().parent() != &holder->transform())
        err << go->Path() << " is put away in a cupboard but not in its room's holder; ";
      SpriteRenderer* r = go->GetComponent<SpriteRenderer>();
      if (!r) continue;
      for (ObjectWithDoor* d : cupboards) {
        if (!d->IsClosed()) continue;
        for (PlaceMovableObjectsInside* shelf : d->gameObject()->GetComponentsInChildren<PlaceMovableObjectsInside>()) {
          BoxCollider2D* c = shelf->gameObject()->GetComponent<BoxCollider2D>();
          Vec3 p = go->transform().position();
          if (!c || !c->WorldAABB().Contains({p.x, p.y + 0.01f})) continue;
          for (SpriteRenderer* door : d->gameObject()->GetComponentsInChildren<SpriteRenderer>())
            if (door->gameObject()->GetComponent<ClickedOnDoorObject>() && door->shown() &&
                door->sortingLayerIndex() == r->sortingLayerIndex() && door->sortingOrder <= r->sortingOrder)
              err << go->Path() << " shows in front of the closed door " << door->gameObject()->Path() << "; ";
        }
      }
    }
    return err.str();
  }

  // ---- The kitchen's drinks ------------------------------------------------------------------
  static bool IsKitchenDrinkPart(GameObject* go) {
    return go->GetComponent<Cup>() || go->GetComponent<Pitcher>() || go->GetComponent<Drink>() ||
           go->GetComponent<Water>() || go->GetComponent<SelecetDrinkPart>() ||
           (go->transform().parent() && ((go->GetComponent<ClickedOnObjectPart>() &&
                                          go->transform().parent()->gameObject()->GetComponent<Dishwash>()) ||
                                         (go->GetComponent<Button>() &&
                                          go->transform().parent()->gameObject()->GetComponent<Drink>())));
  }

  // The door of the room on screen that leads one room nearer the kitchen (the hall's left door,
  // the landing's stairs down, the doors into the hall and the landing); none in the kitchen.
  void TowardsTheKitchen(Vec2& p) {
    auto steps = [](RoomName r) {
      switch (r) {
        case RoomName::Kitchen: return 0;
        case RoomName::EntranceHall: return 1;
        case RoomName::LivingRoom:
        case RoomName::Upstairs: return 2;
        default: return 3;
      }
    };
    GameController* gc = GameController::Instance();
    if (!gc || gc->CurrentRoomName() == RoomName::Kitchen) return;
    int here = steps(gc->CurrentRoomName());
    for (GameObject* go : _engine.AllObjects()) {
      Door* door = go && go->activeInHierarchy() ? go->GetComponent<Door>() : nullptr;
      if (!door || steps(door->GoesToRoom()) >= here) continue;
      if (auto* c = go->GetComponent<Collider2D>()) p = c->WorldAABB().Center();
      return;
    }
  }

  // The pitcher brought to a cup's mouth, or a cup held into the tap's stream: the drags that pour
  // and fill, which random drags would almost never make.
  void PourOrFill(Vec2& from, Vec2& to) {
    std::vector<Vec2> pitchers, mouths, cups, streams;
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (go->GetComponent<Pitcher>())
        if (auto* c = go->GetComponent<BoxCollider2D>()) pitchers.push_back(c->WorldAABB().Center());
      if (go->GetComponent<PourLiquid>())
        if (auto* c = go->GetComponent<BoxCollider2D>()) mouths.push_back(c->WorldAABB().Center());
      if (go->GetComponent<Cup>())
        if (auto* c = go->GetComponent<BoxCollider2D>()) cups.push_back(c->WorldAABB().Center());
      if (Water* w = go->GetComponent<Water>())
        if (w->IsRunning() && go->transform().childCount() > 0)
          if (auto* c = go->transform().GetChild(0)->gameObject()->GetComponent<BoxCollider2D>())
            streams.push_back(c->WorldAABB().Center());
    }
    auto pick = [&](const std::vector<Vec2>& v) { return v[static_cast<size_t>(_dice.Int(0, static_cast<int>(v.size())))]; };
    if (!pitchers.empty() && !mouths.empty() && (streams.empty() || _dice.Chance(0.5f))) {
      // The finger carries the pitcher's foot; its stream falls below and left of it.
      from = pick(pitchers);
      to = pick(mouths) + Vec2{0.69f, 0.45f};
    } else if (!cups.empty() && !streams.empty()) {
      from = pick(cups);
      to = pick(streams);
    }
  }

  // What each cup and glass shows is what it holds and what the house remembers of it; the pitcher
  // tips only while it pours from a finger; the tap's stream and the dishwasher's suds show only
  // while they run; the drink page's marks are the parts of the glass it edits.
  std::string CheckKitchenDrinks(GameController& gc) {
    std::ostringstream err;
    auto close = [](Color a, Color b) {
      return std::abs(a.r - b.r) < 1e-3f && std::abs(a.g - b.g) < 1e-3f && std::abs(a.b - b.b) < 1e-3f &&
             std::abs(a.a - b.a) < 1e-3f;
    };
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || go->destroyed()) continue;
      if (Cup* cup = go->GetComponent<Cup>()) {
        SpriteRenderer* content = go->transform().Find("Content") ? go->transform().Find("Content")->gameObject()->GetComponent<SpriteRenderer>() : nullptr;
        if (content && content->shown() != cup->HasContent())
          err << go->Path() << " shows " << (content->shown() ? "juice" : "nothing") << " but is " << (cup->HasContent() ? "full" : "empty") << "; ";
        MovableObject* m = go->GetComponent<MovableObject>();
        if (m && !m->HomeKey().empty())
          if (const GameController::CupContent* mem = gc.GetCupContent(m->HomeKey()))
            if (mem->full != cup->HasContent() || (cup->HasContent() && !close(mem->colour, cup->ColorOfContent())))
              err << go->Path() << " holds other than the house remembers; ";
        if (cup->IsShowingDrinkingCup() && m && !m->ThisObjectIsHoldByMoffle())
          err << go->Path() << " shows its drinking picture out of a Moffle's hands; ";
      }
      if (Drink* d = go->GetComponent<Drink>()) {
        for (int i = 0; i < 6; ++i) {
          auto part = static_cast<DrinkPart>(i);
          bool want = d->drinkPartsEnabled[static_cast<size_t>(i)];
          if (d->SmallToppingShown(part) != want || d->BigToppingShown(part) != want)
            err << go->Path() << "'s topping " << i << " is not shown alike in both glasses; ";
        }
        if (!close(d->SmallLiquidColor(), d->GetColorForDrink()) || !close(d->BigLiquidColor(), d->GetColorForDrink()))
          err << go->Path() << "'s liquid is not the colour of its mix; ";
        MovableObject* m = go->GetComponent<MovableObject>();
        if (m && !m->HomeKey().empty())
          if (const auto* mem = gc.GetDrinkParts(m->HomeKey()))
            if (*mem != d->drinkPartsEnabled) err << go->Path() << " has other parts than the house remembers; ";
      }
      if (Pitcher* p = go->GetComponent<Pitcher>()) {
        MovableObject* m = go->GetComponent<MovableObject>();
        if (p->IsTilted() && !(m && m->IsBeingDragged())) err << go->Path() << " stays tipped with no finger on it; ";
        if (GameObject* stream = go->transform().Find("Stream") ? go->transform().Find("Stream")->gameObject() : nullptr)
          if (SpriteRenderer* r = stream->GetComponent<SpriteRenderer>(); r && r->shown() != p->IsTilted())
            err << go->Path() << "'s stream shows while it is " << (p->IsTilted() ? "tipped" : "upright") << " the other way; ";
      }
      if (Water* w = go->GetComponent<Water>()) {
        if (w->IsStreamColliderOn() && (!w->IsRunning() || !gc.ObjectCollidersEnabled()))
          err << "the tap's stream fills cups while it is off or the house is frozen; ";
        if (go->transform().childCount() > 0)
          if (SpriteRenderer* r = go->transform().GetChild(0)->gameObject()->GetComponent<SpriteRenderer>(); r && r->shown() != w->IsRunning())
            err << "the tap's water shows while it is " << (w->IsRunning() ? "on" : "off") << " the other way; ";
      }
      if (Dishwash* dw = go->GetComponent<Dishwash>()) {
        if (!dw->IsWashing())
          for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(true))
            if (r->shown() && r->gameObject()->name().rfind("Suds", 0) == 0) err << "suds turn in the idle dishwasher; ";
      }
    }
    if (DrinkGUIController* page = DrinkGUIController::Instance())
      if (Drink* d = page->LastSelectedDrink())
        for (int i = 0; i < kDrinkPartCount; ++i)
          if (SelecetDrinkPart* b = page->ButtonFor(static_cast<DrinkPart>(i)))
            if (b->IsSelectedImageShown() != d->drinkPartsEnabled[static_cast<size_t>(i)])
              err << "the drink page's mark " << i << " disagrees with the glass it edits; ";
    return err.str();
  }
  // ---- end of the kitchen's drinks ------------------------------------------------------------

  // ---- The living room ---------------------------------------------------------------------------
  // At most one record on the player, the one the house remembers there; every other record in its
  // own cubby or in a hand (a finger's or a Moffle's); no Moffle dances without music.
  std::string CheckLivingRoom(GameController& gc) {
    std::ostringstream err;
    VinylTurntable* player = VinylTurntable::Current();
    VinylHolder* holder = VinylHolder::Current();
    int onPlayer = 0;
    for (GameObject* go : _engine.AllObjects()) {
      VinylRecord* r = go && !go->destroyed() ? go->GetComponent<VinylRecord>() : nullptr;
      if (!r) continue;
      std::string colour = EnumToString(r->ColorOfThisVinylRecord());
      bool inAHand = r->IsBeingDragged() || r->IsHeldByMoffle();
      if (inAHand) continue;
      Vec2 at = go->transform().position().xy();
      if (r->IsPlacedOnTurntable()) {
        ++onPlayer;
        if (!gc.hasTurnTableAVinylOnIt || gc.colorOfVinylOnTurnTable != r->ColorOfThisVinylRecord())
          err << "the " << colour << " record lies on the player, which the house does not remember; ";
        if (player && (at - player->RecordPosition().xy()).Length() > 0.01f)
          err << "the " << colour << " record is on the player but lies at (" << at.x << ", " << at.y << "); ";
      } else if (r->IsPlacedOnHolder()) {
        if (!gc.GetVinylRecordOnHolder(r->ColorOfThisVinylRecord()))
          err << "the " << colour << " record is in its cubby, which the house does not remember; ";
        if (holder && (at - holder->SlotPosition(r->ColorOfThisVinylRecord()).xy()).Length() > 0.01f)
          err << "the " << colour << " record is in the rack but not in its cubby; ";
      } else {
        err << "the " << colour << " record rests at (" << at.x << ", " << at.y << "), neither in its cubby nor on the "
            << "player nor in a hand; ";
      }
      if (r->IsPlaying() && !(player && player->IsPlayerOn()))
        err << "the " << colour << " record spins on a silent player; ";
    }
    if (onPlayer > 1) err << onPlayer << " records lie on the player; ";
    if (player && player->HasRecord() != gc.hasTurnTableAVinylOnIt)
      err << "the player and the house disagree on whether a record lies on it; ";
    for (GameObject* go : _engine.AllObjects()) {
      Phone* phone = go && !go->destroyed() ? go->GetComponent<Phone>() : nullptr;
      if (!phone) continue;
      int n = phone->DialedCount();
      if (n < 0 || n > 4) err << "the telephone counts " << n << " digits; ";
      if (phone->IsLocked() != (n == 4)) err << "the telephone is " << (phone->IsLocked() ? "" : "not ") << "locked with "
                                              << n << " digits dialled; ";
      int place = 0;
      for (DialNumber* d : go->GetComponentsInChildren<DialNumber>(true))
        if ((d->Shown() >= 0) != (place++ < n)) err << "the telephone's display place " << place - 1 << " is wrong with " << n
                                                     << " digits dialled; ";
    }
    if (_engine.input().pointersDown() == 0)
      for (GameObject* go : _engine.AllObjects()) {
        Watch* w = go && !go->destroyed() ? go->GetComponent<Watch>() : nullptr;
        if (!w) continue;
        for (auto size : {WatchHandSize::Big, WatchHandSize::Small})
          if (std::abs(w->GetAngelForSmallVersionOfHand(size) - gc.GetHandOnWatchAngel(size)) > 0.01f)
            err << "the watch's " << EnumToString(size) << " hand shows " << w->GetAngelForSmallVersionOfHand(size)
                << " against the remembered " << gc.GetHandOnWatchAngel(size) << "; ";
      }
    for (GameObject* go : _engine.AllObjects())
      if (go && !go->destroyed() && go->GetComponent<Fish>())
        if (std::abs(go->transform().localPosition().x) > 0.45f)
          err << "the fish swam out of its bowl to " << go->transform().localPosition().x << "; ";
    bool music = player && player->IsPlayingMusic();
    if (MofflePanelController* panel = MofflePanelController::Instance())
      for (int i = 0; i < kMoffleCount && !music; ++i) {
        Moffle* m = panel->GetMoffle(static_cast<MoffleName>(i));
        if (!m) continue;
        for (Animator* a : m->gameObject()->GetComponentsInChildren<Animator>(true))
          if (a->DumpParameters().value("Dance", false))
            err << EnumToString(static_cast<MoffleName>(i)) << " dances with no music; ";
      }
    return err.str();
  }

  // ---- The kitchen's fire side: cooker, stove, candles, lighter, hanging lamp, food ----------
  static bool IsKitchenFirePart(GameObject* go) {
    return go->GetComponent<Stove>() || go->GetComponent<DragableObject>() || go->GetComponent<Candles>() ||
           go->GetComponent<LampHangLight>() || go->GetComponent<Lighter>() || go->GetComponent<Food>();
  }

  // A hand that feeds the stove, carries the lighter over the stove or the candles, or gives food
  // to a Moffle; left as it was when none of them is in view.
  void KitchenFireDrag(Vec2& from, Vec2& to) {
    std::vector<Vec2> wood, lighters, stoves, fireplaces, food, moffles, icons;
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (go->GetComponent<DragMoffleIcon>())
        if (auto* rt = go->GetComponent<RectTransform>()) icons.push_back(Camera::Main().ScreenToWorld(rt->ScreenRect().Center()));
      Collider2D* c = go->GetComponent<Collider2D>();
      if (!c) continue;
      Vec2 at = c->WorldAABB().Center();
      if (go->GetComponent<DragableObject>()) wood.push_back(at);
      if (go->GetComponent<Lighter>()) lighters.push_back(at);
      if (go->GetComponent<Stove>()) stoves.push_back(at);
      if (go->GetComponent<Stove>() || go->GetComponent<Candles>()) fireplaces.push_back(at);
      if (Food* f = go->GetComponent<Food>(); f && !f->IsBeingEaten()) food.push_back(at);
      if (Moffle* m = go->GetComponent<Moffle>(); m && m->IsShown()) moffles.push_back(go->transform().position().xy() + Vec2{0, 0.9f});
    }
    auto pick = [&](const std::vector<Vec2>& v) { return v[static_cast<size_t>(_dice.Int(0, static_cast<int>(v.size())))]; };
    int what = _dice.Int(0, 3);
    if (what == 0 && !wood.empty() && !stoves.empty()) {
      from = pick(wood);
      to = pick(stoves);
    } else if (what == 1 && !lighters.empty() && !fireplaces.empty()) {
      from = pick(lighters);
      to = pick(fireplaces);
    } else if (what == 2 && !food.empty() && !moffles.empty()) {
      from = pick(food);
      to = pick(moffles);
    } else if (what == 2 && !food.empty() && !icons.empty()) {
      // No one here to eat: a Moffle is fetched from the panel first.
      from = pick(icons);
      to = {_dice.Float(4.5f, 6.0f), -3.0f};
    }
  }

  // With every finger up: the stove holds at most three pieces, shows the picture of what it holds
  // and nothing else, and shows, lights and sounds the fire the house remembers; candles and the
  // lighter burn exactly when they say so.
  std::string CheckKitchenFire(GameController& gc) {
    std::ostringstream err;
    if (_engine.input().pointersDown() != 0) return "";
    if (gc.numberOfFirewoodsInStove < 0 || gc.numberOfFirewoodsInStove > Stove::kMostFirewood)
      err << "the house remembers " << gc.numberOfFirewoodsInStove << " pieces in the stove; ";
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || !go->activeInHierarchy()) continue;
      if (Stove* s = go->GetComponent<Stove>()) {
        int n = s->NumberOfFirewood();
        if (n != gc.numberOfFirewoodsInStove || s->IsOnFire() != gc.isFireInStoveOn)
          err << "the stove holds " << n << (s->IsOnFire() ? " burning" : " cold") << " pieces but the house remembers "
              << gc.numberOfFirewoodsInStove << (gc.isFireInStoveOn ? " burning" : " cold") << "; ";
        if (s->ShownFirewoodPicture() != n - 1) err << "the stove holds " << n << " pieces but shows picture " << s->ShownFirewoodPicture() << "; ";
        SpriteRenderer* flame = s->Flame();
        bool flameShows = flame && flame->shown() && flame->transform().localScale().x > 0;
        if (flameShows != (s->IsOnFire() && n > 0)) err << "the stove's flame " << (flameShows ? "shows" : "is hidden") << " with "
                                                         << n << (s->IsOnFire() ? " burning" : " cold") << " pieces; ";
        if (Light2D* l = s->FireLight(); l && l->enabled() != s->IsOnFire()) err << "the stove's light disagrees with its fire; ";
        if (AudioSource* a = s->FireSound(); a && s->IsOnFire() && !a->isPlaying()) err << "the stove burns without a sound; ";
      }
      if (Candles* c = go->GetComponent<Candles>()) {
        if (Light2D* l = c->CandleLight(); l && l->enabled() != c->IsOnFire()) err << "the candles' light disagrees with their flames; ";
        for (SpriteRenderer* r : go->GetComponentsInChildren<SpriteRenderer>(true))
          if (r->gameObject() != go && r->shown() != c->IsOnFire()) err << r->gameObject()->Path() << " disagrees with the candles; ";
      }
      if (Lighter* l = go->GetComponent<Lighter>(); l && l->IsFireOn()) err << go->Path() << " burns with no finger on it; ";
    }
    return err.str();
  }
  // ---- end of the kitchen's fire side -----------------------------------------------------------
  // ---- The bathroom ------------------------------------------------------------------------
  // Where the bathroom is touched: the tub's shower, plug, soap and water (with a Moffle or a toy
  // dragged over it), the toothbrushes' cup, the towel's rail.
  static bool IsBathroomPart(GameObject* go) {
    if (go->GetComponent<PressedDownOnObject>() || go->GetComponent<ToothbrushHolder>() ||
        go->GetComponent<TowelRack>() || go->GetComponent<BathroomToy>())
      return true;
    Shower* tub = Shower::Instance();
    return tub && go->GetComponentInParent<Shower>() == tub && go->GetComponent<Collider2D>();
  }

  // A tap on the door of this room that leads nearer the bathroom (the hall's stairs, the
  // landing's door), with the pause after it.
  bool WalkTowardsTheBathroom() {
    GameController* gc = GameController::Instance();
    if (!gc) return false;
    RoomName next = gc->CurrentRoomName() == RoomName::Upstairs ? RoomName::Bathroom
                    : gc->CurrentRoomName() == RoomName::Bathroom ? RoomName::None
                                                                    : RoomName::Upstairs;
    if (gc->CurrentRoomName() != RoomName::Upstairs && gc->CurrentRoomName() != RoomName::EntranceHall) return false;
    for (GameObject* go : _engine.AllObjects()) {
      Door* d = go && go->activeInHierarchy() ? go->GetComponent<Door>() : nullptr;
      Collider2D* c = d ? go->GetComponentInChildren<Collider2D>() : nullptr;
      if (!d || !c || d->GoesToRoom() != next) continue;
      Vec2 p = c->WorldAABB().Center();
      Say("tap towards the bathroom", p);
      _h.Tap(p);
      _h.Frames(_dice.Int(1, 20));
      return true;
    }
    return false;
  }

  // The tub shows what the house remembers of it, holds at most one Moffle, and every floating
  // toy is on its water within its rim; the toothbrushes hang in the holder exactly when the house
  // says so, each in its own slot.
  std::string CheckBathroom(GameController& gc) {
    std::ostringstream err;
    MofflePanelController* panel = MofflePanelController::Instance();
    bool fingersUp = _engine.input().pointersDown() == 0;
    int bathers = 0;
    for (int i = 0; panel && i < kMoffleCount; ++i)
      if (Moffle* m = panel->GetMoffle(static_cast<MoffleName>(i)); m && m->IsInBath()) ++bathers;
    if (bathers > 1) err << bathers << " Moffles sit in the tub; ";
    if (fingersUp && gc.GetBathRoomCondition(ShowerConditions::HasMoffleInBathTub) != (bathers == 1))
      err << "the house remembers " << (bathers ? "no one" : "a Moffle") << " in the tub, but " << bathers
          << " sit in it; ";
    Shower* tub = Shower::Instance();
    if (!tub || _engine.sceneName() != "Bathroom") return err.str();
    auto said = [&](ShowerConditions c, bool shown, const char* what) {
      if (gc.GetBathRoomCondition(c) != shown)
        err << "the house remembers " << EnumToString(c) << " " << gc.GetBathRoomCondition(c) << " but the tub's "
            << what << " is " << shown << "; ";
    };
    said(ShowerConditions::WaterInBathTub, tub->IsBathTubeFullOfWater(), "water being full");
    said(ShowerConditions::ShowerheadWaterRunning, tub->IsShowerheadWaterRunning(), "shower");
    said(ShowerConditions::BathTubPlugedIn, tub->IsBathTubPlugedIn(), "plug");
    said(ShowerConditions::SoapBubblesInWater, tub->AreSoapBubblesShown(), "soap");
    if (tub->IsBathTubeFullOfWater() && !tub->DoesBathTubContainWater()) err << "the tub is full of no water; ";
    if (tub->AreSoapBubblesShown() && !tub->DoesBathTubContainWater()) err << "soap bubbles float on no water; ";
    // Water runs out of an open tub while the shower runs or water is left in it, and only then.
    bool running = !tub->IsBathTubPlugedIn() && (tub->IsShowerheadWaterRunning() || tub->DoesBathTubContainWater());
    if (tub->IsOutflowShown() != running) err << "the outflow is " << (running ? "dry" : "running") << " with the plug "
                                              << (tub->IsBathTubPlugedIn() ? "in" : "out") << "; ";
    for (int i = 0; panel && i < kMoffleCount; ++i) {
      Moffle* m = panel->GetMoffle(static_cast<MoffleName>(i));
      if (!m || !m->IsInBath() || m->IsBeingDragged() || gc.GetPlacementOfMoffle(m->NameOfMoffle()) != RoomName::Bathroom) continue;
      Vec3 at = m->transform().position(), seat = tub->BathingPosition();
      if (std::abs(at.x - seat.x) > 0.01f || std::abs(at.y - seat.y) > 0.01f)
        err << EnumToString(m->NameOfMoffle()) << " bathes at (" << at.x << ", " << at.y << "), away from the tub; ";
    }
    for (GameObject* go : _engine.AllObjects()) {
      if (!go || go->destroyed() || !go->activeInHierarchy()) continue;
      TapAnswer* tapped = go->GetComponent<TapAnswer>();
      if (BathroomToy* toy = go->GetComponent<BathroomToy>(); toy && toy->isInBathTub && !(tapped && tapped->IsAnswering())) {
        Vec3 p = go->transform().position();
        if (p.x < tub->RimLeft() - 0.001f || p.x > tub->RimRight() + 0.001f ||
            std::abs(p.y - tub->WaterLevel()) > toy->amplitude + 0.01f)
          err << go->name() << " floats at (" << p.x << ", " << p.y << "), off the tub's water; ";
        if (!tub->DoesBathTubContainWater()) err << go->name() << " floats in a tub with no water; ";
      }
      Toothbrush* brush = go->GetComponent<Toothbrush>();
      MovableObject* m = go->GetComponent<MovableObject>();
      if (!brush || !m || m->IsBeingDragged()) continue;
      if (brush->WasLastPlacedOnHolder() != gc.GetToothbrushOnHolder(brush->ToothbrushColor()))
        err << "the " << EnumToString(brush->ToothbrushColor()) << " toothbrush and the house disagree on whether it "
            << "hangs in the holder; ";
    }
    return err.str();
  }

  // ---- Screen shapes and insets ------------------------------------------------------------
  // Now and then the device turns or is another: a phone held either way, a long phone, a 4:3
  // tablet, the upright band, with a notch, rounded corners or a home bar on random sides. Once
  // the house has settled, every button that shows lies clear of the insets, and every door of
  // the room is a small finger's size on the screen.
  std::string ChangeScreenNowAndThen() {
    if (!_dice.Chance(0.004f)) return {};
    static const Vec2 shapes[] = {{1920, 1080}, {2400, 1080}, {844, 390}, {2048, 1536}, {390, 293},
                                  {1280, 800}, {640, 360}, {810, 608}};
    Vec2 size = shapes[_dice.Int(0, static_cast<int>(std::size(shapes)))];
    auto inset = [this] { return _dice.Chance(0.4f) ? _dice.Float(0, 60) : 0.0f; };
    ScreenInsets insets{inset(), inset(), inset(), inset()};
    char buf[160];
    std::snprintf(buf, sizeof buf, "screen %dx%d, insets %.0f %.0f %.0f %.0f", static_cast<int>(size.x),
                  static_cast<int>(size.y), insets.left, insets.top, insets.right, insets.bottom);
    _text = buf;
    if (std::getenv("MOFFLES_MONKEY_SCREENS")) std::fprintf(stderr, "%s\n", buf);
    Camera::Main().SetScreenSize(static_cast<int>(size.x), static_cast<int>(size.y));
    Camera::Main().SetInsets(insets);
    _h.Wait(1.5f);  // panels slide to their new places
    return CheckScreen();
  }

  std::string CheckScreen() {
    std::ostringstream err;
    const Camera& cam = Camera::Main();
    const Rect clear = cam.ClearScreen();
    const Rect glass{0, 0, static_cast<float>(cam.screenWidth()), static_cast<float>(cam.screenHeight())};
    auto meets = [](Rect a, Rect b) {
      return a.x < b.x + b.width && a.x + a.width > b.x && a.y < b.y + b.height && a.y + a.height > b.y;
    };
    const float slack = 1.0f;
    for (GameObject* go : _engine.AllObjects()) {
      Button* b = go && !go->destroyed() ? go->GetComponent<Button>() : nullptr;
      RectTransform* rt = b ? go->GetComponent<RectTransform>() : nullptr;
      if (!rt || !go->activeInHierarchy() || !b->IsInteractable()) continue;
      Rect r = rt->ScreenRect();
      if (!meets(r, glass)) continue;  // put away beside the screen
      if (r.x < clear.x - slack || r.y < clear.y - slack || r.x + r.width > clear.x + clear.width + slack ||
          r.y + r.height > clear.y + clear.height + slack)
        err << "the button " << go->Path() << " at (" << r.x << ", " << r.y << ", " << r.width << ", " << r.height
            << ") reaches under the insets; ";
    }
    // A door's hit area within the screen: half an inch each way (a thing fixed beside it may
    // keep its middle, so a fifth less is let pass).
    const float finger = _engine.input().dpi * 0.48f * 0.8f;
    for (const char* name : {Door::leftDoorName, Door::rightDoorName}) {
      GameObject* go = GameObject::Find(name);
      Collider2D* c = go && go->activeInHierarchy() ? go->GetComponent<Collider2D>() : nullptr;
      if (!c || !c->enabled()) continue;
      Rect w = c->WorldAABB();
      Vec2 a = cam.WorldToScreen({w.x, w.y + w.height}), b = cam.WorldToScreen({w.x + w.width, w.y});
      float x0 = std::max(a.x, glass.x), x1 = std::min(b.x, glass.x + glass.width);
      if (x1 - x0 < finger || b.y - a.y < finger)
        err << "the door " << go->Path() << " is " << x1 - x0 << " by " << b.y - a.y << " pixels on the screen; ";
    }
    return err.str();
  }

  struct RoomLog {
    RoomName previous = RoomName::None;
    std::string broken;
    bool done = false;
  };

  Engine& _engine;
  Headless& _h;
  Dice _dice;
  std::string _text;
  std::shared_ptr<RoomLog> _rooms = std::make_shared<RoomLog>();
};

}  // namespace

MonkeyResult RunMonkey(Engine& engine, Headless& headless, long gestures, uint64_t seed) {
  return Monkey(engine, headless, seed).Run(gestures);
}

}  // namespace moffles
