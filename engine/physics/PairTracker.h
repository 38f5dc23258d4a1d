#pragma once
// The pairs of colliders that touch: those found in this step against those of the last one. The
// difference between the two is what the step reports: pairs new this step enter, trigger pairs that
// ended while both colliders stayed in the world exit.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <compare>
#include <cstdint>
#include <vector>

#include "engine/physics/CollisionFilter.h"

namespace engine {

class EventDelivery;

class PairTracker {
 public:
  void BeginStep() { current_.clear(); }
  // `x` and `y` touch, since `fraction` of the step (1: at its end), at `point`, with `normalToX` pointing
  // from y towards x. A pair found more than once in a step keeps its earliest touch.
  void Record(PhysicsBody& x, PhysicsBody& y, PairKind kind, const glm::vec3& point,
              const glm::vec3& normalToX, float fraction);
  // The two touched at the end of the last step.
  bool WasTouching(const PhysicsBody& x, const PhysicsBody& y) const;
  // The body leaves the world: its pairs end without an exit.
  void Forget(const PhysicsBody& body);
  void EndStep(EventDelivery& events);

 private:
  struct Key {
    uint64_t a, b;  // creation serials, a < b
    friend auto operator<=>(const Key&, const Key&) = default;
  };
  struct Pair {
    Key key;
    PhysicsBody* a;  // the older collider
    PhysicsBody* b;
    PairKind kind;
    glm::vec3 point, normal;  // normal towards a
    float fraction;
    uint32_t order;  // when it was recorded in the step, so that equal touches keep the first
  };
  static Key KeyOf(const PhysicsBody& x, const PhysicsBody& y) {
    return x.serial < y.serial ? Key{x.serial, y.serial} : Key{y.serial, x.serial};
  }

  // Sorted vectors rather than hash sets: kept between steps, they cost no allocation once warm.
  std::vector<Pair> touching_;  // by key
  std::vector<Pair> current_;   // in the order found, until the end of the step
};

}  // namespace engine
