// Keeps many small fingers from opening two doors at once. A finger resting on one door of the
// room (a side door, the stairs, the front door) holds every other door's collider off until half a
// second after it leaves, whatever else switches colliders meanwhile; and the guard tells how many
// fingers rest on something at all, so the doors can refuse taps while two or more do.
#pragma once

#include <vector>

#include "platform/Component.h"

namespace moffles {

class BoxCollider2D;
class Collider2D;

class DoorGuard {
 public:
  static constexpr float kHoldSeconds = 0.5f;

  // A door of the loaded room; its collider takes part from now on (until destroyed).
  static void Register(BoxCollider2D* collider);
  // Runs the guard once per frame, however many doors ask; returns the number of fingers whose
  // ray meets any collider.
  static int Step();
  // The guard is holding this door's collider off: nothing else may switch it on.
  static bool IsHeldOff(const Collider2D* collider);

 private:
  struct Entry {
    Ref<BoxCollider2D> collider;
    float heldUntil = 0;
    bool heldOff = false;
  };
  static std::vector<Entry>& Entries();
};

}  // namespace moffles
