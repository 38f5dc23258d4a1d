/*
 * Runs components through their creation, enable, disable and destroy steps, and makes, copies and
 * destroys the objects that hold them. The created_ and live_ flags change before the matching
 * step is called, so a step that calls back in does not run twice. Destroy marks its target and
 * queues it, and RunDestroyQueue tears it down later; the immediate forms skip the queue.
 */
#include "engine/kernel/Lifecycle.h"

#include <utility>

#include "engine/kernel/ContentLoader.h"
#include "engine/kernel/Scene.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"

namespace engine {

// ---------------------------------------------------------------- activation and enabling

void Lifecycle::Activate(Component& c) {
  if (c.destroying_) return;
  // Queued before the creation step, so an object starts before anything its creation step makes.
  if (c.enabled_) world_.steps().QueueStart(c);
  if (!c.created_) {
    c.created_ = true;
    CallStep(c, Step::Create, [&c] { c.OnCreate(); });
    // OnCreate may have switched the object off or destroyed the component. The enable step is
    // then skipped; created_ stays set, so a later activation goes straight to enabling.
    if (!c.object_->activeInHierarchy() || c.isDestroying()) return;
  }
  if (c.enabled_) Enable(c);
}

void Lifecycle::Deactivate(Component& c) {
  Disable(c);
  if (c.routineCount_ > 0) world_.routines().StopAllOf(c);
}

void Lifecycle::Enable(Component& c) {
  if (c.live_) return;
  c.live_ = true;
  world_.steps().QueueStart(c);
  CallStep(c, Step::Enable, [&c] { c.OnEnable(); });
}

void Lifecycle::Disable(Component& c) {
  if (!c.live_) return;
  c.live_ = false;
  CallStep(c, Step::Disable, [&c] { c.OnDisable(); });
}

// ---------------------------------------------------------------- making objects

Object* Lifecycle::CreateObject(std::string name, Object* parent) {
  auto object = std::unique_ptr<Object>(new Object(std::move(name)));
  Object* raw = object.get();
  if (parent)
    parent->AdoptChild(std::move(object));
  else
    world_.activeScene().AddRoot(std::move(object));
  raw->RefreshActivation();
  return raw;
}

// The copy stays suspended (no steps) until it is placed; its creation and enable steps run before the
// caller gets it back.
template <class Place>
Object* Lifecycle::Copy(const Object& original, Place&& place) {
  std::unique_ptr<Object> copy = ContentLoader::CopyTree(original);
  Object* raw = copy.get();
  raw->name_ = original.name_ + "(Clone)";
  raw->suspended_ = true;
  // place takes ownership and must put the copy under a parent or scene, since raw is used
  // afterwards.
  place(std::move(copy), *raw);
  raw->suspended_ = false;
  raw->RefreshActivation();
  return raw;
}

Object* Lifecycle::Instantiate(const Object& original, Object* parent, bool worldPositionStays) {
  return Copy(original, [&](std::unique_ptr<Object> copy, Object& raw) {
    if (!parent) {
      world_.activeScene().AddRoot(std::move(copy));
      return;
    }
    parent->AdoptChild(std::move(copy));
    // Otherwise the copied local pose applies under the new parent. Scale stays as copied in both
    // cases.
    if (worldPositionStays) {
      raw.transform_.SetPosition(original.transform_.position());
      raw.transform_.SetRotation(original.transform_.rotation());
    }
  });
}

Object* Lifecycle::Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                               Object* parent) {
  return Copy(original, [&](std::unique_ptr<Object> copy, Object& raw) {
    if (parent)
      parent->AdoptChild(std::move(copy));
    else
      world_.activeScene().AddRoot(std::move(copy));
    // Set once the parent is in place and before Copy refreshes activation, so OnCreate sees the
    // final pose.
    raw.transform_.SetPosition(position);
    raw.transform_.SetRotation(rotation);
  });
}

// ---------------------------------------------------------------- destroying

void Lifecycle::Destroy(Object* object, float delay) {
  if (!object || object->destroying_) return;
  if (object->scene_ == &world_.templateScene()) {
    Log::Error("Destroying templates is not allowed: " + object->name_);
    return;
  }
  // The target is not marked yet, so another Destroy can still take it first. Due is in scaled
  // time: a delay of 2 at time 10 falls due at 12, and waits while the time scale is 0.
  if (delay > 0.0f) {
    delayedDestroys_.push_back(DelayedDestroy{Ref<Object>(object), {}, world_.time().time + delay});
    return;
  }
  object->MarkDestroying();
  destroyQueue_.emplace_back(object);
}

void Lifecycle::Destroy(Component* component, float delay) {
  if (!component || component->destroying_) return;
  if (delay > 0.0f) {
    delayedDestroys_.push_back(DelayedDestroy{{}, Ref<Component>(component), world_.time().time + delay});
    return;
  }
  component->destroying_ = true;
  componentDestroyQueue_.emplace_back(component);
}

