#pragma once
// The world: every scene, object, system and scheduled piece of work of a run. One world exists at a time
// (World::Current()); tests make a fresh one per case. It is made of parts, one concern each:
//   FrameLoop         one Step() is one frame, in the thirteen phases of FrameLoop.cpp
//   ComponentSteps    whom the per-component phases call (pending starts, lists by overridden step)
//   Lifecycle         creation, enabling, Instantiate, Destroy and the teardown sequence
//   RoutineScheduler  routines and their waits
//   ScheduledCalls    calls scheduled by name
//   SceneLoader       the scenes and the switch between them
//   Systems           physics, navigation, tweens, animation, drawing..., made with the world in list order
// The members below are the face game code and the engine use; the parts are reachable for the engine.
#include <cstdint>
#include <memory>
#include <optional>
#include <string>
#include <unordered_map>

#include "engine/kernel/ComponentSteps.h"
#include "engine/kernel/FrameLoop.h"
#include "engine/kernel/FrameTime.h"
#include "engine/kernel/Lifecycle.h"
#include "engine/kernel/RoutineScheduler.h"
#include "engine/kernel/SceneLoader.h"
#include "engine/kernel/ScheduledCalls.h"
#include "engine/kernel/ScreenState.h"
#include "engine/kernel/Systems.h"
#include "engine/object/Component.h"

namespace engine {

class Asset;

struct WorldOptions {
  double frameSeconds = 1.0 / 60.0;  // unscaled length of a frame when none is given to Step
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 8;
  uint64_t seed = 0x5EED;
  int asyncLoadFrames = 3;  // frames an asynchronous load takes to reach 0.9
};

class World {
 public:
  explicit World(WorldOptions options = {});
  ~World();
  World(const World&) = delete;
  World& operator=(const World&) = delete;

  static World& Current();
  static bool Exists();

  // One frame; `unscaledSeconds` defaults to the options' frame length.
  void Step(std::optional<double> unscaledSeconds = std::nullopt) { frame_.Step(unscaledSeconds); }
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Application pause and quit, as the device reports them.
  void SetApplicationPaused(bool paused) { steps_.ApplicationPaused(paused); }
  void Quit();
  bool quitting() const { return quitting_; }

  // ---- objects ----
  Object* CreateObject(std::string name, Object* parent = nullptr) {
    return lifecycle_.CreateObject(std::move(name), parent);
  }
  // Deep copy of `original` with its fields; references inside the copy point at the copies. The copy is
  // named after the original with "(Clone)"; creation and enable steps run before this returns.
  Object* Instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false) {
    return lifecycle_.Instantiate(original, parent, worldPositionStays);
  }
  Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr) {
    return lifecycle_.Instantiate(original, position, rotation, parent);
  }
  void Destroy(Object* object, float delay = 0.0f) { lifecycle_.Destroy(object, delay); }
  void Destroy(Component* component, float delay = 0.0f) { lifecycle_.Destroy(component, delay); }
  void DestroyImmediate(Object* object) { lifecycle_.DestroyImmediate(object); }
  void DestroyImmediate(Component* component) { lifecycle_.DestroyImmediate(component); }
  void KeepAcrossLoads(Object* object) { scenes_.KeepAcrossLoads(object); }

  // ---- scenes ----
  Scene& activeScene() { return scenes_.active(); }
  Scene& persistentScene() { return scenes_.persistent(); }
  Scene& templateScene() { return scenes_.templates(); }
  void LoadScene(int buildIndex) { scenes_.Load(buildIndex); }
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex) { return scenes_.LoadAsync(buildIndex); }
  // Loads a scene at once (the host's first scene, tests); throws ContentError on bad content.
  void LoadSceneNow(int buildIndex) { scenes_.LoadNow(buildIndex); }
  int sceneCountInBuildSettings() { return scenes_.buildCount(); }
  Event<Scene&>& sceneLoaded() { return scenes_.loaded(); }

  // ---- systems: every one exists from the start ----
  template <class T>
  T& GetSystem() {
    return systems_.Get<T>();
  }
  template <class T>
  T* FindSystem() {
    return systems_.Find<T>();
  }

  // ---- routines and scheduled calls (through Component) ----
  RoutineHandle StartRoutine(Component& owner, Routine routine) { return routines_.Start(owner, std::move(routine)); }
  void StopRoutine(RoutineHandle handle) { routines_.Stop(handle); }
  void StopRoutinesOf(Component& owner) { routines_.StopAllOf(owner); }
  bool IsRoutineRunning(RoutineHandle handle) const { return routines_.IsRunning(handle); }
  void Invoke(Component& owner, const std::string& name, double delay, double rate, std::function<void()> call) {
    calls_.Add(owner, name, delay, rate, std::move(call));
  }
  void CancelInvoke(Component& owner, const std::string* name) { calls_.Cancel(owner, name); }
  bool IsInvoking(const Component& owner, const std::string* name) const { return calls_.IsScheduled(owner, name); }

  // ---- time and the device screen ----
  using TimeState = FrameTime;
  FrameTime& time() { return frame_.time(); }
  const WorldOptions& options() const { return options_; }
  void SetFrameSeconds(double seconds) { options_.frameSeconds = seconds; }
  ScreenState& screen() { return screen_; }

  // Data assets loaded by name, owned here for the run.
  std::unordered_map<std::string, std::unique_ptr<Asset>>& assets() { return assets_; }
  std::unordered_map<std::string, Object*>& templates() { return templateIndex_; }

  int64_t liveObjectCount() const;

  // ---- the parts, for the engine ----
  FrameLoop& frame() { return frame_; }
  ComponentSteps& steps() { return steps_; }
  Lifecycle& lifecycle() { return lifecycle_; }
  RoutineScheduler& routines() { return routines_; }
  ScheduledCalls& calls() { return calls_; }
  SceneLoader& scenes() { return scenes_; }
  Systems& systems() { return systems_; }

 private:
  WorldOptions options_;
  bool quitting_ = false;
  ScreenState screen_;
  // Declared in the order they are needed: what is made first goes last.
  Systems systems_;
  FrameLoop frame_;
  ComponentSteps steps_;
  RoutineScheduler routines_;
  ScheduledCalls calls_;
  Lifecycle lifecycle_;
  SceneLoader scenes_;
  std::unordered_map<std::string, std::unique_ptr<Asset>> assets_;
  std::unordered_map<std::string, Object*> templateIndex_;
};

// Shorthands for game code.
inline Object* Instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false) {
  return World::Current().Instantiate(original, parent, worldPositionStays);
}
inline Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent = nullptr) {
  return World::Current().Instantiate(original, position, rotation, parent);
}
// Copies the object of `original` and answers the copy's matching component.
template <class T>
T* InstantiateComponent(const T& original, const glm::vec3& position, const glm::quat& rotation,
                        Object* parent = nullptr) {
  const Object& source = original.object();
  size_t index = 0;
  for (; index < source.components().size(); ++index)
    if (source.components()[index].get() == &original) break;
  Object* copy = World::Current().Instantiate(source, position, rotation, parent);
  if (index >= copy->components().size()) return nullptr;
  return dynamic_cast<T*>(copy->components()[index].get());
}
inline void Destroy(Object* object, float delay = 0.0f) { World::Current().Destroy(object, delay); }
inline void Destroy(Component* component, float delay = 0.0f) { World::Current().Destroy(component, delay); }
inline void DestroyImmediate(Object* object) { World::Current().DestroyImmediate(object); }
inline void KeepAcrossLoads(Object* object) { World::Current().KeepAcrossLoads(object); }

}  // namespace engine
