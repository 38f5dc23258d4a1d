/*
 * Connects a component to the current world: switching it on or off goes through the lifecycle,
 * and routines and named calls are handed to the world with this component as their owner. The
 * routine and invoke counts let the destructor skip schedulers that hold nothing of it. All calls
 * except the destructor expect a world to exist when they reach for it.
 */
#include "engine/object/Component.h"

#include "engine/kernel/World.h"

namespace engine {

const TypeInfo& Component::StaticType() {
  static const TypeInfo info("Component", nullptr, nullptr, [](Handled* h) -> void* { return static_cast<Component*>(h); });
  return info;
}

Component::Component() = default;

Component::~Component() {
  // A component can outlive the world, and then there is nothing left to unregister from.
  if (!World::Exists()) return;
  World& w = World::Current();
  if (listedForSteps_) w.steps().Forget(*this);
  if (routineCount_ > 0) w.routines().StopAllOf(*this);
  if (invokeCount_ > 0) w.calls().CancelAll(*this);
}

void Component::SetEnabled(bool enabled) {
  if (enabled_ == enabled) return;
  enabled_ = enabled;
  // Otherwise only the flag changes, and no enable or disable step runs in this call.
  if (!object_ || !object_->activeInHierarchy() || !created_ || isDestroying()) return;
  Lifecycle& life = World::Current().lifecycle();
  if (enabled)
    life.Enable(*this);
  else
    life.Disable(*this);
}

RoutineHandle Component::StartRoutine(Routine routine) { return World::Current().StartRoutine(*this, std::move(routine)); }
void Component::StopRoutine(RoutineHandle handle) { World::Current().StopRoutine(handle); }
void Component::StopAllRoutines() {
  if (routineCount_ > 0) World::Current().StopRoutinesOf(*this);
}

void Component::Invoke(const std::string& name, float delay, std::function<void()> call) {
  World::Current().Invoke(*this, name, delay, -1.0, std::move(call));
}
void Component::InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call) {
  World::Current().Invoke(*this, name, delay, rate, std::move(call));
}
// A null name stands for every call of this component.
void Component::CancelInvoke() { World::Current().CancelInvoke(*this, nullptr); }
void Component::CancelInvoke(const std::string& name) { World::Current().CancelInvoke(*this, &name); }
bool Component::IsInvoking(const std::string& name) const { return World::Current().IsInvoking(*this, &name); }
bool Component::IsInvoking() const { return World::Current().IsInvoking(*this, nullptr); }

}  // namespace engine
