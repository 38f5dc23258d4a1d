#pragma once
// Weak handles. Every object, component and data asset owns a slot in one process-wide table; a Ref<T>
// names the slot and its generation, so it reads as empty once its target has been torn down.
#include <cstdint>
#include <functional>
#include <type_traits>
#include <vector>

namespace engine {

class Handled;

class HandleTable {
 public:
  struct Slot {
    Handled* target = nullptr;
    uint32_t generation = 1;
  };
  static uint32_t Acquire(Handled* target);
  static void Release(uint32_t slot);
  static Handled* Resolve(uint32_t slot, uint32_t generation) {
    auto& slots = Slots();
    if (slot >= slots.size()) return nullptr;
    const Slot& s = slots[slot];
    return s.generation == generation ? s.target : nullptr;
  }
  static uint32_t GenerationOf(uint32_t slot) { return Slots()[slot].generation; }
  static size_t LiveCount();

 private:
  static std::vector<Slot>& Slots();
  static std::vector<uint32_t>& FreeList();
};

// Base of everything a Ref<T> can point at.
class Handled {
 public:
  Handled() : slot_(HandleTable::Acquire(this)), generation_(HandleTable::GenerationOf(slot_)) {}
  Handled(const Handled&) = delete;
  Handled& operator=(const Handled&) = delete;
  virtual ~Handled() { HandleTable::Release(slot_); }

  uint32_t handleSlot() const { return slot_; }
  uint32_t handleGeneration() const { return generation_; }
  // A stable id for logs and dumps; unique among live things.
  uint64_t instanceId() const { return (static_cast<uint64_t>(generation_) << 32) | slot_; }

 private:
  uint32_t slot_;
  uint32_t generation_;
};

template <class T>
class Ref {
 public:
  Ref() = default;
  Ref(std::nullptr_t) {}
  Ref(const T* target) {  // NOLINT: implicit like a pointer
    if (target) {
      slot_ = static_cast<const Handled*>(target)->handleSlot();
      generation_ = static_cast<const Handled*>(target)->handleGeneration();
    }
  }
  Ref(const T& target) : Ref(&target) {}  // NOLINT
  template <class U, class = std::enable_if_t<std::is_base_of_v<T, U> && !std::is_same_v<T, U>>>
  Ref(const Ref<U>& other) : Ref(other.get()) {}  // NOLINT

  T* get() const {
    if (generation_ == 0) return nullptr;
    return static_cast<T*>(HandleTable::Resolve(slot_, generation_));
  }
  T* operator->() const { return get(); }
  T& operator*() const { return *get(); }
  explicit operator bool() const { return get() != nullptr; }
  bool IsAlive() const { return get() != nullptr; }
  void Reset() { slot_ = 0, generation_ = 0; }

  template <class U>
  Ref<U> As() const {
    return Ref<U>(dynamic_cast<U*>(get()));
  }

  // Two refs are equal when they named the same target, even after it died.
  friend bool operator==(const Ref& a, const Ref& b) { return a.slot_ == b.slot_ && a.generation_ == b.generation_; }
  friend bool operator==(const Ref& a, std::nullptr_t) { return a.get() == nullptr; }
  friend bool operator==(const Ref& a, const T* b) { return a.get() == b; }

  uint32_t slot() const { return slot_; }
  uint32_t generation() const { return generation_; }

 private:
  uint32_t slot_ = 0;
  uint32_t generation_ = 0;
};

}  // namespace engine

template <class T>
struct std::hash<engine::Ref<T>> {
  size_t operator()(const engine::Ref<T>& r) const noexcept {
    return std::hash<uint64_t>()((static_cast<uint64_t>(r.generation()) << 32) | r.slot());
  }
};
