/*
 * Runs a game world frame by frame and owns what lives in it: scenes, components due an update,
 * coroutines, timed calls and the destroy queues. Step advances the clocks, then drives each phase
 * over those lists. Game hooks called from a phase may create, stop or destroy things, so requests
 * are mostly queued or flagged and settled at a fixed later point of the frame. Lists hold Ref
 * handles that are checked before use, because a target may be gone by then. Scene changes wait
 * for the end of Step, except through LoadSceneNow, and the rest of the engine reaches the one
 * instance through Current.
 */
#include "engine/time/World.h"

#include <algorithm>
#include <cmath>

#include "engine/device/DevicePoller.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Asset.h"
#include "engine/scene/ContentLoader.h"
#include "engine/store/Paths.h"

namespace engine {

namespace {
World* gCurrent = nullptr;
}

World::World(WorldOptions options) : options_(options) {
  if (gCurrent) throw std::logic_error("only one World may exist at a time");
  gCurrent = this;
  time_.fixedDelta = options_.fixedDeltaTime;
  Random::InitState(options_.seed);
  persistent_ = std::make_unique<Scene>("DontDestroyOnLoad", -1, true);
  templates_ = std::make_unique<Scene>("Templates", -1, false);
  active_ = std::make_unique<Scene>("Untitled", -1, true);
  // ForEachSystem runs systems in creation order, so the poller comes ahead of any system first
  // requested later.
  GetSystem<DevicePoller>();
}

World::~World() {
  quitting_ = true;
  // Scenes go first, while the systems, assets and Current() still work, because OnDisable and
  // OnDestroy hooks may use them.
  TeardownScene(*active_);
  TeardownScene(*persistent_);
  RunDestroyQueue();
  active_.reset();
  persistent_.reset();
  // The index holds raw pointers into the template scene, so it is emptied before that scene is
  // freed.
  templateIndex_.clear();
  templates_.reset();
  assets_.clear();
  // Coroutine frames left over are destroyed directly; their owners are already gone, so there is
  // no count to keep in step.
  for (auto& s : routines_)
    if (!s->done && s->handle) s->handle.destroy();
  routines_.clear();
  invokes_.clear();
  systems_.clear();
  gCurrent = nullptr;
}

World& World::Current() {
  if (!gCurrent) throw std::logic_error("no World exists");
  return *gCurrent;
}

bool World::Exists() {
  return gCurrent != nullptr;
}

int64_t World::liveObjectCount() const {
  return static_cast<int64_t>(HandleTable::LiveCount());
}

// ---------------------------------------------------------------- the frame

void World::Step(std::optional<double> unscaledSeconds) {
  double dt = unscaledSeconds.value_or(options_.frameSeconds);
  if (dt < 0) dt = 0;
  time_.frameCount++;
  time_.unscaledDelta = dt;
  // Only time and delta follow timeScale. At scale 0.5 a 0.02 s frame adds 0.01 to time and 0.02
  // to unscaledTime; at scale 0 OnUpdate still runs but no fixed steps build up.
  time_.delta = dt * time_.timeScale;
  time_.time += time_.delta;
  time_.unscaledTime += dt;
  time_.realtime += dt;

  ForEachSystem([&](WorldSystem& s) { s.OnInput(); });  // 1
  RunPendingStarts();                                   // 2
  // Merging straight after the starts lets a component that starts in this frame also get its
  // fixed, normal and late updates in it.
  MergeUpdateList();
  time_.fixedAccumulator += time_.delta;  // 3
  int steps = 0;
  const double fixed = time_.fixedDelta;
  // The tolerance stops rounding from delaying a step that is due. With 1/60 s frames and a 0.02 s
  // step, the first frame runs none and the next five run one each, so six frames make five steps.
  // A step length of zero or less skips the loop, which would otherwise never end.
  while (time_.fixedAccumulator + 1e-9 >= fixed && fixed > 0) {
    time_.fixedAccumulator -= fixed;
    // With a limit of 8 and a step of 0.02, a one second frame runs 8 steps; the ninth pass trips
    // this test and discards the remaining time.
    if (++steps > options_.maxFixedStepsPerFrame) {
      time_.fixedAccumulator = 0;  // a long stall: drop the backlog rather than spiral
      break;
    }
    time_.inFixedStep = true;
    ForEachUpdatable([](Component& c) { c.OnFixedUpdate(); });
    ForEachSystem([&](WorldSystem& s) { s.OnPhysicsStep(time_.fixedDelta); });
    time_.inFixedStep = false;
  }
  ForEachUpdatable([](Component& c) { c.OnUpdate(); });      // 4
  RunInvokes();                                              // 5
  RunRoutines(false);                                        // 6
  ForEachSystem([&](WorldSystem& s) { s.OnTweens(); });      // 7
  ForEachSystem([&](WorldSystem& s) { s.OnAnimation(); });   // 8
  ForEachUpdatable([](Component& c) { c.OnLateUpdate(); });  // 9
  ForEachSystem([&](WorldSystem& s) { s.OnDraw(); });        // 10
  RunRoutines(true);                                         // 11
  ForEachSystem([&](WorldSystem& s) { s.OnFrameEnd(); });
  RunDestroyQueue();  // 12
  SwitchScenes();     // 13
}

// Calls f on the listed components in serial order. MergeUpdateList is what changes the list,
// outside these passes, so the count holds. Liveness is tested just before each call, so a
// component disabled or destroyed by an earlier one in the same pass is skipped.
template <class F>
void World::ForEachUpdatable(F&& f) {
  const size_t n = updateList_.size();
  for (size_t i = 0; i < n; ++i) {
    Component* c = updateList_[i].ref.get();
    if (!c) continue;
    if (!c->live_ || c->isDestroying()) continue;
    f(*c);
  }
}

// Queues a component for OnStart at most once; started_ rules out a second start for good,
// startQueued_ a second entry while one is waiting.
void World::QueueStart(Component& c) {
  if (c.started_ || c.startQueued_) return;
  c.startQueued_ = true;
  pendingStarts_.emplace_back(&c);
}

void World::RunPendingStarts() {
  // The size is read again on each pass, so components queued by an OnStart are started in this
  // same frame.
  for (size_t i = 0; i < pendingStarts_.size(); ++i) {
    Component* c = pendingStarts_[i].get();
    if (!c) continue;
    // Cleared before the checks, so a component skipped here for not being live can be queued
    // again when it is next activated.
    c->startQueued_ = false;
    if (c->started_ || !c->live_ || c->isDestroying()) continue;
    c->started_ = true;
    if (!c->listedForUpdate_) {
      c->listedForUpdate_ = true;
      // Goes to a side list rather than straight into updateList_, which must stay sorted by
      // serial.
      updateAdds_.push_back(UpdateEntry{c->serial_, Ref<Component>(c)});
    }
    c->OnStart();
  }
  pendingStarts_.clear();
}

void World::MergeUpdateList() {
  bool compact = false;
  size_t dead = 0;
  for (auto& e : updateList_)
    if (!e.ref) ++dead;
  // Dead entries are dropped only when they exceed 64 and a quarter of the list. 100 dead out of
  // 300 compacts, 100 out of 500 does not, so most frames skip the cost.
  compact = dead > 64 && dead * 4 > updateList_.size();
  if (updateAdds_.empty() && !compact) return;
  if (compact) std::erase_if(updateList_, [](const UpdateEntry& e) { return !e.ref; });
  if (!updateAdds_.empty()) {
    // Only the new entries need sorting; the merge relies on updateList_ being in serial order
    // already, and keeps it so.
    std::sort(updateAdds_.begin(), updateAdds_.end(),
              [](const UpdateEntry& a, const UpdateEntry& b) { return a.serial < b.serial; });
    std::vector<UpdateEntry> merged;
    merged.reserve(updateList_.size() + updateAdds_.size());
    std::merge(updateList_.begin(), updateList_.end(), updateAdds_.begin(), updateAdds_.end(),
               std::back_inserter(merged),
               [](const UpdateEntry& a, const UpdateEntry& b) { return a.serial < b.serial; });
    updateList_ = std::move(merged);
    updateAdds_.clear();
  }
}

// ---------------------------------------------------------------- lifecycle

void World::ActivateComponent(Component& c) {
  if (c.destroying_) return;
  // Queued before the creation step, so an object starts before anything its creation step makes.
  if (c.enabled_) QueueStart(c);
  if (!c.created_) {
    c.created_ = true;
    c.OnCreate();
    // OnCreate may have switched off or destroyed its own object. Enabling is then skipped, and
    // the start already queued is passed over because live_ is still false.
    if (!c.object_->activeInHierarchy() || c.isDestroying()) return;
  }
  if (c.enabled_ && !c.live_) {
    c.live_ = true;
    // Does nothing if the start was queued above; it matters when OnCreate itself enabled the
    // component, or when it is enabled later.
    QueueStart(c);
    c.OnEnable();
  }
}

void World::DeactivateComponent(Component& c) {
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  // Routines end with deactivation, but calls scheduled by name are left in place and still fire
  // while the owner is inactive.
  if (c.routineCount_ > 0) StopRoutinesOf(c);
}

Object* World::CreateObject(std::string name, Object* parent) {
  auto object = std::unique_ptr<Object>(new Object(std::move(name)));
  Object* raw = object.get();
  if (parent) {
    parent->AdoptChild(std::move(object));
  } else {
    raw->scene_ = active_.get();
    active_->roots_.push_back(std::move(object));
  }
  // Comes after the object has its parent or scene, so hooks run by activation find it in place.
  raw->RefreshActivation();
  return raw;
}

Object* World::Instantiate(const Object& original, Object* parent, bool worldPositionStays) {
  std::unique_ptr<Object> copy = ContentLoader::CopyTree(original);
  Object* raw = copy.get();
  raw->name_ = original.name_ + "(Clone)";
  // The copy is attached and positioned while marked suspended, and activated only once the mark
  // is cleared, so its hooks see the final placement.
  raw->suspended_ = true;
  if (parent) {
    parent->AdoptChild(std::move(copy));
    // Written after adoption so the values are applied under the new parent. Without a parent the
    // flag has no effect.
    if (worldPositionStays) {
      raw->transform_.SetPosition(original.transform_.position());
      raw->transform_.SetRotation(original.transform_.rotation());
    }
  } else {
    raw->scene_ = active_.get();
    raw->SetSceneRecursive(active_.get());
    active_->roots_.push_back(std::move(copy));
  }
  raw->suspended_ = false;
  raw->RefreshActivation();
  return raw;
}

Object* World::Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                           Object* parent) {
  std::unique_ptr<Object> copy = ContentLoader::CopyTree(original);
  Object* raw = copy.get();
  raw->name_ = original.name_ + "(Clone)";
  raw->suspended_ = true;
  if (parent) {
    parent->AdoptChild(std::move(copy));
  } else {
    raw->SetSceneRecursive(active_.get());
    active_->roots_.push_back(std::move(copy));
  }
  raw->transform_.SetPosition(position);
  raw->transform_.SetRotation(rotation);
  raw->suspended_ = false;
  raw->RefreshActivation();
  return raw;
}

