#pragma once
// The routines of a world: started by a component, resumed by the frame loop when their wait is over (at
// most once per frame), stopped with their owner. A routine that throws ends there; the error is logged.
#include <cstdint>
#include <functional>
#include <memory>
#include <unordered_map>
#include <vector>

#include "engine/kernel/FrameTime.h"
#include "engine/kernel/Routine.h"
#include "engine/object/Handle.h"

namespace engine {

class Component;

struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  Routine::Handle handle;
  WaitKind waitKind = WaitKind::None;
  double until = 0;        // the end of a timed wait, on its clock
  int64_t waitFrame = 0;   // the frame the wait began: no resume within it
  std::function<bool()> condition;
  uint64_t awaited = 0;    // the routine awaited
  bool running = false;
  bool done = false;
  bool stopRequested = false;
};

class RoutineScheduler {
 public:
  explicit RoutineScheduler(const FrameTime& time) : time_(time) {}
  RoutineScheduler(const RoutineScheduler&) = delete;
  RoutineScheduler& operator=(const RoutineScheduler&) = delete;
  ~RoutineScheduler() { Clear(); }
  // Drops every routine without resuming it.
  void Clear();

  // Runs the body at once up to its first wait; an empty handle when the owner cannot run routines.
  RoutineHandle Start(Component& owner, Routine routine);
  void Stop(RoutineHandle handle);
  void StopAllOf(Component& owner);
  bool IsRunning(RoutineHandle handle) const { return index_.count(handle.id) != 0; }

  // The frame's routine phase: every wait but the end of the frame.
  void RunDue();
  // After the frame's drawing: the routines waiting for the end of the frame.
  void RunEndOfFrame();

  // A routine suspends on `wait`; false when there is nothing to wait for.
  bool BeginWait(RoutineState& routine, const Routine::Waiter& wait);
  // A routine awaits `child`, which starts at once under the same owner.
  RoutineHandle StartChild(RoutineState& parent, Routine child);

 private:
  bool Ready(const RoutineState& s) const;
  void Resume(RoutineState& s);
  void Finish(RoutineState& s);
  void Compact();

  const FrameTime& time_;
  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::unordered_map<uint64_t, RoutineState*> index_;
  uint64_t nextId_ = 1;
  size_t endOfFrameWaits_ = 0;
  bool dirty_ = false;
};

}  // namespace engine
