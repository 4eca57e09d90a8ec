// 2D colliders and queries. (Being filled in: colliders, trigger contacts, ray casts.)
#pragma once

namespace moffles {

class Engine;

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine) : _engine(engine) {}
  // Frame step 3: trigger enter/stay/exit for the current collider positions.
  void Step();

 private:
  Engine& _engine;
};

}  // namespace moffles
