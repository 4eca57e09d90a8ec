// Multicast events. Handlers run in subscription order; a handler added during a call waits for the
// next call, one removed during a call is skipped. A handler subscribed through an Object owner is
// dropped once that owner is destroyed, so long-lived and class-wide events never reach the dead.
#pragma once

#include <array>
#include <cstring>
#include <functional>
#include <memory>
#include <vector>

#include "platform/Object.h"

namespace moffles {

template <class... Args>
class Event {
 public:
  using Key = std::array<unsigned char, 24>;

  // Subscribe a member function; the object is the owner.
  template <class C>
  void Add(C* owner, void (C::*method)(Args...)) {
    auto e = std::make_unique<Entry>();
    e->owner.Reset(AsObject(owner));
    e->hasOwner = true;
    e->key = MakeKey(owner, method);
    e->fn = [owner, method](Args... args) { (owner->*method)(args...); };
    _entries.push_back(std::move(e));
  }

  // Subscribe a callable tied to an owner's life. Remove it with RemoveAll(owner).
  template <class F>
  void Add(Object* owner, F&& fn) {
    auto e = std::make_unique<Entry>();
    e->owner.Reset(owner);
    e->hasOwner = owner != nullptr;
    e->ownerOnly = true;
    std::memcpy(e->key.data(), &owner, sizeof(owner));
    e->fn = std::forward<F>(fn);
    _entries.push_back(std::move(e));
  }

  template <class C>
  void Remove(C* owner, void (C::*method)(Args...)) {
    Key k = MakeKey(owner, method);
    for (auto& e : _entries)
      if (!e->removed && !e->ownerOnly && e->key == k) {
        e->removed = true;
        break;
      }
    Compact();
  }

  // Remove every subscription owned by this object.
  void RemoveAll(const Object* owner) {
    for (auto& e : _entries)
      if (!e->removed && e->hasOwner && e->owner.Get() == owner) e->removed = true;
    Compact();
  }

  void Invoke(Args... args) {
    if (_entries.empty()) return;
    ++_depth;
    const size_t n = _entries.size();
    for (size_t i = 0; i < n; ++i) {
      Entry& e = *_entries[i];
      if (e.removed) continue;
      if (e.hasOwner && !e.owner) {
        e.removed = true;
        continue;
      }
      e.fn(args...);
    }
    --_depth;
    Compact();
  }
  void operator()(Args... args) { Invoke(args...); }

  // Live subscriptions (owners still alive).
  size_t Count() const {
    size_t n = 0;
    for (auto& e : _entries)
      if (!e->removed && (!e->hasOwner || e->owner)) ++n;
    return n;
  }
  bool Empty() const { return Count() == 0; }
  void Clear() {
    for (auto& e : _entries) e->removed = true;
    Compact();
  }

 private:
  struct Entry {
    Ref<Object> owner;
    bool hasOwner = false;
    bool ownerOnly = false;
    bool removed = false;
    Key key{};
    std::function<void(Args...)> fn;
  };

  template <class C, class M>
  static Key MakeKey(C* owner, M method) {
    static_assert(sizeof(void*) + sizeof(M) <= sizeof(Key), "member pointer too large");
    Key k{};
    const void* p = owner;
    std::memcpy(k.data(), &p, sizeof(p));
    std::memcpy(k.data() + sizeof(p), &method, sizeof(M));
    return k;
  }
  template <class C>
  static Object* AsObject(C* p) {
    if constexpr (std::is_base_of_v<Object, C>)
      return p;
    else
      return dynamic_cast<Object*>(p);
  }
  void Compact() {
    if (_depth > 0) return;
    std::erase_if(_entries, [](const std::unique_ptr<Entry>& e) {
      return e->removed || (e->hasOwner && !e->owner);
    });
  }

  std::vector<std::unique_ptr<Entry>> _entries;
  int _depth = 0;
};

}  // namespace moffles
