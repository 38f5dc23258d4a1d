#pragma once
// Calls scheduled by name on game time (Invoke, InvokeRepeating): frozen at time scale 0, fired while their
// owner is inactive, dropped with its destruction. A repeating call never fires twice in a frame to catch up.
#include <cstdint>
#include <deque>
#include <functional>
#include <string>

#include "engine/kernel/FrameTime.h"
#include "engine/object/Handle.h"

namespace engine {

class Component;

class ScheduledCalls {
 public:
  explicit ScheduledCalls(const FrameTime& time) : time_(time) {}
  ScheduledCalls(const ScheduledCalls&) = delete;
  ScheduledCalls& operator=(const ScheduledCalls&) = delete;

  // `rate` < 0: once.
  void Add(Component& owner, const std::string& name, double delay, double rate, std::function<void()> call);
  // Every call of `owner`, or only those named `*name`.
  void Cancel(Component& owner, const std::string* name);
  void CancelAll(Component& owner) { Cancel(owner, nullptr); }
  bool IsScheduled(const Component& owner, const std::string* name) const;

  // The frame's phase for scheduled calls: every call that is due, in the order they were scheduled.
  void RunDue();
  void Clear() { calls_.clear(); }

 private:
  struct Entry {
    Ref<Component> owner;
    std::string name;
    double due;
    double rate;
    std::function<void()> call;
    bool cancelled = false;
  };
  void Drop(Entry& e, Component* owner);

  const FrameTime& time_;
  std::deque<Entry> calls_;
};

}  // namespace engine
