// The base of the 2D colliders. A collider takes part in contacts and queries while it is enabled
// on an active object: it joins the world in OnEnable and leaves it in OnDisable, and leaving ends
// its contacts at once (OnDisable also runs before a destroy).
#pragma once

#include <cstdint>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Shape2D.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  bool isTrigger = false;

  Collider2D();

  // The body grouping this collider: on its object or the nearest ancestor; null when none.
  Rigidbody2D* attachedRigidbody() const;
  // World-space tests, with the object's current transform.
  virtual Shape2D WorldShape() const = 0;
  virtual bool OverlapPoint(Vec2 world) const = 0;
  virtual Rect WorldAABB() const = 0;
  bool Overlaps(const Collider2D& other) const;
  // Creation order: ties in queries and the order of contact calls follow it.
  uint32_t id() const { return _id; }

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Collider2D>& t);

 private:
  uint32_t _id;
};

}  // namespace moffles
