#pragma once
// The contact and trigger events of a fixed step, handed to the components of both colliders' objects
// once the whole step has been worked out.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <cstdint>
#include <vector>

#include <glm/glm.hpp>

#include "engine/object/Handle.h"

namespace engine {

class Collider;
class Component;

enum class EventKind { ContactEnter, TriggerEnter, TriggerExit };

struct PendingEvent {
  EventKind kind = EventKind::ContactEnter;
  Ref<Collider> a, b;       // a is the older collider
  uint64_t sa = 0, sb = 0;  // their creation serials
  float fraction = 1.0f;    // when in the step it began: 1 at the end, less for sweeps
  glm::vec3 point{0.0f}, normal{0.0f}, velA{0.0f}, velB{0.0f};  // normal towards a
};

class EventDelivery {
 public:
  void Add(const PendingEvent& e) { queue_.push_back(e); }
  // Exits first; then entries in the order they happened within the step; ties by the colliders' age.
  // Each side's receivers are fixed before either side's handlers run.
  void Deliver();

 private:
  // Both kept between steps, so that a warm world delivers without allocating.
  std::vector<PendingEvent> queue_, delivering_;
  std::vector<Ref<Component>> receivers_;
};

}  // namespace engine
