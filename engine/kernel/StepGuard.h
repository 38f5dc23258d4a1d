#pragma once
// Fail-soft calls into behaviour code. An exception thrown from one component's step ends that call only:
// it is logged with the object's path and the component's type (once per component and step, so a step
// that throws every frame does not flood the log), and the frame goes on. Bad content still ends the run:
// the host reports it as such.
#include <cstdint>
#include <string>
#include <typeinfo>
#include <utility>

#include "engine/object/Reflection.h"

namespace engine {

class Component;
class Handled;

enum class Step : uint8_t {
  Create,
  Enable,
  Start,
  FixedUpdate,
  Update,
  LateUpdate,
  Disable,
  Destroy,
  ApplicationPause,
  ApplicationQuit,
  ContactEnter,
  TriggerEnter,
  TriggerExit,
  EventHandler,
  ScheduledCall,
  Routine,
  Count
};
static_assert(static_cast<int>(Step::Count) <= 32, "a component keeps one bit per step");

const char* StepName(Step step);

namespace detail {
// The readable name of a type ("game::GameManager").
std::string TypeName(const std::type_info& type);
// Call inside a catch block: what the exception in flight says.
std::string InFlightError();
// Call inside a catch block: logs the exception in flight for `component` (may be null) and `step`.
void StepFailed(const Component* component, Step step);
// The same for a handler of an Event; `reported` remembers the log of a handler no component owns.
void HandlerFailed(const Handled* owner, bool& reported);
}  // namespace detail

template <class F>
inline void CallStep(const Component& component, Step step, F&& call) {
  try {
    std::forward<F>(call)();
  } catch (const ContentError&) {
    throw;
  } catch (...) {
    detail::StepFailed(&component, step);
  }
}

}  // namespace engine
