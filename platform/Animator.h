// Animation state machines. (Being filled in: controllers from JSON, states, transitions, tracks.)
#pragma once

namespace moffles {

class Engine;

class AnimationSystem {
 public:
  explicit AnimationSystem(Engine& engine) : _engine(engine) {}
  // Frame step 7: every enabled animator advances by dt.
  void Step(float dt);

 private:
  Engine& _engine;
};

}  // namespace moffles
