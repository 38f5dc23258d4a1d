#pragma once
// The base of every behaviour. The engine calls the steps below only where the frame loop says; a
// subclass that overrides a step replaces the base's work unless it calls the base.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/kernel/Routine.h"
#include "engine/kernel/StepGuard.h"
#include "engine/object/Object.h"

namespace engine {

class Collider;
struct Contact;

class Component : public Handled {
 public:
  static const TypeInfo& StaticType();
  virtual const TypeInfo& GetType() const { return StaticType(); }

  Component();
  ~Component() override;

  Object& object() const { return *object_; }
  Transform& transform() const { return object_->transform(); }
  const std::string& name() const { return object_->name(); }

  bool enabled() const { return enabled_; }
  // Enable and disable steps run inside this call when the object is active.
  void SetEnabled(bool enabled);
  bool isActiveAndEnabled() const { return live_; }
  bool isStarted() const { return started_; }
  bool isDestroying() const { return destroying_ || (object_ && object_->isDestroying()); }

  template <class T>
  T* GetComponent() const {
    return object_->GetComponent<T>();
  }

  // ---- steps, called by the engine ----
  virtual void OnCreate() {}
  virtual void OnEnable() {}
  virtual void OnStart() {}
  virtual void OnUpdate() {}
  virtual void OnLateUpdate() {}
  virtual void OnFixedUpdate() {}
  virtual void OnDisable() {}
  virtual void OnDestroy() {}
  virtual void OnApplicationPause(bool /*paused*/) {}
  virtual void OnApplicationQuit() {}
  virtual void OnContactEnter(const Contact& /*contact*/) {}
  virtual void OnTriggerEnter(Collider& /*other*/) {}
  virtual void OnTriggerExit(Collider& /*other*/) {}

  // ---- routines: stepped once per frame; they stop for good when the object is deactivated ----
  RoutineHandle StartRoutine(Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopAllRoutines();

  // ---- calls scheduled by name, on game time; they keep firing while the object is inactive and die with it ----
  void Invoke(const std::string& name, float delay, std::function<void()> call);
  void InvokeRepeating(const std::string& name, float delay, float rate, std::function<void()> call);
  void CancelInvoke();
  void CancelInvoke(const std::string& name);
  bool IsInvoking(const std::string& name) const;
  bool IsInvoking() const;

  uint64_t creationSerial() const { return serial_; }
  // The per-frame steps this component's type overrides (StepMaskBits); the frame calls no others.
  uint8_t stepMask() const { return stepMask_; }
  // For the fail-soft calls: true the first time `step` of this component fails.
  bool MarkStepFailed(Step step) const {
    const uint32_t bit = 1u << static_cast<unsigned>(step);
    if (failedSteps_ & bit) return false;
    failedSteps_ |= bit;
    return true;
  }

 private:
  friend class Object;
  friend class ContentLoader;
  friend class Lifecycle;
  friend class ComponentSteps;
  friend class RoutineScheduler;
  friend class ScheduledCalls;

  // Steps of the frame loop run only while this holds.
  bool steppable() const { return live_ && !destroying_ && !objectDestroying_; }

  Object* object_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool created_ = false;   // the creation step ran
  bool live_ = false;      // enabled and enable step called, disable step not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool objectDestroying_ = false;  // the object's own flag, kept here so the frame loop need not look
  bool listedForSteps_ = false;
  uint8_t stepMask_ = kAllSteps;
  mutable uint32_t failedSteps_ = 0;
  int routineCount_ = 0;
  int invokeCount_ = 0;
};

// Which per-frame steps a component type overrides, found from the types of its step members: a step the
// type does not override is still the base's member.
template <class T>
struct StepMaskOf<T, std::enable_if_t<std::is_base_of_v<Component, T>>> {
  template <class M>
  static constexpr uint8_t Bit(uint8_t bit) {
    return std::is_same_v<M, void (Component::*)()> || std::is_same_v<M, void (Component::*)(bool)> ? 0 : bit;
  }
  static constexpr uint8_t value = Bit<decltype(&T::OnFixedUpdate)>(kFixedUpdateStep) |
                                   Bit<decltype(&T::OnUpdate)>(kUpdateStep) |
                                   Bit<decltype(&T::OnLateUpdate)>(kLateUpdateStep) |
                                   Bit<decltype(&T::OnApplicationPause)>(kApplicationPauseStep);
};

}  // namespace engine
