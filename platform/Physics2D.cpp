#include "platform/Physics2D.h"

#include <algorithm>
#include <cassert>

#include "platform/Engine.h"
#include "platform/Rendering.h"

namespace moffles {

namespace {
uint64_t PairKey(uint32_t lo, uint32_t hi) {
  return (uint64_t{lo} << 32) | hi;
}
uint32_t KeyLow(uint64_t key) {
  return static_cast<uint32_t>(key >> 32);
}
uint32_t KeyHigh(uint64_t key) {
  return static_cast<uint32_t>(key);
}
constexpr int kNone = -1;
constexpr int kAll = 1 << 30;
}  // namespace

struct PhysicsWorld::Contact {
  uint64_t key = 0;
  Ref<Collider2D> a, b;          // a is the older collider
  Ref<GameObject> bodyA, bodyB;  // each side's body object, when not the collider's own object
  // How many of a side's components have heard the enter: kNone before it, kAll once it is done.
  // An exit goes to the same ones, so an enter cut short by a handler gets a matching exit.
  int heardA = kNone, heardB = kNone;
  bool alive = true;
};

struct PhysicsWorld::Proxy {
  Shape2D shape;
  Collider2D* collider;
  Rigidbody2D* body;
  GameObject* bodyObject;  // null when none or the collider's own object
  uint32_t id;
  bool trigger;
};

struct PhysicsWorld::SweepEntry {
  float minX, maxX, minY, maxY;
  uint32_t proxy;
};

struct PhysicsWorld::Pair {
  uint64_t key;
  uint32_t a, b;  // proxy indices, a the older collider
};

PhysicsWorld::PhysicsWorld(Engine& engine) : _engine(engine) {}
PhysicsWorld::~PhysicsWorld() = default;

// ---- Registration ----------------------------------------------------------------------------

void PhysicsWorld::Register(Collider2D* c) {
  auto it = std::lower_bound(_colliders.begin(), _colliders.end(), c->id(),
                             [](const Collider2D* x, uint32_t id) { return x->id() < id; });
  assert((it == _colliders.end() || *it != c) && "collider registered twice");
  _colliders.insert(it, c);
}

void PhysicsWorld::Unregister(Collider2D* c) {
  auto it = std::lower_bound(_colliders.begin(), _colliders.end(), c->id(),
                             [](const Collider2D* x, uint32_t id) { return x->id() < id; });
  if (it == _colliders.end() || *it != c) return;
  _colliders.erase(it);
  // Its contacts end now, while both sides are still alive. Nested disables from the exit handlers
  // only mark entries, so these loops stay valid: nothing here or below grows the vectors.
  const uint32_t id = c->id();
  auto involves = [id](const Contact& k) { return KeyLow(k.key) == id || KeyHigh(k.key) == id; };
  for (size_t i = 0; i < _contacts.size(); ++i) {
    Contact& k = _contacts[i];
    if (!k.alive || !involves(k)) continue;
    k.alive = false;
    DeliverExit(k);
  }
  // Exits this step found but has not delivered yet: deliver them before the collider can go.
  for (size_t i = 0; i < _exiting.size(); ++i) {
    Contact& k = _exiting[i];
    if (!k.alive || !involves(k)) continue;
    k.alive = false;
    DeliverExit(k);
  }
}

size_t PhysicsWorld::contactCount() const {
  return static_cast<size_t>(
      std::count_if(_contacts.begin(), _contacts.end(), [](const Contact& k) { return k.alive; }));
}

// ---- The step -------------------------------------------------------------------------------

void PhysicsWorld::Step() {
  assert(!_stepping && "PhysicsWorld::Step called from a contact handler");
  _stepping = true;
  FindPairs();
  MergeContacts();
  Dispatch();
  _exiting.clear();
  _entering.clear();
  _staying.clear();
  _stepping = false;
}

// Sort and sweep on x over the world bounds, then the exact test on the survivors. The sweep runs
// over a compact copy of the bounds, which keeps the inner loop in cache.
void PhysicsWorld::FindPairs() {
  _proxies.clear();
  _sweep.clear();
  for (Collider2D* c : _colliders) {
    Proxy p;
    p.shape = c->WorldShape();
    Rect r = p.shape.Bounds();
    // A broken transform (NaN, infinity) would break the sort's ordering; such a collider touches
    // nothing.
    if (!std::isfinite(r.x) || !std::isfinite(r.y) || !std::isfinite(r.x + r.width) ||
        !std::isfinite(r.y + r.height))
      continue;
    p.collider = c;
    p.body = c->attachedRigidbody();
    p.bodyObject =
        p.body && p.body->gameObject() != c->gameObject() ? p.body->gameObject() : nullptr;
    p.id = c->id();
    p.trigger = c->isTrigger;
    _sweep.push_back(
        {r.x, r.x + r.width, r.y, r.y + r.height, static_cast<uint32_t>(_proxies.size())});
    _proxies.push_back(p);
  }
  // Proxies are in creation order, so equal edges fall back to it.
  std::sort(_sweep.begin(), _sweep.end(), [](const SweepEntry& x, const SweepEntry& y) {
    return x.minX != y.minX ? x.minX < y.minX : x.proxy < y.proxy;
  });

  _pairs.clear();
  const size_t n = _sweep.size();
  for (size_t i = 0; i < n; ++i) {
    const SweepEntry& e = _sweep[i];
    for (size_t j = i + 1; j < n && _sweep[j].minX <= e.maxX; ++j) {
      const SweepEntry& f = _sweep[j];
      if (f.minY > e.maxY || e.minY > f.maxY) continue;
      uint32_t pi = std::min(e.proxy, f.proxy), qi = std::max(e.proxy, f.proxy);
      const Proxy& p = _proxies[pi];
      const Proxy& q = _proxies[qi];
      if (!p.trigger && !q.trigger) continue;
      if (!p.body && !q.body) continue;
      if (p.body == q.body) continue;
      if (!Shape2D::Overlap(p.shape, q.shape)) continue;
      _pairs.push_back({PairKey(p.id, q.id), pi, qi});
    }
  }
  std::sort(_pairs.begin(), _pairs.end(),
            [](const Pair& x, const Pair& y) { return x.key < y.key; });
}

// Old contacts against this step's pairs, both sorted by key: what ended exits, what began enters,
// what goes on stays.
void PhysicsWorld::MergeContacts() {
  _scratch.clear();
  auto begin = [this](const Pair& p) {
    const Proxy& a = _proxies[p.a];
    const Proxy& b = _proxies[p.b];
    Contact k;
    k.key = p.key;
    k.a = a.collider;
    k.b = b.collider;
    k.bodyA = a.bodyObject;
    k.bodyB = b.bodyObject;
    _entering.push_back(static_cast<uint32_t>(_scratch.size()));
    _scratch.push_back(k);
  };
  size_t i = 0, j = 0;
  const size_t no = _contacts.size(), np = _pairs.size();
  while (i < no || j < np) {
    if (i < no && !_contacts[i].alive) {  // already exited by a disable
      ++i;
      continue;
    }
    if (j == np || (i < no && _contacts[i].key < _pairs[j].key)) {
      _exiting.push_back(_contacts[i++]);
      continue;
    }
    if (i == no || _pairs[j].key < _contacts[i].key) {
      begin(_pairs[j++]);
      continue;
    }
    Contact& old = _contacts[i++];
    const Pair& p = _pairs[j++];
    if (old.bodyA.Get() == _proxies[p.a].bodyObject &&
        old.bodyB.Get() == _proxies[p.b].bodyObject) {
      _staying.push_back(static_cast<uint32_t>(_scratch.size()));
      _scratch.push_back(old);
    } else {  // moved to another body: the old grouping ends, the new one begins
      _exiting.push_back(old);
      begin(p);
    }
  }
  _contacts.swap(_scratch);
  _scratch.clear();
}

void PhysicsWorld::Dispatch() {
  // Handlers may end contacts (marking them) but never add any, so indices and references into
  // these vectors stay valid throughout.
  for (size_t i = 0; i < _exiting.size(); ++i) {
    Contact& k = _exiting[i];
    if (!k.alive) continue;
    k.alive = false;
    DeliverExit(k);
  }
  for (uint32_t idx : _entering) DeliverEnter(_contacts[idx]);
  for (uint32_t idx : _staying) DeliverStay(_contacts[idx]);
}

void PhysicsWorld::DeliverEnter(Contact& k) {
  if (!k.alive) return;
  k.heardA = 0;
  NotifySide(Call::Enter, &k, k.a, k.bodyA, k.b, kAll, &k.heardA);
  if (!k.alive) return;
  k.heardA = kAll;
  k.heardB = 0;
  NotifySide(Call::Enter, &k, k.b, k.bodyB, k.a, kAll, &k.heardB);
  if (k.alive) k.heardB = kAll;
}

void PhysicsWorld::DeliverStay(Contact& k) {
  if (k.alive && k.heardA == kAll) NotifySide(Call::Stay, &k, k.a, k.bodyA, k.b, kAll, nullptr);
  if (k.alive && k.heardB == kAll) NotifySide(Call::Stay, &k, k.b, k.bodyB, k.a, kAll, nullptr);
}

void PhysicsWorld::DeliverExit(Contact& k) {
  // Copies: the handlers may end other contacts, but this one is already marked.
  Ref<Collider2D> a = k.a, b = k.b;
  Ref<GameObject> bodyA = k.bodyA, bodyB = k.bodyB;
  int toA = k.heardA, toB = k.heardB;
  k.heardA = k.heardB = kNone;
  if (toA > 0) NotifySide(Call::Exit, nullptr, a, bodyA, b, toA, nullptr);
  if (toB > 0) NotifySide(Call::Exit, nullptr, b, bodyB, a, toB, nullptr);
}

void PhysicsWorld::NotifySide(Call call, const Contact* live, Ref<Collider2D> self,
                              Ref<GameObject> body, Ref<Collider2D> other, int limit, int* heard) {
  Collider2D* s = self.Get();
  if (!s) return;
  int calls = 0;
  NotifyObject(call, live, Ref<GameObject>(s->gameObject()), other, limit, calls, heard);
  if (body) NotifyObject(call, live, body, other, limit, calls, heard);
}

// Each call may destroy the target object, the other collider, or add and remove components, so
// everything is looked up again before each call. Components added during the calls wait for the
// next step.
void PhysicsWorld::NotifyObject(Call call, const Contact* live, Ref<GameObject> target,
                                Ref<Collider2D> other, int limit, int& calls, int* heard) {
  GameObject* go = target.Get();
  if (!go) return;
  const size_t n = go->components().size();
  for (size_t i = 0; i < n && calls < limit; ++i) {
    go = target.Get();
    Collider2D* o = other.Get();
    if (!go || !o || (live && !live->alive) || i >= go->components().size()) return;
    Component* c = go->components()[i].get();
    ++calls;
    if (heard) ++*heard;  // counted first: a handler ending the contact has heard the enter
    switch (call) {
      case Call::Enter:
        c->OnTriggerEnter2D(*o);
        break;
      case Call::Stay:
        c->OnTriggerStay2D(*o);
        break;
      case Call::Exit:
        c->OnTriggerExit2D(*o);
        break;
    }
  }
}

// ---- Queries --------------------------------------------------------------------------------

void PhysicsWorld::OverlapPointAll(Vec2 world, std::vector<Collider2D*>& out,
                                   bool includeTriggers) const {
  out.clear();
  for (Collider2D* c : _colliders)
    if ((includeTriggers || !c->isTrigger) && c->OverlapPoint(world)) out.push_back(c);
}

Collider2D* PhysicsWorld::OverlapPoint(Vec2 world, bool includeTriggers) const {
  Collider2D* best = nullptr;
  float bestZ = 0;
  // In creation order, so a strictly nearer z is needed to replace: ties keep the oldest.
  for (Collider2D* c : _colliders) {
    if ((!includeTriggers && c->isTrigger) || !c->OverlapPoint(world)) continue;
    float z = c->transform().worldZ();
    if (!best || z < bestZ) {
      best = c;
      bestZ = z;
    }
  }
  return best;
}

RaycastHit2D PhysicsWorld::Raycast(Vec2 screenPoint, bool includeTriggers) const {
  Vec2 world = Camera::Main().ScreenToWorld(screenPoint);
  RaycastHit2D hit;
  hit.collider = OverlapPoint(world, includeTriggers);
  if (hit.collider) hit.point = world;
  return hit;
}

RaycastHit2D Physics2D::Raycast(Vec2 screenPoint) {
  return Engine::Current().physics().Raycast(screenPoint);
}

Collider2D* Physics2D::OverlapPoint(Vec2 world) {
  return Engine::Current().physics().OverlapPoint(world);
}

}  // namespace moffles
