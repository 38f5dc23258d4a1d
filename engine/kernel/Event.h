#pragma once
// Multicast events. Raising calls subscribers synchronously in subscription order over a snapshot, so a
// subscriber may leave or join while it is called. A subscription tied to a component is dropped once that
// component is destroyed. A handler that throws is logged and skipped; the others are still called.
#include <algorithm>
#include <cstdint>
#include <functional>
#include <utility>
#include <vector>

#include "engine/kernel/StepGuard.h"
#include "engine/object/Handle.h"

namespace engine {

class Component;

struct Subscription {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

template <class... Args>
class Event {
 public:
  using Handler = std::function<void(Args...)>;

  // `owner` (may be null) ties the subscription to a component's lifetime.
  Subscription Add(Handler handler, const Handled* owner = nullptr) {
    Entry e{NextId(), std::move(handler), OwnerRef(owner), owner != nullptr};
    entries_.push_back(e);
    return Subscription{e.id};
  }
  bool Remove(Subscription s) {
    auto& v = entries_;
    auto it = std::find_if(v.begin(), v.end(), [&](const Entry& e) { return e.id == s.id; });
    if (it == v.end()) return false;
    v.erase(it);
    return true;
  }
  // Removes every subscription tied to `owner`.
  void RemoveOwner(const Handled* owner) {
    Ref<Handled> r = OwnerRef(owner);
    std::erase_if(entries_, [&](const Entry& e) { return e.owned && e.owner == r; });
  }
  void Clear() { entries_.clear(); }
  size_t Count() const {
    Prune();
    return entries_.size();
  }

  void Raise(Args... args) const {
    Prune();
    auto snapshot = entries_;
    for (auto& e : snapshot) {
      if (e.owned && !e.owner) continue;  // destroyed during this raise
      try {
        e.handler(args...);
      } catch (const ContentError&) {
        throw;
      } catch (...) {
        Failed(e);
      }
    }
  }
  void operator()(Args... args) const { Raise(std::forward<Args>(args)...); }

 private:
  struct Entry {
    uint64_t id;
    Handler handler;
    Ref<Handled> owner;
    bool owned;
    bool failureLogged = false;
  };
  // Inside the catch block of a handler's call (`e` is the snapshot's copy).
  void Failed(const Entry& e) const {
    bool unused = false;
    auto it = std::find_if(entries_.begin(), entries_.end(), [&](const Entry& x) { return x.id == e.id; });
    detail::HandlerFailed(e.owned ? e.owner.get() : nullptr, it != entries_.end() ? it->failureLogged : unused);
  }
  static Ref<Handled> OwnerRef(const Handled* owner) { return Ref<Handled>(owner); }
  static uint64_t NextId() {
    static uint64_t next = 0;
    return ++next;
  }
  void Prune() const {
    std::erase_if(entries_, [](const Entry& e) { return e.owned && !e.owner; });
  }
  mutable std::vector<Entry> entries_;
};

}  // namespace engine