// Marks the object at once but frees it in RunDestroyQueue, so pointers to it held during the
// current frame phase stay usable. Null and repeated requests are ignored. A delay counts in
// scaled time, so it stands still while timeScale is 0.
void World::Destroy(Object* object, float delay) {
  if (!object || object->destroying_) return;
  if (object->scene_ == templates_.get()) {
    Log::Error("Destroying templates is not allowed: " + object->name_);
    return;
  }
  if (delay > 0.0f) {
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(object), {}, time_.time + delay});
    return;
  }
  object->MarkDestroying();
  destroyQueue_.emplace_back(object);
}

void World::Destroy(Component* component, float delay) {
  if (!component || component->destroying_) return;
  if (delay > 0.0f) {
    delayedDestroys_.push_back(DelayedDestroy{{}, Ref<Component>(component), time_.time + delay});
    return;
  }
  component->destroying_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void World::DestroyImmediate(Object* object) {
  // Tests torndown_ rather than destroying_, so an object already waiting in the destroy queue can
  // still be torn down now.
  if (!object || object->torndown_) return;
  object->MarkDestroying();
  Teardown(*object);
}

void World::DestroyImmediate(Component* component) {
  if (!component) return;
  component->destroying_ = true;
  TeardownComponent(*component);
}

void World::KeepAcrossLoads(Object* object) {
  if (!object) return;
  // The whole tree moves, whichever member was passed, because ownership by a scene is held at the
  // root.
  Object* root = object->root();
  if (root->scene_ == persistent_.get() || root->scene_ == templates_.get()) return;
  auto self = root->DetachFromOwner();
  if (!self) return;
  root->SetSceneRecursive(persistent_.get());
  persistent_->roots_.push_back(std::move(self));
}

void World::RunDestroyQueue() {
  for (size_t i = 0; i < delayedDestroys_.size();) {
    auto& d = delayedDestroys_[i];
    if (time_.time + 1e-9 >= d.due) {
      // Copied out because erasing invalidates the reference. Destroy without a delay then puts
      // the target in the queues emptied below, so it goes in this same pass.
      DelayedDestroy due = d;
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      if (Object* o = due.object.get())
        Destroy(o);
      else if (Component* c = due.component.get())
        Destroy(c);
    } else {
      ++i;
    }
  }
  // Teardown steps may destroy more; keep going until the queues are empty.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is moved out before the walk, so hooks can add to the member queue without
    // disturbing it; the additions are handled in the next round, up to 64 rounds.
    auto components = std::move(componentDestroyQueue_);
    componentDestroyQueue_.clear();
    for (auto& r : components)
      if (Component* c = r.get()) TeardownComponent(*c);
    auto objects = std::move(destroyQueue_);
    destroyQueue_.clear();
    for (auto& r : objects)
      if (Object* o = r.get()) Teardown(*o);
  }
}

