// Every game object and component is an Object with a slot in one table. A weak handle (Ref<T>)
// remembers the slot and its generation, so a handle to a destroyed object reads as empty instead of
// dangling: the next owner of the slot has a newer generation.
#pragma once

#include <cstddef>
#include <cstdint>
#include <type_traits>
#include <vector>

namespace moffles {

class Object {
 public:
  Object();
  virtual ~Object();
  Object(const Object&) = delete;
  Object& operator=(const Object&) = delete;

  uint32_t slot() const { return _slot; }
  uint32_t generation() const { return _generation; }

  // The live object in a slot of the given generation, or null.
  static Object* Lookup(uint32_t slot, uint32_t generation);
  static size_t LiveCount();

 private:
  uint32_t _slot;
  uint32_t _generation;
};

// A weak handle. T may be an Object type or an interface implemented by one.
template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(T* p) { Reset(p); }
  template <class U, class = std::enable_if_t<std::is_convertible_v<U*, T*>>>
  Ref(const Ref<U>& o) {
    Reset(o.Get());
  }

  T* Get() const {
    if (_ptr == nullptr) return nullptr;
    return Object::Lookup(_slot, _generation) ? _ptr : nullptr;
  }
  T* operator->() const { return Get(); }
  T& operator*() const { return *Get(); }
  explicit operator bool() const { return Get() != nullptr; }
  bool operator==(const Ref& o) const { return Get() == o.Get(); }
  bool operator==(const T* p) const { return Get() == p; }

  void Reset(T* p = nullptr) {
    _ptr = p;
    _slot = _generation = 0;
    if (!p) return;
    const Object* o;
    if constexpr (std::is_base_of_v<Object, T>) {
      o = p;
    } else {
      o = dynamic_cast<const Object*>(p);
    }
    if (!o) {
      _ptr = nullptr;
      return;
    }
    _slot = o->slot();
    _generation = o->generation();
  }

 private:
  T* _ptr = nullptr;
  uint32_t _slot = 0;
  uint32_t _generation = 0;
};

}  // namespace moffles
