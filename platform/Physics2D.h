// 2D colliders, trigger contacts and point and ray queries. No dynamics: everything moves by
// script.
//
// Contacts: two enabled colliders on active objects, at least one a trigger and at least one
// belonging to a body (a Rigidbody2D on the collider's object or an ancestor), and not both on the
// same body, enter when they start to overlap, stay every step after that while they do, and exit
// when they stop, or when one is disabled, its object deactivated or it is destroyed (then at once,
// from its OnDisable). A pair that stops qualifying (a trigger flag or a body changes) exits at the
// next step, and a pair whose body object changes exits and enters again.
//
// The calls go to every component of each collider's own object and of its body's object (once
// when they are the same object), enabled or not, with the other collider as the argument. Every
// component that heard the enter hears the exit, even when its object has just been deactivated;
// an enter cut short by a handler (which disabled or destroyed a collider) is closed by exits to
// the components that heard it, and no others.
//
// Order within a step: first every exit, then every enter, then every stay; within each, pairs by
// the creation order of their first collider, then of their second; within a pair, the side of the
// older collider first; within a side, the collider's object's components in order, then the body
// object's.
//
// Handlers may move, enable, disable, create or destroy colliders: moves and new colliders count
// from the next step; a disabled or destroyed collider's remaining calls of this step are dropped
// and its contacts exit at once.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/BoxCollider2D.h"
#include "platform/CircleCollider2D.h"
#include "platform/Collider2D.h"
#include "platform/Component.h"
#include "platform/Math.h"
#include "platform/Rigidbody2D.h"
#include "platform/TypeRegistry.h"

namespace moffles {

class Engine;

struct RaycastHit2D {
  Collider2D* collider = nullptr;
  Vec2 point{};
  explicit operator bool() const { return collider != nullptr; }
};

class PhysicsWorld {
 public:
  explicit PhysicsWorld(Engine& engine);
  ~PhysicsWorld();
  PhysicsWorld(const PhysicsWorld&) = delete;
  PhysicsWorld& operator=(const PhysicsWorld&) = delete;

  // Frame step 3: trigger enter/stay/exit for the current collider positions.
  void Step();

  // Every enabled collider on an active object containing the world point (triggers included
  // unless told otherwise), in creation order. Replaces the contents of out.
  void OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out,
                       bool includeTriggers = true) const;
  // The collider containing the point nearest along the view axis, as Raycast picks it.
  Collider2D* OverlapPoint(Vec2 world, bool includeTriggers = true) const;
  // From the main camera through a screen point: the collider nearest along the view axis (the
  // smallest world z of its object); on equal z the one created first.
  RaycastHit2D Raycast(Vec2 screenPoint, bool includeTriggers = true) const;

  // Bookkeeping, called by colliders.
  void Register(Collider2D* c);
  void Unregister(Collider2D* c);
  // The enabled colliders on active objects, in creation order.
  const std::vector<Collider2D*>& colliders() const { return _colliders; }
  size_t contactCount() const;

 private:
  struct Contact;
  struct Proxy;
  struct SweepEntry;
  struct Pair;
  enum class Call : uint8_t { Enter, Stay, Exit };

  void FindPairs();
  void MergeContacts();
  void Dispatch();
  void DeliverEnter(Contact& c);
  void DeliverStay(Contact& c);
  void DeliverExit(Contact& c);
  void NotifySide(Call call, const Contact* live, Ref<Collider2D> self, Ref<GameObject> body,
                  Ref<Collider2D> other, int limit, int* heard);
  void NotifyObject(Call call, const Contact* live, Ref<GameObject> target, Ref<Collider2D> other,
                    int limit, int& calls, int* heard);

  [[maybe_unused]] Engine& _engine;     // not read yet; clang would stop the browser build
  std::vector<Collider2D*> _colliders;  // sorted by id
  std::vector<Contact> _contacts;       // sorted by pair key; dead entries wait for the next step
  std::vector<Contact> _scratch;
  // Per-step buffers, kept between steps so a steady step does not allocate.
  std::vector<Proxy> _proxies;  // in creation order
  std::vector<SweepEntry> _sweep;
  std::vector<Pair> _pairs;
  std::vector<Contact> _exiting;    // ended this step; alive until their exit is delivered
  std::vector<uint32_t> _entering;  // indices into _contacts
  std::vector<uint32_t> _staying;
  bool _stepping = false;
};

struct Physics2D {
  static RaycastHit2D Raycast(Vec2 screenPoint);
  static Collider2D* OverlapPoint(Vec2 world);
};

}  // namespace moffles
