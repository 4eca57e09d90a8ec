/*
 * Steps an engine by hand and feeds it finger and key events, so a scripted session plays with no
 * window. A script command enters through Run, Resolve turns its point into world coordinates, and
 * Down, Move or Up convert that to the screen, hand it to the input and step one frame. Tap and
 * Drag are built from those three. Conversions go through Camera::Main(), which is shared by the
 * whole process and is set up by the constructor. DumpEngineState walks the engine's objects into
 * JSON and is what Run writes when no dump hook is set.
 */
#include "platform/headless/Headless.h"

#include <cmath>
#include <fstream>
#include <stdexcept>

#include "platform/Animator.h"
#include "platform/Audio.h"
#include "platform/Canvas.h"
#include "platform/AudioSource.h"
#include "platform/Engine.h"
#include "platform/Input.h"
#include "platform/Physics2D.h"
#include "platform/Rendering.h"
#include "platform/RectTransform.h"

namespace moffles {

Headless::Headless(Engine& engine, int width, int height, uint64_t seed) : _engine(engine) {
  // The whole picture is clear glass with the interface at its fitted size, whatever an earlier
  // front end of this process set.
  Camera::Main().SetInsets({});
  Camera::Main().SetScreenSize(width, height);
  Canvas::SetMinimumScale(0);
  _engine.random().Seed(seed);
}

void Headless::Frames(int n) {
  for (int i = 0; i < n; ++i) _engine.Step(kStep);
}

void Headless::Wait(float seconds) {
  // The small allowance keeps float rounding from costing a frame: a quotient a hair above 30 for
  // half a second still gives 30, not 31. A wait of 0.02 s is 1.2 steps and runs 2; a wait of 0
  // runs none.
  Frames(static_cast<int>(std::ceil(seconds / kStep - 1e-4f)));
}

Vec2 Headless::ToScreen(Vec2 world) const { return Camera::Main().WorldToScreen(world); }

void Headless::Down(Vec2 world, int finger) {
  _engine.input().PointerDown(finger, ToScreen(world));
  Frames(1);
}
void Headless::Move(Vec2 world, int finger) {
  _engine.input().PointerMove(finger, ToScreen(world));
  Frames(1);
}
void Headless::Up(Vec2 world, int finger) {
  _engine.input().PointerUp(finger, ToScreen(world));
  Frames(1);
}
// Takes two frames, since the press is stepped before the release is queued.
void Headless::Tap(Vec2 world, int finger) {
  Down(world, finger);
  Up(world, finger);
}

void Headless::Drag(Vec2 from, Vec2 to, float seconds, int finger) {
  Down(from, finger);
  // At least one move, so a drag of zero seconds still reaches its end before the finger lifts.
  // The default 0.4 s gives 24 moves, 26 frames with the press and the release.
  int steps = std::max(1, static_cast<int>(std::ceil(seconds / kStep)));
  for (int i = 1; i <= steps; ++i) {
    // Runs from 1/steps to exactly 1, so the last move lands on the end point. Move converts each
    // point afresh with the camera as it is in that frame.
    float t = static_cast<float>(i) / static_cast<float>(steps);
    Move(from + (to - from) * t, finger);
  }
  Up(to, finger);
}

void Headless::Key(const std::string& name) {
  // Another name queues no key, but the frame still runs.
  if (name == "back") _engine.input().KeyDown(KeyCode::Back);
  Frames(1);
}

// The centre of an object: its collider, else its interface rectangle, else its position.
static bool CentreOf(GameObject* go, Vec2& out) {
  // The one failing case; Resolve relies on it to report a name that was not found.
  if (!go) return false;
  if (auto* c = go->GetComponent<Collider2D>()) {
    out = c->WorldAABB().Center();
    return true;
  }
  if (auto* r = go->GetComponent<RectTransform>()) {
    // The rectangle is in screen coordinates. It goes to world coordinates here because Down, Move
    // and Up take world points and convert them back.
    out = Camera::Main().ScreenToWorld(r->ScreenRect().Center());
    return true;
  }
  out = go->transform().position().xy();
  return true;
}

// Splits at the first slash only: "A/B/C" looks up the root "A" and asks its transform for "B/C".
// A plain name tries the engine's general search first, then the roots. Null when nothing is
// found.
static GameObject* FindByPath(Engine& e, const std::string& path) {
  size_t slash = path.find('/');
  if (slash == std::string::npos) {
    if (GameObject* go = e.Find(path)) return go;
    return e.FindRoot(path);
  }
  GameObject* root = e.FindRoot(path.substr(0, slash));
  if (!root) return nullptr;
  Transform* t = root->transform().Find(path.substr(slash + 1));
  return t ? t->gameObject() : nullptr;
}

// Expects a shape that CheckPoint in Script.cpp accepts: the two array items and the "component"
// key are read here without a check of their own.
Vec2 Headless::Resolve(const Json& p) const {
  if (p.is_array()) return {p[0].get<float>(), p[1].get<float>()};
  Vec2 out;
  if (p.is_string()) {
    std::string name = p.get<std::string>();
    if (CentreOf(FindByPath(_engine, name), out)) return out;
    throw std::runtime_error("no object \"" + name + "\"");
  }
  std::string type = p["component"].get<std::string>();
  const TypeDesc* desc = Registry::Find(type);
  if (!desc) throw std::runtime_error("no component type \"" + type + "\"");
  // Without "where" there is nothing to compare, so the first active component of the type is
  // taken.
  Json where = p.contains("where") ? p["where"] : Json::object();
  for (Component* c : _engine.AllComponents()) {
    // Compares type descriptors, so a component registered under another descriptor does not
    // match, and inactive objects are passed over.
    if (!c || Registry::Of(c) != desc || !c->gameObject()->activeInHierarchy()) continue;
    Json fields = WriteFields(*desc, desc->fromComponent(c));
    bool match = true;
    // Each pair asked for must be present and equal in the component's written fields. The first
    // component to pass wins, in the engine's own order.
    for (auto& [k, v] : where.items()) match &= fields.contains(k) && fields[k] == v;
    if (match && CentreOf(c->gameObject(), out)) return out;
  }
  throw std::runtime_error("no " + type + " with " + where.dump());
}

// Plays the commands in order and stops at the first failure; what earlier commands did to the
// engine stays done. Points are resolved only when their command comes up, so a script can name an
// object that an earlier command brought into being.
void Headless::Run(const std::vector<ScriptCommand>& script) {
  using K = ScriptCommand::Kind;
  for (const ScriptCommand& c : script) {
    try {
      switch (c.kind) {
        case K::Wait: Wait(static_cast<float>(c.seconds)); break;
        case K::Frames: Frames(c.frames); break;
        case K::Down: Down(Resolve(c.point), c.finger); break;
        case K::Move: Move(Resolve(c.point), c.finger); break;
        case K::Up: Up(Resolve(c.point), c.finger); break;
        case K::Tap: Tap(Resolve(c.point), c.finger); break;
        case K::Drag: {
          // Both ends are fixed before the press, so a target that moves during the drag is not
          // followed.
          Vec2 from = Resolve(c.point);
          Vec2 to = Resolve(c.to);
          Drag(from, to, static_cast<float>(c.seconds), c.finger);
          break;
        }
        case K::Key: Key(c.text); break;
        case K::Dump: {
          Json d = dump ? dump() : DumpEngineState(_engine);
          std::ofstream out(c.text);
          if (!out) throw std::runtime_error("cannot write " + c.text);
          out << d.dump(1) << "\n";
          break;
        }
        case K::Screenshot:
          // Unlike a dump, a screenshot has no fallback: without the hook the command fails.
          if (!screenshot || !screenshot(c.text)) throw std::runtime_error("cannot write the screenshot " + c.text);
          break;
      }
    } catch (const ScriptError&) {
      // Passed on unchanged, as it already carries its line; the handler below would put a second
      // "line N:" in front. It must come first because ScriptError is also a std::exception.
      throw;
    } catch (const std::exception& e) {
      throw ScriptError(c.line, e.what());
    }
  }
}

static Json Vec(Vec3 v) { return Json::array({v.x, v.y, v.z}); }

Json DumpEngineState(Engine& engine) {
  Json d;
  d["scene"] = engine.sceneName();
  d["time"] = engine.time();
  Json objects = Json::array();
  for (GameObject* go : engine.AllObjects()) {
    // Inactive objects stay in the dump, marked by "active".
    if (!go || go->destroyed()) continue;
    Json o;
    o["path"] = go->Path();
    o["active"] = go->activeInHierarchy();
    o["position"] = Vec(go->transform().position());
    o["scale"] = Vec(go->transform().lossyScale());
    o["rotation"] = go->transform().eulerAngles().z;
    Json renderers = Json::array(), animators = Json::array(), sources = Json::array(), lights = Json::array();
    for (auto& c : go->components()) {
      // A component lands in the first branch that fits, and types outside these four are left
      // out.
      if (auto* r = dynamic_cast<SpriteRenderer*>(c.get())) {
        Color col = r->EffectiveColor();
        renderers.push_back({{"sprite", r->sprite ? Json(r->sprite->picture) : Json(nullptr)},
                             {"shown", r->shown()},
                             {"layer", r->sortingLayerName()},
                             {"order", r->sortingOrder},
                             {"color", Json::array({col.r, col.g, col.b, col.a})}});
      } else if (auto* a = dynamic_cast<Animator*>(c.get())) {
        animators.push_back({{"state", a->currentStateName()}, {"parameters", a->DumpParameters()}});
      } else if (auto* s = dynamic_cast<AudioSource*>(c.get())) {
        sources.push_back({{"clip", s->clip() ? Json(s->clip()->name) : Json(nullptr)},
                           {"playing", s->isPlaying()},
                           {"volume", s->volume()}});
      } else if (auto* l = dynamic_cast<Light2D*>(c.get())) {
        lights.push_back({{"enabled", l->enabled()}, {"intensity", l->intensity}, {"range", l->range}});
      }
    }
    // Empty lists are omitted, so a reader must test for the key.
    if (!renderers.empty()) o["renderers"] = renderers;
    if (!animators.empty()) o["animators"] = animators;
    if (!sources.empty()) o["audioSources"] = sources;
    if (!lights.empty()) o["lights"] = lights;
    objects.push_back(o);
  }
  d["objects"] = objects;
  Json sounds = Json::array();
  // Takes the sounds out of the audio's list, so a dump changes what the next one reports.
  for (auto& s : engine.audio().TakeStartedSounds()) sounds.push_back({{"clip", s.clip}, {"object", s.source}});
  d["sounds"] = sounds;
  return d;
}

}  // namespace moffles
