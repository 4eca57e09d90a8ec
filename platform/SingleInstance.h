// Single instances: the first live component of a kind publishes itself; a second one made while
// the first lives (a first scene loaded again) destroys its own object and leaves the first alone.
#pragma once

#include "platform/Engine.h"

namespace moffles {

// In Awake: true when `self` is now the instance; false when it destroyed its own object.
template <class T>
bool ClaimSingleInstance(Ref<T>& slot, T* self) {
  T* existing = slot.Get();
  if (existing && existing != self) {
    Destroy(self->gameObject());
    return false;
  }
  slot = self;
  return true;
}

// In OnDestroy: frees the slot if `self` holds it.
template <class T>
void ReleaseSingleInstance(Ref<T>& slot, T* self) {
  if (slot.Get() == self) slot = nullptr;
}

}  // namespace moffles
