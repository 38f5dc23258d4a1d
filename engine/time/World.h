#pragma once
// The world: every scene, object and scheduled piece of work, and the frame loop. One world exists at a
// time (World::Current()); tests make a fresh one per case. One Step() is one frame:
//   1 input, 2 pending starts, 3 fixed steps (OnFixedUpdate, then the physics step and its events),
//   4 OnUpdate, 5 calls scheduled by name, 6 routines, 7 tweens, 8 animators and navigation agents,
//   9 OnLateUpdate, 10 drawing, 11 end-of-frame routines, 12 the destroy queue, 13 a requested scene switch.
#include <deque>
#include <filesystem>
#include <functional>
#include <memory>
#include <optional>
#include <string>
#include <typeindex>
#include <unordered_map>
#include <vector>

#include "engine/object/Component.h"
#include "engine/scene/Scene.h"
#include "engine/scene/SceneManager.h"
#include "engine/time/Routine.h"

namespace engine {

class Asset;

// A piece of the engine that works in the frame loop's own phases (physics, tweens, animation, drawing...).
class WorldSystem {
 public:
  virtual ~WorldSystem() = default;
  virtual void OnInput() {}
  virtual void OnPhysicsStep(float /*fixedDeltaTime*/) {}
  virtual void OnTweens() {}
  virtual void OnAnimation() {}
  virtual void OnDraw() {}
  virtual void OnFrameEnd() {}
};

struct WorldOptions {
  double frameSeconds = 1.0 / 60.0;  // unscaled length of a frame when none is given to Step
  float fixedDeltaTime = 0.02f;
  int maxFixedStepsPerFrame = 8;
  uint64_t seed = 0x5EED;
  int asyncLoadFrames = 3;  // frames an asynchronous load takes to reach 0.9
};

struct RoutineState {
  uint64_t id = 0;
  Ref<Component> owner;
  Routine::Handle handle;
  int waitKind = 0;
  double until = 0;
  int64_t waitFrame = 0;
  std::function<bool()> condition;
  uint64_t awaited = 0;
  bool running = false;
  bool done = false;
  bool stopRequested = false;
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
  void Step(std::optional<double> unscaledSeconds = std::nullopt);
  void Steps(int frames) {
    for (int i = 0; i < frames; ++i) Step();
  }
  // Application pause and quit, as the device reports them.
  void SetApplicationPaused(bool paused);
  void Quit();
  bool quitting() const { return quitting_; }