void World::Teardown(Object& object) {
  if (object.torndown_) return;
  // Disable steps, outermost first, then destroy steps; the tree is freed once both have run.
  std::vector<Ref<Object>> tree;
  std::function<void(Object&)> collect = [&](Object& o) {
    tree.emplace_back(&o);
    for (auto& c : o.children_) collect(*c);
  };
  collect(object);
  // The whole tree is marked before any hook runs, so a nested Teardown of one of its objects
  // returns at once.
  for (auto& r : tree)
    if (Object* o = r.get()) {
      o->torndown_ = true;
      o->destroying_ = true;
    }
  for (auto& r : tree) {
    Object* o = r.get();
    if (!o) continue;
    o->activeInHierarchy_ = false;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.live_) {
        c.live_ = false;
        c.OnDisable();
      }
    }
  }
  for (auto& r : tree) {
    Object* o = r.get();
    if (!o) continue;
    for (size_t i = 0; i < o->components_.size(); ++i) {
      Component& c = *o->components_[i];
      if (c.routineCount_ > 0) StopRoutinesOf(c);
      if (c.invokeCount_ > 0) CancelInvoke(c, nullptr);
      if (c.created_) {
        c.created_ = false;
        c.OnDestroy();
      }
    }
  }
  // Detaching hands over ownership of the top object, and releasing it frees the children and
  // components it owns.
  if (Object* o = tree.front().get()) {
    auto owned = o->DetachFromOwner();
    owned.reset();
  }
}

