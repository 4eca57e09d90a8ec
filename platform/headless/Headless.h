// The headless front end: no window and no audio device, a fixed time step, seeded chance and
// scripted input in world coordinates. Every test and benchmark runs the engine through it.
#pragma once

#include <functional>
#include <string>
#include <vector>

#include "platform/Math.h"
#include "platform/TypeRegistry.h"
#include "platform/headless/Script.h"

namespace moffles {

class Engine;

class Headless {
 public:
  static constexpr float kStep = 1.0f / 60.0f;

  explicit Headless(Engine& engine, int width = 1920, int height = 1080, uint64_t seed = 1);

  Engine& engine() { return _engine; }
  void Frames(int n);
  // Game seconds in whole fixed steps (rounded up).
  void Wait(float seconds);

  // Fingers in world coordinates; each call queues the event and runs one frame.
  void Down(Vec2 world, int finger = 0);
  void Move(Vec2 world, int finger = 0);
  void Up(Vec2 world, int finger = 0);
  void Tap(Vec2 world, int finger = 0);
  // Down at `from`, even moves every frame for `seconds`, up at `to`.
  void Drag(Vec2 from, Vec2 to, float seconds = 0.4f, int finger = 0);
  void Key(const std::string& name);
  Vec2 ToScreen(Vec2 world) const;

  // A point of a script: [x, y], an object's name or path, or a component query. Throws
  // std::runtime_error when nothing matches.
  Vec2 Resolve(const Json& point) const;

  // Plays a parsed script. Screenshots and dumps go through these hooks.
  std::function<bool(const std::string& file)> screenshot;
  std::function<Json()> dump;
  void Run(const std::vector<ScriptCommand>& script);

 private:
  Engine& _engine;
};

// The generic part of a state dump: scene, time, every object with its renderers, animators and
// audio sources, and the sounds started since the last call.
Json DumpEngineState(Engine& engine);

}  // namespace moffles