  // ---- objects ----
  Object* CreateObject(std::string name, Object* parent = nullptr);
  // Deep copy of `original` with its fields; references inside the copy point at the copies. The copy is
  // named after the original with "(Clone)"; creation and enable steps run before this returns.
  Object* Instantiate(const Object& original, Object* parent = nullptr, bool worldPositionStays = false);
  Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent = nullptr);
  void Destroy(Object* object, float delay = 0.0f);
  void Destroy(Component* component, float delay = 0.0f);
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);
  void KeepAcrossLoads(Object* object);

  // ---- scenes ----
  Scene& activeScene() { return *active_; }
  Scene& persistentScene() { return *persistent_; }
  Scene& templateScene() { return *templates_; }
  void LoadScene(int buildIndex);
  std::shared_ptr<AsyncOperation> LoadSceneAsync(int buildIndex);
  // Loads a scene at once (the host's first scene, tests); throws ContentError on bad content.
  void LoadSceneNow(int buildIndex);
  int sceneCountInBuildSettings();
  Event<Scene&>& sceneLoaded() { return sceneLoaded_; }

  // ---- systems ----
  template <class T>
  T& GetSystem() {
    auto it = systemIndex_.find(std::type_index(typeid(T)));
    if (it != systemIndex_.end()) return static_cast<T&>(*systems_[it->second]);
    systems_.push_back(std::make_unique<T>());
    systemIndex_[std::type_index(typeid(T))] = systems_.size() - 1;
    return static_cast<T&>(*systems_.back());
  }

  // ---- routines and scheduled calls (through Component) ----
  RoutineHandle StartRoutine(Component& owner, Routine routine);
  void StopRoutine(RoutineHandle handle);
  void StopRoutinesOf(Component& owner);
  bool IsRoutineRunning(RoutineHandle handle) const { return routineIndex_.count(handle.id) != 0; }
  void Invoke(Component& owner, const std::string& name, double delay, double rate, std::function<void()> call);
  void CancelInvoke(Component& owner, const std::string* name);
  bool IsInvoking(const Component& owner, const std::string* name) const;

  // ---- time ----
  struct TimeState {
    double time = 0, unscaledTime = 0, realtime = 0, delta = 0, unscaledDelta = 0, levelLoadTime = 0;
    double fixedAccumulator = 0;
    float fixedDelta = 0.02f;
    float timeScale = 1.0f;
    int64_t frameCount = 0;
    bool inFixedStep = false;
  };
  TimeState& time() { return time_; }
  const WorldOptions& options() const { return options_; }
  void SetFrameSeconds(double seconds) { options_.frameSeconds = seconds; }

  // Data assets loaded by name, owned here for the run.
  std::unordered_map<std::string, std::unique_ptr<Asset>>& assets() { return assets_; }
  std::unordered_map<std::string, Object*>& templates() { return templateIndex_; }

  int64_t liveObjectCount() const;

 private:
  friend class Object;
  friend class Component;
  friend struct Routine::Waiter;

  void ActivateComponent(Component& c);
  void DeactivateComponent(Component& c);
  void QueueStart(Component& c);
  void RunPendingStarts();
  void MergeUpdateList();
  template <class F>
  void ForEachUpdatable(F&& f);
  // By index: a system may create another system while it runs.
  template <class F>
  void ForEachSystem(F&& f) {
    for (size_t i = 0; i < systems_.size(); ++i) f(*systems_[i]);
  }
  void RunInvokes();
  void RunRoutines(bool endOfFrame);
  void Resume(RoutineState& s);
  void FinishRoutine(RoutineState& s);
  void CompactRoutines();
  void RunDestroyQueue();
  void Teardown(Object& object);
  void TeardownComponent(Component& c);
  void SwitchScenes();
  void DoLoadScene(int buildIndex);
  void UnloadScene(Scene& scene);
  void TeardownScene(Scene& scene);
  std::filesystem::path SceneFile(int buildIndex);
  Scene& SceneFor(Object* parent) { return parent && parent->scene() ? *parent->scene() : *active_; }

  WorldOptions options_;
  TimeState time_;
  bool quitting_ = false;
  uint64_t nextSerial_ = 1;

  std::unique_ptr<Scene> persistent_, templates_, active_;
  std::vector<std::string> buildScenes_;
  bool buildScenesRead_ = false;
  int pendingLoad_ = -1;
  std::shared_ptr<AsyncOperation> pendingAsync_;
  Event<Scene&> sceneLoaded_;

  std::vector<Ref<Component>> pendingStarts_;
  struct UpdateEntry {
    uint64_t serial;
    Ref<Component> ref;
  };
  std::vector<UpdateEntry> updateList_, updateAdds_;
  size_t deadUpdateEntries_ = 0;

  std::vector<std::unique_ptr<RoutineState>> routines_;
  std::unordered_map<uint64_t, RoutineState*> routineIndex_;
  uint64_t nextRoutineId_ = 1;
  bool routinesDirty_ = false;

  struct InvokeEntry {
    Ref<Component> owner;
    std::string name;
    double due;
    double rate;  // < 0: once
    std::function<void()> call;
    bool cancelled = false;
  };
  std::deque<InvokeEntry> invokes_;

  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;

  std::vector<std::unique_ptr<WorldSystem>> systems_;
  std::unordered_map<std::type_index, size_t> systemIndex_;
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
