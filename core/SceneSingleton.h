#pragma once
// Base of the scene managers that are found, or made, the first time they are asked for. A subclass is an
// ordinary component (ENGINE_TYPE in the class, ENGINE_REGISTER(Sub, engine::Component, "Sub") in its
// source: this template adds no type of its own). Main thread only.
#include <vector>

#include "engine/kernel/Find.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"

namespace game {

// The lookup of a scene manager, for SceneSingleton and for managers whose header cannot derive from it:
// the cached manager while it lives; else the first active T of the scene (an error is logged when there
// are several); else a new T on a new hidden object that is not saved, in the active scene, so it goes with
// that scene. A manager that was destroyed, or is being destroyed, is replaced on the next read.
template <class T>
T* FindSceneSingleton(engine::Ref<T>& cached) {
  if (T* live = cached.get(); live && !live->isDestroying()) return live;
  cached.Reset();
  std::vector<T*> found = engine::FindObjectsOfType<T>();
  if (!found.empty()) {
    cached = found.front();
    if (found.size() > 1)
      engine::Log::Error("There is more than one " + T::StaticType().name() + " in the scene.");
    return found.front();
  }
  engine::Object* holder = engine::Object::Create(T::StaticType().name());
  holder->SetHideFlags(engine::HideFlags::HideAndDontSave);
  T* made = holder->AddComponent<T>();
  cached = made;
  return made;
}

template <class T>
class SceneSingleton : public engine::Component {
 public:
  static T* Instance() { return FindSceneSingleton(instance_); }

 protected:
  SceneSingleton() = default;

 private:
  static inline engine::Ref<T> instance_;
};

}  // namespace game