void World::TeardownComponent(Component& c) {
  Object* o = c.object_;
  if (!o) return;
  c.destroying_ = true;
  if (c.live_) {
    c.live_ = false;
    c.OnDisable();
  }
  if (c.routineCount_ > 0) StopRoutinesOf(c);
  if (c.invokeCount_ > 0) CancelInvoke(c, nullptr);
  if (c.created_) {
    c.created_ = false;
    c.OnDestroy();
  }
  auto& list = o->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Ownership is taken before the erase, so the component's destructor runs once the list is
      // consistent again. The reference c is dead after this block.
      auto owned = std::move(*it);
      list.erase(it);
      break;
    }
}

void World::SetApplicationPaused(bool paused) {
  // Only components already in the update list are told, so one whose start is still pending hears
  // nothing.
  for (auto& e : updateList_)
    if (Component* c = e.ref.get(); c && c->live_) c->OnApplicationPause(paused);
}

void World::Quit() {
  if (quitting_) return;
  // Set before any hook runs, so a Quit called from OnApplicationQuit returns at once. Both scenes
  // are notified in full before either is torn down.
  quitting_ = true;
  auto notify = [](Scene& scene) {
    for (Object* root : scene.GetRootObjects())
      root->VisitDepthFirst(false, [](const Object& o) {
        for (auto& c : o.components_)
          if (c->live_) c->OnApplicationQuit();
        return true;
      });
  };
  notify(*active_);
  notify(*persistent_);
  TeardownScene(*active_);
  TeardownScene(*persistent_);
  RunDestroyQueue();
}

// ---------------------------------------------------------------- routines

