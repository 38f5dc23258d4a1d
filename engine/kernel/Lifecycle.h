#pragma once
// The life of objects and components: the creation and enable steps when an object becomes active, enabling
// and disabling, Instantiate, Destroy (at the end of the frame, after a delay on game time, or at once) and
// the one teardown sequence every destruction goes through: disable steps outermost first, the routines and
// scheduled calls stopped, then the destroy steps, then the memory.
#include <cstdint>
#include <string>
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"

namespace engine {

class Scene;
class World;

class Lifecycle {
 public:
  explicit Lifecycle(World& world) : world_(world) {}
  Lifecycle(const Lifecycle&) = delete;
  Lifecycle& operator=(const Lifecycle&) = delete;

  uint64_t NextSerial() { return nextSerial_++; }

  // The object of `c` became active: the creation step once, then the enable step if `c` is enabled.
  void Activate(Component& c);
  // The object of `c` became inactive: the disable step, and its routines stop for good.
  void Deactivate(Component& c);
  void Enable(Component& c);
  void Disable(Component& c);

  Object* CreateObject(std::string name, Object* parent);
  Object* Instantiate(const Object& original, Object* parent, bool worldPositionStays);
  Object* Instantiate(const Object& original, const glm::vec3& position, const glm::quat& rotation,
                      Object* parent);
  void Destroy(Object* object, float delay);
  void Destroy(Component* component, float delay);
  void DestroyImmediate(Object* object);
  void DestroyImmediate(Component* component);

  // The end of the frame: due delayed destructions, then everything destroyed this frame (and whatever
  // their teardown steps destroy in turn).
  void RunDestroyQueue();
  // Tears every root of `scene` down at once.
  void DestroyScene(Scene& scene);
  // The application quits: every live component hears it, then the active and kept objects are torn down.
  void Quit();
  // The end of the world: the active and kept objects are torn down.
  void DestroyAll();

 private:
  template <class Place>
  Object* Copy(const Object& original, Place&& place);
  void Teardown(Object& object);
  void Teardown(Component& component);
  // Whatever dies with a component after its disable step: routines, scheduled calls, the destroy step.
  void Finish(Component& c);

  World& world_;
  uint64_t nextSerial_ = 1;
  std::vector<Ref<Object>> destroyQueue_;
  std::vector<Ref<Component>> componentDestroyQueue_;
  struct DelayedDestroy {
    Ref<Object> object;
    Ref<Component> component;
    double due;
  };
  std::vector<DelayedDestroy> delayedDestroys_;
};

}  // namespace engine
