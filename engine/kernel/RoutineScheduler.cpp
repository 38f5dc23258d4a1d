/*
 * Steps coroutines through their waits. Start registers a state and runs the body, each co_await
 * reaches BeginWait to record what is awaited, and RunDue or RunEndOfFrame resumes the body later.
 * Finish destroys the coroutine but leaves its state in routines_ until Compact, so indexes and
 * references hold while bodies start and stop other routines. The coroutine's side finds the
 * scheduler through World::Current(), so a routine must run while its own world is current.
 */
#include "engine/kernel/RoutineScheduler.h"

#include <string>
#include <utility>

#include "engine/kernel/StepGuard.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine {

void RoutineScheduler::Clear() {
  for (auto& s : routines_)
    if (!s->done && s->handle) s->handle.destroy();
  routines_.clear();
  index_.clear();
  endOfFrameWaits_ = 0;
}

RoutineHandle RoutineScheduler::Start(Component& owner, Routine routine) {
  if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.isDestroying()) {
    Log::Error("A routine could not be started: the object \"" +
               (owner.object_ ? owner.name() : std::string("?")) + "\" is inactive");
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  RoutineState* s = state.get();
  s->id = nextId_++;
  s->owner = Ref<Component>(&owner);
  s->handle = routine.Release();
  if (!s->handle) return {};
  // Must be set before the first resume, because await_suspend dereferences it.
  s->handle.promise().state = s;
  routines_.push_back(std::move(state));
  index_[s->id] = s;
  owner.routineCount_++;
  // A body that ends without waiting is finished inside Resume; the caller still gets a non-empty
  // handle, for which IsRunning is false.
  RoutineHandle handle{s->id};
  Resume(*s);
  return handle;
}

void RoutineScheduler::Resume(RoutineState& s) {
  if (s.waitKind == WaitKind::EndOfFrame) --endOfFrameWaits_;
  s.waitKind = WaitKind::None;
  // While this is set the coroutine is on the call stack and must not be destroyed, so Finish only
  // records the request and the line after the resume carries it out.
  s.running = true;
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) Finish(s);
}

void RoutineScheduler::Finish(RoutineState& s) {
  if (s.done) return;
  if (s.running) {
    s.stopRequested = true;  // destroyed once it suspends
    return;
  }
  if (s.waitKind == WaitKind::EndOfFrame) --endOfFrameWaits_;
  s.waitKind = WaitKind::None;
  // Set before the destroy: a destructor of the routine's locals that stops this same routine then
  // returns early from Finish.
  s.done = true;
  dirty_ = true;
  s.handle.destroy();
  s.handle = {};
  // Leaving the index is what ends the wait of a routine awaiting this one.
  index_.erase(s.id);
  if (Component* c = s.owner.get()) c->routineCount_--;
}

void RoutineScheduler::Stop(RoutineHandle handle) {
  auto it = index_.find(handle.id);
  if (it != index_.end()) Finish(*it->second);
}

void RoutineScheduler::StopAllOf(Component& owner) {
  Ref<Component> ref(&owner);
  // The owner's count ends the scan early. A running routine is only flagged here, and its count
  // drops once it suspends.
  for (size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.done && s.owner == ref) Finish(s);
  }
}

bool RoutineScheduler::Ready(const RoutineState& s) const {
  // A wait begun in frame 10 can end in frame 11 at the earliest, even one of zero seconds.
  if (time_.frameCount <= s.waitFrame) return false;
  switch (s.waitKind) {
    // The small slack absorbs rounding in the clock: a wait until 1.0 is over at 0.9999999995.
    case WaitKind::Seconds: return time_.time + 1e-9 >= s.until;
    case WaitKind::SecondsRealtime: return time_.unscaledTime + 1e-9 >= s.until;
    case WaitKind::NextFrame: return true;
    case WaitKind::Condition: return s.condition && s.condition();
    case WaitKind::Routine: return index_.count(s.awaited) == 0;
    case WaitKind::None:
    case WaitKind::EndOfFrame: return false;
  }
  return false;
}

void RoutineScheduler::RunDue() {
  // The count is fixed first: routines started by a resumed body are appended, have already run to
  // their first wait and are looked at in a later pass. Growing the vector moves the pointers, not
  // the states, so s stays valid.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.running) continue;
    Component* owner = s.owner.get();
    if (!owner || owner->isDestroying()) {
      Finish(s);
      continue;
    }
    // The condition called by Ready may itself stop this routine, so done is tested again after
    // it.
    if (Ready(s) && !s.done) Resume(s);
  }
  Compact();
}

void RoutineScheduler::RunEndOfFrame() {
  // With nobody waiting for the end of the frame the scan is skipped, so each change to or from
  // that wait must keep the counter exact.
  const size_t n = endOfFrameWaits_ > 0 ? routines_.size() : 0;
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.running || s.waitKind != WaitKind::EndOfFrame) continue;
    Component* owner = s.owner.get();
    if (!owner || owner->isDestroying())
      Finish(s);
    else
      Resume(s);
  }
  Compact();
}

void RoutineScheduler::Compact() {
  if (!dirty_) return;
  dirty_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->done; });
}

bool RoutineScheduler::BeginWait(RoutineState& s, const Routine::Waiter& wait) {
  s.waitFrame = time_.frameCount;
  s.waitKind = wait.kind;
  switch (wait.kind) {
    case WaitKind::Seconds:
      s.until = time_.time + wait.seconds;
      break;
    case WaitKind::SecondsRealtime:
      s.until = time_.unscaledTime + wait.seconds;
      break;
    case WaitKind::Condition:
      // Moving the condition out empties the one slot shared by all routines, so the next
      // condition wait cannot pick up this one.
      s.condition = std::exchange(detail::PendingCondition(), nullptr);
      break;
    case WaitKind::Routine:
      // Ids start at 1, so the empty handle of a child that could not start (id 0) counts as ended
      // too.
      if (index_.count(wait.awaited.id) == 0) {
        s.waitKind = WaitKind::None;
        return false;  // already over: carry on at once
      }
      s.awaited = wait.awaited.id;
      break;
    case WaitKind::EndOfFrame:
      ++endOfFrameWaits_;
      break;
    case WaitKind::None:
    case WaitKind::NextFrame:
      break;
  }
  return true;
}

RoutineHandle RoutineScheduler::StartChild(RoutineState& parent, Routine child) {
  Component* owner = parent.owner.get();
  return owner ? Start(*owner, std::move(child)) : RoutineHandle{};
}

// ---------------------------------------------------------------- the coroutine's side

std::function<bool()>& detail::PendingCondition() {
  static std::function<bool()> pending;
  return pending;
}

bool Routine::Waiter::await_suspend(std::coroutine_handle<promise_type> h) {
  return World::Current().routines().BeginWait(*h.promise().state, *this);
}

// The child has run to its first wait before the parent suspends. If it has already ended,
// BeginWait answers false and the parent goes on without suspending.
Routine::Waiter Routine::promise_type::await_transform(Routine child) {
  RoutineHandle started;
  if (state) started = World::Current().routines().StartChild(*state, std::move(child));
  return Waiter{WaitKind::Routine, 0, started};
}

// An exception leaving a noexcept function would end the program, so one thrown by the reporting
// is swallowed. The coroutine then reaches its final suspend, where Resume sees it done and
// finishes it.
void Routine::promise_type::unhandled_exception() noexcept {
  Component* owner = state ? state->owner.get() : nullptr;
  try {
    detail::StepFailed(owner, Step::Routine);
  } catch (...) {
  }
}

}  // namespace engine