RoutineHandle World::StartRoutine(Component& owner, Routine routine) {
  if (!owner.object_ || !owner.object_->activeInHierarchy() || owner.isDestroying()) {
    Log::Error("A routine could not be started: the object \"" +
               (owner.object_ ? owner.name() : std::string("?")) + "\" is inactive");
    return {};
  }
  auto state = std::make_unique<RoutineState>();
  RoutineState* s = state.get();
  s->id = nextRoutineId_++;
  s->owner = Ref<Component>(&owner);
  s->handle = routine.Release();
  if (!s->handle) return {};
  s->handle.promise().state = s;
  routines_.push_back(std::move(state));
  routineIndex_[s->id] = s;
  owner.routineCount_++;
  // Taken before Resume, since the routine may run to its end there and leave the index.
  RoutineHandle handle{s->id};
  Resume(*s);
  return handle;
}

void World::Resume(RoutineState& s) {
  s.running = true;
  // Cleared so that only a wait set during this run counts; await_suspend fills it in.
  s.waitKind = 0;
  s.handle.resume();
  s.running = false;
  if (s.handle.done() || s.stopRequested) FinishRoutine(s);
}

void World::FinishRoutine(RoutineState& s) {
  if (s.done) return;
  // A coroutine that stops itself, directly or by destroying its owner, is still executing, and
  // destroying its frame then would be undefined. The request is noted and Resume completes it
  // after the suspension.
  if (s.running) {
    s.stopRequested = true;  // destroyed once it suspends
    return;
  }
  s.done = true;
  // The state object stays in routines_ until CompactRoutines, so references held by Resume and
  // RunRoutines remain valid.
  routinesDirty_ = true;
  s.handle.destroy();
  s.handle = {};
  routineIndex_.erase(s.id);
  if (Component* c = s.owner.get()) c->routineCount_--;
}

void World::StopRoutine(RoutineHandle handle) {
  auto it = routineIndex_.find(handle.id);
  if (it != routineIndex_.end()) FinishRoutine(*it->second);
}

void World::StopRoutinesOf(Component& owner) {
  Ref<Component> ref(&owner);
  for (size_t i = 0; i < routines_.size() && owner.routineCount_ > 0; ++i) {
    RoutineState& s = *routines_[i];
    if (!s.done && s.owner == ref) FinishRoutine(s);
  }
}

void World::RunRoutines(bool endOfFrame) {
  // Routines started during this pass have already run to their first wait, so they are left for a
  // later pass.
  const size_t n = routines_.size();
  for (size_t i = 0; i < n; ++i) {
    RoutineState& s = *routines_[i];
    if (s.done || s.running) continue;
    Component* owner = s.owner.get();
    if (!owner || owner->isDestroying()) {
      FinishRoutine(s);
      continue;
    }
    bool ready = false;
    if (endOfFrame) {
      // No frame check here, so a routine that begins this wait during OnUpdate resumes at the end
      // of the same frame.
      ready = s.waitKind == 4;
    } else if (time_.frameCount > s.waitFrame) {
      switch (s.waitKind) {
        case 1:
          ready = time_.time + 1e-9 >= s.until;
          break;
        case 2:
          ready = time_.unscaledTime + 1e-9 >= s.until;
          break;
        case 3:
          ready = true;
          break;
        case 5:
          ready = s.condition && s.condition();
          break;
        case 6:
          // A finished routine leaves the index, so a missing id means the awaited one is over,
          // whether it completed or was stopped.
          ready = routineIndex_.count(s.awaited) == 0;
          break;
        default:
          break;
      }
    }
    if (ready && !s.done) Resume(s);
  }
  CompactRoutines();
}

void World::CompactRoutines() {
  if (!routinesDirty_) return;
  routinesDirty_ = false;
  std::erase_if(routines_, [](const std::unique_ptr<RoutineState>& s) { return s->done; });
}

std::function<bool()>& detail::PendingCondition() {
  static std::function<bool()> pending;
  return pending;
}