void Lifecycle::DestroyImmediate(Object* object) {
  // Tests torndown_, not destroying_, so an object already waiting in the queue can still be torn
  // down now.
  if (!object || object->torndown_) return;
  object->MarkDestroying();
  Teardown(*object);
}

void Lifecycle::DestroyImmediate(Component* component) {
  if (!component) return;
  Teardown(*component);
}

void Lifecycle::RunDestroyQueue() {
  const double now = world_.time().time;
  for (size_t i = 0; i < delayedDestroys_.size();) {
    // The tolerance absorbs rounding: ten frames of 0.1 add up to just under 1.0, yet a delay of 1
    // is due then.
    if (now + 1e-9 >= delayedDestroys_[i].due) {
      DelayedDestroy due = delayedDestroys_[i];
      delayedDestroys_.erase(delayedDestroys_.begin() + static_cast<long>(i));
      if (Object* o = due.object.get())
        Destroy(o, 0.0f);
      else if (Component* c = due.component.get())
        Destroy(c, 0.0f);
    } else {
      ++i;
    }
  }
  // Teardown steps may destroy more; keep going until the queues are empty.
  for (int round = 0; round < 64 && (!destroyQueue_.empty() || !componentDestroyQueue_.empty()); ++round) {
    // The queue is taken out before it is walked, since a teardown step may add to it; such
    // additions wait for the next round. Whatever is left after 64 rounds stays queued for the
    // next run.
    auto components = std::exchange(componentDestroyQueue_, {});
    for (auto& r : components)
      if (Component* c = r.get()) Teardown(*c);
    auto objects = std::exchange(destroyQueue_, {});
    for (auto& r : objects)
      if (Object* o = r.get()) Teardown(*o);
  }
}

void Lifecycle::DestroyScene(Scene& scene) {
  // Teardown steps may add new roots, so the scene is swept again, at most 16 times.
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

void Lifecycle::Quit() {
  // OnApplicationQuit reaches live components in both scenes before DestroyAll tears anything
  // down.
  for (Scene* scene : {&world_.activeScene(), &world_.persistentScene()})
    for (Object* root : scene->GetRootObjects())
      root->VisitDepthFirst(false, [](const Object& o) {
        for (auto& c : o.components_)
          if (c->live_) CallStep(*c, Step::ApplicationQuit, [&c] { c->OnApplicationQuit(); });
        return true;
      });
  DestroyAll();
}

void Lifecycle::DestroyAll() {
  DestroyScene(world_.activeScene());
  DestroyScene(world_.persistentScene());
  RunDestroyQueue();
}

// ---------------------------------------------------------------- the teardown sequence

void Lifecycle::Finish(Component& c) {
  if (c.routineCount_ > 0) world_.routines().StopAllOf(c);
  if (c.invokeCount_ > 0) world_.calls().CancelAll(c);
  if (c.created_) {
    // Only a component whose creation step was called gets OnDestroy, and clearing the flag first
    // keeps it to one call.
    c.created_ = false;
    CallStep(c, Step::Destroy, [&c] { c.OnDestroy(); });
  }
}

void Lifecycle::Teardown(Object& object) {
  if (object.torndown_) return;
  // Disable steps of the whole tree, outermost first, then its destroy steps; the tree is freed once both
  // have run.
  std::vector<Ref<Object>> tree;
  auto collect = [&tree](auto& self, Object& o) -> void {
    tree.emplace_back(&o);
    for (auto& c : o.children_) self(self, *c);
  };
  collect(collect, object);
  // The whole tree is flagged before any step runs, so a step that calls DestroyImmediate on an
  // object in it returns early instead of starting a nested teardown.
  for (auto& r : tree)
    if (Object* o = r.get()) {
      o->torndown_ = true;
      o->destroying_ = true;
    }
  for (auto& r : tree)
    if (Object* o = r.get()) {
      o->activeInHierarchy_ = false;
      for (size_t i = 0; i < o->components_.size(); ++i) Disable(*o->components_[i]);
    }
  for (auto& r : tree)
    if (Object* o = r.get())
      for (size_t i = 0; i < o->components_.size(); ++i) Finish(*o->components_[i]);
  // Dropping the detached root frees its children with it, as parents own them.
  if (Object* o = tree.front().get()) o->DetachFromOwner().reset();
}

void Lifecycle::Teardown(Component& c) {
  Object* o = c.object_;
  if (!o) return;
  c.destroying_ = true;
  Disable(c);
  Finish(c);
  auto& list = o->components_;
  for (auto it = list.begin(); it != list.end(); ++it)
    if (it->get() == &c) {
      // Moved out so the component has left the list before its destructor runs; c is no longer
      // valid once owned goes out of scope.
      auto owned = std::move(*it);
      list.erase(it);
      break;
    }
}

}  // namespace engine
