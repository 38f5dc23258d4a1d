/*
 * Hands out, recycles and counts table slots. Release advances a slot's generation, so a Ref with
 * the old number stops resolving, and the free list reuses the slot released last first.
 */
#include "engine/object/Handle.h"

namespace engine {

std::vector<HandleTable::Slot>& HandleTable::Slots() {
  static std::vector<Slot> slots(1);  // slot 0 is never handed out
  return slots;
}

std::vector<uint32_t>& HandleTable::FreeList() {
  static std::vector<uint32_t> free;
  return free;
}

uint32_t HandleTable::Acquire(Handled* target) {
  auto& slots = Slots();
  auto& free = FreeList();
  if (!free.empty()) {
    uint32_t slot = free.back();
    free.pop_back();
    // The generation already moved on at release, so reuse only sets the target.
    slots[slot].target = target;
    return slot;
  }
  slots.push_back(Slot{target, 1});
  return static_cast<uint32_t>(slots.size() - 1);
}

void HandleTable::Release(uint32_t slot) {
  auto& s = Slots()[slot];
  s.target = nullptr;
  if (++s.generation == 0) s.generation = 1;  // 0 marks an empty Ref
  FreeList().push_back(slot);
}

size_t HandleTable::LiveCount() { return Slots().size() - 1 - FreeList().size(); }

}  // namespace engine