bool Routine::Waiter::await_suspend(std::coroutine_handle<promise_type> h) {
  RoutineState* s = h.promise().state;
  World& w = World::Current();
  // RunRoutines needs a later frame than this one, so even a wait of zero seconds lasts until the
  // next frame.
  s->waitFrame = w.time_.frameCount;
  s->waitKind = kind;
  switch (kind) {
    case 1:
      s->until = w.time_.time + seconds;
      break;
    case 2:
      s->until = w.time_.unscaledTime + seconds;
      break;
    case 5:
      // Takes the condition out of the shared slot and empties it, so the next wait cannot pick up
      // this one.
      s->condition = std::exchange(detail::PendingCondition(), nullptr);
      break;
    case 6:
      if (w.routineIndex_.count(awaited.id) == 0) {
        s->waitKind = 0;
        return false;  // already over: carry on at once
      }
      s->awaited = awaited.id;
      break;
    default:
      break;
  }
  return true;
}

Routine::Waiter Routine::promise_type::await_transform(Routine child) {
  Component* owner = state ? state->owner.get() : nullptr;
  RoutineHandle started;
  // The child runs to its first wait inside this call. If it finishes there, its id is already out
  // of the index and await_suspend lets the parent continue without suspending.
  if (owner) started = World::Current().StartRoutine(*owner, std::move(child));
  return Waiter{nullptr, 6, 0, started};
}

void Routine::promise_type::unhandled_exception() noexcept {
  try {
    // Rethrown only to recover its type for the log. The exception stops here, so it ends this
    // routine and not the frame.
    throw;
  } catch (const std::exception& e) {
    Log::Error(std::string("A routine stopped on an error: ") + e.what());
  } catch (...) {
    Log::Error("A routine stopped on an unknown error");
  }
}

// ---------------------------------------------------------------- calls scheduled by name

void World::Invoke(Component& owner, const std::string& name, double delay, double rate,
                   std::function<void()> call) {
  // A negative rate means a single call. Rates from 0 up to 0.00001 are refused.
  if (rate >= 0 && rate < 1e-5) {
    Log::Error("InvokeRepeating \"" + name + "\": the rate must be above 0");
    return;
  }
  invokes_.push_back(
      InvokeEntry{Ref<Component>(&owner), name, time_.time + std::max(0.0, delay), rate, std::move(call)});
  owner.invokeCount_++;
}

void World::CancelInvoke(Component& owner, const std::string* name) {
  Ref<Component> ref(&owner);
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == ref && (!name || e.name == *name)) {
      // Entries are only marked, because this may be called from inside RunInvokes while it walks
      // the queue.
      e.cancelled = true;
      owner.invokeCount_--;
    }
}

bool World::IsInvoking(const Component& owner, const std::string* name) const {
  if (owner.invokeCount_ == 0) return false;
  Ref<Component> ref(&owner);
  for (auto& e : invokes_)
    if (!e.cancelled && e.owner == ref && (!name || e.name == *name)) return true;
  return false;
}

void World::RunInvokes() {
  // Calls scheduled by other calls wait for the next frame, even with no delay. Appending to a
  // deque leaves references to its elements valid, so e survives them.
  const size_t n = invokes_.size();
  for (size_t i = 0; i < n; ++i) {
    InvokeEntry& e = invokes_[i];
    if (e.cancelled) continue;
    Component* owner = e.owner.get();
    if (!owner || owner->isDestroying()) {
      e.cancelled = true;
      if (owner) owner->invokeCount_--;
      continue;
    }
    if (time_.time + 1e-9 < e.due) continue;
    if (e.rate < 0) {
      e.cancelled = true;
      owner->invokeCount_--;
      auto call = std::move(e.call);
      call();
    } else {
      // Moved on before the call. With a due time of 1.0 and a rate of 0.1, firing at 1.05 gives
      // 1.1; firing at 1.5 gives 1.1, raised to 1.5, so the next frame fires again.
      e.due += e.rate;
      if (e.due < time_.time) e.due = time_.time;  // never fire twice in a frame to catch up
      e.call();
    }
  }
  while (!invokes_.empty() && invokes_.front().cancelled) invokes_.pop_front();
  // Cancelled entries stuck behind a live one are swept only in a long queue where they are the
  // majority: 160 out of 300 are removed, 140 are not.
  if (invokes_.size() > 256) {
    size_t cancelled = 0;
    for (auto& e : invokes_) cancelled += e.cancelled;
    if (cancelled * 2 > invokes_.size())
      std::erase_if(invokes_, [](const InvokeEntry& e) { return e.cancelled; });
  }
}

// ---------------------------------------------------------------- scenes

