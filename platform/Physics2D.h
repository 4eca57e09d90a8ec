// 2D colliders, trigger contacts and point and ray queries. No dynamics: everything moves by script.
//
// Contacts: two enabled colliders on active objects, at least one a trigger and at least one
// belonging to a body (a Rigidbody2D on the collider's object or an ancestor), enter when they
// start to overlap, stay every frame while they do and exit when they stop, or when one is
// disabled or destroyed. The calls go to the components of each collider's own object and of its
// body's object (once when they are the same object).
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Engine;
class Rigidbody2D;

class Collider2D : public Component {
 public:
  Vec2 offset{0, 0};
  bool isTrigger = false;

  // The body grouping this collider: on its object or the nearest ancestor; null when none.
  Rigidbody2D* attachedRigidbody() const;
  // World-space tests, with the object's current transform.
  virtual bool OverlapPoint(Vec2 world) const = 0;
  virtual Rect WorldAABB() const = 0;
  bool Overlaps(const Collider2D& other) const;

  void OnEnable() override;
  void OnDisable() override;
  static void Describe(TypeInfo<Collider2D>& t);
};

// An oriented box: turns and scales with its object.
class BoxCollider2D : public Collider2D {
 public:
  Vec2 size{1, 1};
  bool OverlapPoint(Vec2 world) const override;
  Rect WorldAABB() const override;
  // The four corners in world space, counter-clockwise.
  void WorldCorners(Vec2 out[4]) const;
  static void Describe(TypeInfo<BoxCollider2D>& t);
};

class CircleCollider2D : public Collider2D {
 public:
  float radius = 0.5f;
  bool OverlapPoint(Vec2 world) const override;
  Rect WorldAABB() const override;
  Vec2 WorldCenter() const;
  float WorldRadius() const;  // scaled by the larger of the object's |scale| x and y
  static void Describe(TypeInfo<CircleCollider2D>& t);
};

// The body marker: kinematic, moved by script. It only groups colliders for contacts.
class Rigidbody2D : public Component {
 public:
  static void Describe(TypeInfo<Rigidbody2D>& t);
};

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();

  // Frame step 3: trigger enter/stay/exit for the current collider positions.
  void Step();

  // Every enabled collider on an active object containing the world point (triggers included
  // unless told otherwise), in no particular order.
  void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out, bool includeTriggers = true) const;
  Collider2D* OverlapPoint(Vec2 world, bool includeTriggers = true) const;
  // From the main camera through a screen point: the collider nearest along the view axis (the
  // smallest world z of its object).
  RaycastHit2D Raycast(Vec2 screenPoint, bool includeTriggers = true) const;

  // Bookkeeping, called by colliders.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  const std::vector<Collider2D*>& colliders() const { return _colliders; }
  size_t contactCount() const;

 private:
  struct Contact;
  Engine& _engine;
  std::vector<Collider2D*> _colliders;
  std::vector<Contact> _contacts;  // sorted by pair key
  std::vector<Contact> _scratch;
};

struct Physics2D {
  static RaycastHit2D Raycast(Vec2 screenPoint);
  static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace moffles
