#pragma once
// Which of the broad phase's pairs touch at the end of the step, where, and along which normal. Spheres
// and capsules against anything are worked out exactly from their shapes (a fast sphere over the whole way
// it came); only two boxes go through the collision library's own algorithm.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include "engine/physics/CollisionFilter.h"

namespace engine {

class PairTracker;

class NarrowPhase {
 public:
  NarrowPhase(btCollisionWorld& world, btCollisionDispatcher& dispatcher, const CollisionFilter& filter,
              PairTracker& pairs)
      : world_(world), dispatcher_(dispatcher), filter_(filter), pairs_(pairs) {}

  // Records every touching pair of the broad phase with the pair tracker.
  void Run();

  // Where two shapes touch (their surfaces within the touch distance): the point halfway between the two
  // surfaces and the normal from `b` towards `a`. Not for two boxes.
  static bool Touch(const ShapeGeometry& a, const ShapeGeometry& b, glm::vec3& point, glm::vec3& normalToA);

 private:
  void Collide(PhysicsBody& a, PhysicsBody& b, PairKind kind);
  void GatherBoxManifolds();

  btCollisionWorld& world_;
  btCollisionDispatcher& dispatcher_;
  const CollisionFilter& filter_;
  PairTracker& pairs_;
};

}  // namespace engine
