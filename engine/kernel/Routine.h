#pragma once
// Routines: C++20 coroutines owned by a component and stepped by the frame loop, each resuming at most
// once per frame. A routine is a function returning Routine that co_awaits the waits below (or another
// Routine, which runs as a child until it ends). Write routines as member functions or free functions
// taking their arguments by value: a lambda's captures do not live inside the coroutine.
#include <coroutine>
#include <cstdint>
#include <functional>
#include <type_traits>
#include <utility>

namespace engine {

class Component;
struct RoutineState;

struct WaitSeconds {  // scaled game time; frozen at time scale 0
  float seconds;
};
struct WaitSecondsRealtime {  // unscaled time
  float seconds;
};
struct NextFrame {};
struct EndOfFrame {};  // after the frame's late updates and drawing
namespace detail {
// The condition of the wait being awaited. The wait objects themselves stay trivially destructible:
// GCC 12 destroys temporaries with destructors inside a co_await expression twice.
std::function<bool()>& PendingCondition();
template <class F>
constexpr void CheckCondition() {
  static_assert(std::is_lvalue_reference_v<F> || std::is_trivially_destructible_v<std::decay_t<F>>,
                "a condition written inline may capture only this, references and plain values; "
                "name a lambda that captures more before awaiting it");
}
}  // namespace detail

// Await these at once, in the expression that makes them.
struct WaitUntil {
  template <class F>
  explicit WaitUntil(F&& condition) {
    detail::CheckCondition<F>();
    detail::PendingCondition() = std::forward<F>(condition);
  }
};
struct WaitWhile {
  template <class F>
  explicit WaitWhile(F&& condition) {
    detail::CheckCondition<F>();
    detail::PendingCondition() = [c = std::function<bool()>(std::forward<F>(condition))] { return !c(); };
  }
};

// What a suspended routine waits for.
enum class WaitKind : uint8_t { None, Seconds, SecondsRealtime, NextFrame, EndOfFrame, Condition, Routine };

// A weak name of a started routine.
struct RoutineHandle {
  uint64_t id = 0;
  explicit operator bool() const { return id != 0; }
};

class Routine {
 public:
  struct promise_type;
  using Handle = std::coroutine_handle<promise_type>;

  struct Waiter {  // the awaiter every wait turns into
    WaitKind kind = WaitKind::None;
    double seconds = 0;
    RoutineHandle awaited;
    bool await_ready() const noexcept { return false; }
    // False when the wait is already over (an awaited routine that has ended): the routine carries on.
    bool await_suspend(std::coroutine_handle<promise_type> h);
    void await_resume() const noexcept {}
  };

  struct promise_type {
    RoutineState* state = nullptr;
    Routine get_return_object() { return Routine(Handle::from_promise(*this)); }
    std::suspend_always initial_suspend() noexcept { return {}; }
    std::suspend_always final_suspend() noexcept { return {}; }
    void return_void() noexcept {}
    void unhandled_exception() noexcept;

    Waiter await_transform(WaitSeconds w) { return Waiter{WaitKind::Seconds, w.seconds, {}}; }
    Waiter await_transform(WaitSecondsRealtime w) { return Waiter{WaitKind::SecondsRealtime, w.seconds, {}}; }
    Waiter await_transform(NextFrame) { return Waiter{WaitKind::NextFrame, 0, {}}; }
    Waiter await_transform(EndOfFrame) { return Waiter{WaitKind::EndOfFrame, 0, {}}; }
    Waiter await_transform(WaitUntil) { return Waiter{WaitKind::Condition, 0, {}}; }
    Waiter await_transform(WaitWhile) { return Waiter{WaitKind::Condition, 0, {}}; }
    Waiter await_transform(Routine child);
    Waiter await_transform(RoutineHandle started) { return Waiter{WaitKind::Routine, 0, started}; }
  };

  Routine() = default;
  explicit Routine(Handle h) : handle_(h) {}
  Routine(Routine&& other) noexcept : handle_(std::exchange(other.handle_, {})) {}
  Routine& operator=(Routine&& other) noexcept {
    if (this != &other) {
      if (handle_) handle_.destroy();
      handle_ = std::exchange(other.handle_, {});
    }
    return *this;
  }
  Routine(const Routine&) = delete;
  Routine& operator=(const Routine&) = delete;
  ~Routine() {
    if (handle_) handle_.destroy();
  }

  Handle Release() { return std::exchange(handle_, {}); }

 private:
  Handle handle_;
};

}  // namespace engine
