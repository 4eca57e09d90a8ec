/*
 * Hands out a slot number to each object as it is constructed and takes it back on destruction, so
 * that a slot and generation can be turned into a pointer or null. Freed slots are reused, last
 * freed first, before the table grows.
 */
#include "platform/Object.h"

#include <cassert>

namespace moffles {

namespace {

struct Slot {
  Object* object = nullptr;
  uint32_t generation = 0;
};

// Slot 0 is never handed out, so a zeroed handle is always empty.
struct SlotTable {
  std::vector<Slot> slots{Slot{}};
  std::vector<uint32_t> free;
  size_t live = 0;
};

SlotTable& Table() {
  static SlotTable table;
  return table;
}

}  // namespace

Object::Object() {
  SlotTable& t = Table();
  if (!t.free.empty()) {
    _slot = t.free.back();
    t.free.pop_back();
  } else {
    _slot = static_cast<uint32_t>(t.slots.size());
    t.slots.push_back({});
  }
  // Taken only after push_back, which may move the slots.
  Slot& s = t.slots[_slot];
  s.object = this;
  // A slot's first owner gets generation 1, its destruction makes that 2 and the next owner gets
  // 3.
  _generation = ++s.generation;
  ++t.live;
}

Object::~Object() {
  SlotTable& t = Table();
  Slot& s = t.slots[_slot];
  assert(s.object == this);
  s.object = nullptr;
  ++s.generation;  // handles to this object now miss
  t.free.push_back(_slot);
  --t.live;
}

Object* Object::Lookup(uint32_t slot, uint32_t generation) {
  const SlotTable& t = Table();
  if (slot == 0 || slot >= t.slots.size()) return nullptr;
  const Slot& s = t.slots[slot];
  return s.generation == generation ? s.object : nullptr;
}

size_t Object::LiveCount() { return Table().live; }

}  // namespace moffles
