#pragma once
// Base of the tool layer's singletons: the one T of the process, found in the scene or made on first use,
// and kept across scene loads. A subclass registers as an ordinary component
// (ENGINE_REGISTER(Sub, engine::Component, "Sub")). Main thread only.
#include <string>
#include <typeinfo>
#include <vector>

#include "engine/kernel/Find.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "engine/object/Component.h"

namespace game::RUZURE {

namespace detail {
// "(singleton)" and the type's full name, as the made object is called.
std::string SingletonObjectName(const std::type_info& type);
}  // namespace detail

template <class T>
class MonoSingleton : public engine::Component {
 public:
  // The cached T while it lives. Else the first active T in the scenes, cached; when there are several,
  // an error is logged and that one is answered but not kept across loads (the next load takes it away and
  // the next read looks again). Else a new object "(singleton)" + T's full name ("(singleton)RUZURE.Toast")
  // with a new T. The found or made T then survives scene loads.
  static T* Instance() {
    if (T* live = instance.get(); live && !live->isDestroying()) return live;
    T* found = engine::FindObjectOfType<T>();
    instance = found;
    if (found && engine::FindObjectsOfType<T>().size() > 1) {
      engine::Log::Error("不应该存在多个单例！");
      return found;
    }
    if (!found) {
      engine::Object* holder = engine::Object::Create(detail::SingletonObjectName(typeid(T)));
      found = holder->AddComponent<T>();
      instance = found;
    }
    engine::KeepAcrossLoads(&found->object());
    return found;
  }

 protected:
  MonoSingleton() = default;
  static inline engine::Ref<T> instance;
};

}  // namespace game::RUZURE
