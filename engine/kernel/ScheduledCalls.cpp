/*
 * Keeps named calls in a deque in the order they were added and fires the due ones from RunDue.
 * Cancelling only marks an entry, so a running call may cancel itself or others while RunDue walks
 * the deque; marked entries leave at the end of that pass. Add and Drop keep the owner's
 * invokeCount_ in step with its unmarked entries.
 */
#include "engine/kernel/ScheduledCalls.h"

#include <algorithm>
#include <utility>

#include "engine/kernel/StepGuard.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine {

void ScheduledCalls::Add(Component& owner, const std::string& name, double delay, double rate,
                         std::function<void()> call) {
  if (rate >= 0 && rate < 1e-5) {
    Log::Error("InvokeRepeating \"" + name + "\": the rate must be above 0");
    return;
  }
  calls_.push_back(Entry{Ref<Component>(&owner), name, time_.time + std::max(0.0, delay), rate, std::move(call)});
  owner.invokeCount_++;
}

void ScheduledCalls::Drop(Entry& e, Component* owner) {
  e.cancelled = true;
  if (owner) owner->invokeCount_--;
}

void ScheduledCalls::Cancel(Component& owner, const std::string* name) {
  Ref<Component> ref(&owner);
  for (auto& e : calls_)
    if (!e.cancelled && e.owner == ref && (!name || e.name == *name)) Drop(e, &owner);
}

bool ScheduledCalls::IsScheduled(const Component& owner, const std::string* name) const {
  // The count spares the walk over the deque for an owner with nothing scheduled.
  if (owner.invokeCount_ == 0) return false;
  Ref<Component> ref(&owner);
  for (auto& e : calls_)
    if (!e.cancelled && e.owner == ref && (!name || e.name == *name)) return true;
  return false;
}

void ScheduledCalls::RunDue() {
  // The size is fixed before the loop, so a call added by a running call waits for the next
  // RunDue, even with a delay of 0.
  const size_t n = calls_.size();
  for (size_t i = 0; i < n; ++i) {
    Entry& e = calls_[i];
    if (e.cancelled) continue;
    Component* owner = e.owner.get();
    if (!owner || owner->isDestroying()) {
      Drop(e, owner);
      continue;
    }
    if (time_.time + 1e-9 < e.due) continue;
    if (e.rate < 0) {
      // Dropped and moved out before it runs: inside the call this entry no longer counts as
      // scheduled, and the same name can be added again.
      Drop(e, owner);
      auto call = std::move(e.call);
      CallStep(*owner, Step::ScheduledCall, call);
    } else {
      e.due += e.rate;
      // With due 1.0, rate 0.1 and time 1.5, due becomes 1.1 and is then raised to 1.5, so the
      // next firing comes in the next pass.
      if (e.due < time_.time) e.due = time_.time;  // never fire twice in a frame to catch up
      // In place: growing a deque at its end keeps its elements where they are.
      CallStep(*owner, Step::ScheduledCall, e.call);
    }
  }
  while (!calls_.empty() && calls_.front().cancelled) calls_.pop_front();
  if (calls_.size() > 256) {
    size_t cancelled = 0;
    for (auto& e : calls_) cancelled += e.cancelled;
    // Needed for marked entries stuck behind a live one at the front; of 300 entries, at least 151
    // must be cancelled.
    if (cancelled * 2 > calls_.size()) std::erase_if(calls_, [](const Entry& e) { return e.cancelled; });
  }
}

}  // namespace engine
