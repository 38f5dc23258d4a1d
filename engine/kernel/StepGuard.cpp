/*
 * Turns an exception caught around behaviour code into one log line. The catch block calls
 * StepFailed or HandlerFailed while the exception is still in flight; these read its message by
 * rethrowing it, check whether this failure was logged before, and pass the rest to Report.
 */
#include "engine/kernel/StepGuard.h"

#include <cxxabi.h>

#include <cstdlib>
#include <exception>
#include <memory>
#include <string>
#include <typeinfo>

#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace engine {

const char* StepName(Step step) {
  switch (step) {
    case Step::Create: return "OnCreate";
    case Step::Enable: return "OnEnable";
    case Step::Start: return "OnStart";
    case Step::FixedUpdate: return "OnFixedUpdate";
    case Step::Update: return "OnUpdate";
    case Step::LateUpdate: return "OnLateUpdate";
    case Step::Disable: return "OnDisable";
    case Step::Destroy: return "OnDestroy";
    case Step::ApplicationPause: return "OnApplicationPause";
    case Step::ApplicationQuit: return "OnApplicationQuit";
    case Step::ContactEnter: return "OnContactEnter";
    case Step::TriggerEnter: return "OnTriggerEnter";
    case Step::TriggerExit: return "OnTriggerExit";
    case Step::EventHandler: return "an event handler";
    case Step::ScheduledCall: return "a scheduled call";
    case Step::Routine: return "a routine";
    case Step::Count: break;
  }
  // Reached for Count and for a value outside the enum, so callers never get null.
  return "a step";
}

namespace detail {

std::string TypeName(const std::type_info& type) {
  int status = 0;
  // The demangler allocates its result with malloc, hence std::free as the deleter. If demangling
  // fails, the raw type name is returned.
  std::unique_ptr<char, void (*)(void*)> name(abi::__cxa_demangle(type.name(), nullptr, nullptr, &status),
                                              std::free);
  return status == 0 && name ? name.get() : type.name();
}

std::string InFlightError() {
  try {
    // Rethrows the current exception to learn its type. Outside a catch block there is none, and
    // this would end the program through std::terminate.
    throw;
  } catch (const std::exception& e) {
    return e.what();
  } catch (...) {
    return "an exception that is not a std::exception";
  }
}

}  // namespace detail

namespace {

void Report(const Component* component, const std::string& what, const std::string& error) {
  // typeid of the dereferenced component gives its most derived class, so the log names the game's
  // own type rather than Component.
  std::string who = component ? detail::TypeName(typeid(*component)) + " on \"" + component->object().path() + "\""
                              : std::string("a handler owned by no component");
  Log::Error(what + " of " + who + " failed and was skipped: " + error);
}

}  // namespace

namespace detail {

void StepFailed(const Component* component, Step step) {
  std::string error = InFlightError();
  if (component && !component->MarkStepFailed(step)) return;  // logged before
  Report(component, StepName(step), error);
}

void HandlerFailed(const Handled* owner, bool& reported) {
  std::string error = InFlightError();
  // Null both for a null owner and for an owner that is not a Component; those cases fall back on
  // the caller's flag.
  const auto* component = dynamic_cast<const Component*>(owner);
  // All handlers of one component share the EventHandler mark: once one has failed, a failure in
  // another handler of that component is not logged. Without a component, `reported` limits the
  // log instead.
  if (component ? !component->MarkStepFailed(Step::EventHandler) : reported) return;
  reported = true;
  Report(component, StepName(Step::EventHandler), error);
}

}  // namespace detail

}  // namespace engine
