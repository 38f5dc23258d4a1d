#pragma once
// The base of every behaviour. The engine calls the steps below only where the frame loop says; a
// subclass that overrides a step replaces the base's work unless it calls the base.
#include <cstdint>
#include <functional>
#include <string>

#include "engine/object/Object.h"
#include "engine/time/Routine.h"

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

 private:
  friend class Object;
  friend class World;
  friend class ContentLoader;

  Object* object_ = nullptr;
  uint64_t serial_ = 0;
  bool enabled_ = true;
  bool created_ = false;   // the creation step ran
  bool live_ = false;      // enabled and enable step called, disable step not yet
  bool started_ = false;
  bool startQueued_ = false;
  bool destroying_ = false;
  bool listedForUpdate_ = false;
  int routineCount_ = 0;
  int invokeCount_ = 0;
};

}  // namespace engine