std::filesystem::path World::SceneFile(int buildIndex) {
  // The scene list is read on first use and kept.
  if (!buildScenesRead_) {
    buildScenesRead_ = true;
    auto file = Paths::ContentPath() / "build.json";
    Json build = ContentLoader::ReadJsonFile(file);
    LoadContext ctx(file.string());
    if (!build.is_object() || !build.contains("scenes") || !build["scenes"].is_array())
      ctx.Fail("expected {\"scenes\": [file, ...]}");
    for (auto& s : build["scenes"]) {
      if (!s.is_string()) ctx.Fail("expected {\"scenes\": [file, ...]}");
      buildScenes_.push_back(s.get<std::string>());
    }
  }
  if (buildIndex < 0 || buildIndex >= static_cast<int>(buildScenes_.size()))
    throw ContentError("no scene with build index " + std::to_string(buildIndex));
  return Paths::ContentPath() / buildScenes_[buildIndex];
}

int World::sceneCountInBuildSettings() {
  try {
    // Called only to fill the list; an empty list makes it throw, and the count is then 0.
    SceneFile(0);
  } catch (const ContentError&) {
  }
  return static_cast<int>(buildScenes_.size());
}

void World::LoadScene(int buildIndex) {
  // Only recorded; SwitchScenes acts on it at the end of the frame. A later request replaces an
  // earlier one, and a negative index counts as none.
  pendingLoad_ = buildIndex;
}

std::shared_ptr<AsyncOperation> World::LoadSceneAsync(int buildIndex) {
  auto op = std::make_shared<AsyncOperation>();
  op->buildIndex = buildIndex;
  pendingAsync_ = op;
  return op;
}

void World::SwitchScenes() {
  if (pendingAsync_) {
    auto& op = *pendingAsync_;
    // With the default of 3 frames progress goes 0.3, 0.6, 0.9, and the scene loads in the third.
    // While allowSceneActivation is false it waits at 0.9.
    float step = 0.9f / static_cast<float>(std::max(1, options_.asyncLoadFrames));
    if (op.progress < 0.9f) op.progress = std::min(0.9f, op.progress + step);
    if (op.progress >= 0.9f && op.allowSceneActivation) {
      auto done = std::move(pendingAsync_);
      pendingAsync_.reset();
      DoLoadScene(done->buildIndex);
      done->progress = 1.0f;
      done->isDone = true;
      return;
    }
  }
  if (pendingLoad_ >= 0) {
    int index = pendingLoad_;
    // Reset before loading, so a load requested by a hook during the switch is kept for the next
    // frame.
    pendingLoad_ = -1;
    DoLoadScene(index);
  }
}

void World::LoadSceneNow(int buildIndex) {
  DoLoadScene(buildIndex);
}

void World::TeardownScene(Scene& scene) {
  // Hooks may create new roots while the old ones go, so the scene is emptied in rounds, at most
  // 16. Each round walks a copy, since Teardown removes entries from roots_.
  for (int round = 0; round < 16 && !scene.roots_.empty(); ++round) {
    std::vector<Ref<Object>> roots;
    for (auto& r : scene.roots_) roots.emplace_back(r.get());
    for (auto& r : roots)
      if (Object* o = r.get()) {
        o->MarkDestroying();
        Teardown(*o);
      }
  }
}

void World::UnloadScene(Scene& scene) {
  TeardownScene(scene);
}

void World::DoLoadScene(int buildIndex) {
  auto file = SceneFile(buildIndex);
  // The file is found and parsed before anything is unloaded, so a failure up to here leaves the
  // current scene running.
  Json doc = ContentLoader::ReadJsonFile(file);
  UnloadScene(*active_);
  RunDestroyQueue();
  std::string name = doc.is_object() && doc.contains("name") && doc["name"].is_string()
                         ? doc["name"].get<std::string>()
                         : file.stem().string();
  auto scene = std::make_unique<Scene>(name, buildIndex, true);
  auto old = std::move(active_);
  // Made active before it is built, so objects created during the build land in the new scene.
  // Kept objects sit in persistent_ and are not touched.
  active_ = std::move(scene);
  old.reset();
  time_.levelLoadTime = time_.time;
  ContentLoader::BuildScene(doc, *active_, file.string());
  sceneLoaded_.Raise(*active_);
}

}  // namespace engine
