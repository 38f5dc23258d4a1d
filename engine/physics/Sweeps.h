#pragma once
// Motion within a step: fast spheres swept along the way they came (a bullet cannot jump over a thin
// target), and dynamic bodies falling under gravity until a solid collider stops them.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <vector>

#include "engine/physics/CollisionFilter.h"

namespace engine {

class BodySync;
class PairTracker;
class Rigidbody;

struct SweepHit {
  float fraction = 1.0f;   // of the way, where the mover first touches
  glm::vec3 point{0.0f};   // on the other collider
  glm::vec3 normal{0.0f};  // towards the mover
};

class Sweeps {
 public:
  Sweeps(btCollisionWorld& world, const CollisionFilter& filter, BodySync& sync, PairTracker& pairs)
      : world_(world), filter_(filter), sync_(sync), pairs_(pairs) {}

  // Whether the fast sphere `mover`, on its way this step, meets `other` where `other` ended the step.
  static bool SweepSphere(const PhysicsBody& mover, const PhysicsBody& other, SweepHit& hit);
  // Gravity and velocity for every dynamic body, each stopped by the first solid collider in its way.
  void MoveDynamicBodies(float dt, const glm::vec3& gravity);

 private:
  void MoveDynamic(Rigidbody& rb, float dt, const glm::vec3& gravity);
  // The first solid collider the shape of `part` meets moving by `delta`, if any.
  bool FirstHit(PhysicsBody& part, const glm::vec3& delta, PhysicsBody*& other, SweepHit& hit);

  btCollisionWorld& world_;
  const CollisionFilter& filter_;
  BodySync& sync_;
  PairTracker& pairs_;
  std::vector<PhysicsBody*> parts_;
};

}  // namespace engine
