// Pointer input. (Being filled in: pointers per finger and mouse, hit tests, press/click/drag/drop.)
#pragma once

namespace moffles {

class Engine;

class PointerSystem {
 public:
  explicit PointerSystem(Engine& engine) : _engine(engine) {}
  // Frame step 4: delivers the pointer events queued since the last frame.
  void ProcessFrame();
  // After the frame: forget this frame's key presses.
  void EndFrame();

 private:
  Engine& _engine;
};

}  // namespace moffles
