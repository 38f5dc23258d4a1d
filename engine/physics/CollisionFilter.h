#pragma once
// Which pairs of colliders the collision world cares about, and as what: the layer matrix and the rules
// for contacts and triggers. The broad phase asks it before it tracks a pair; every later stage asks again,
// since a collider's layer, trigger flag or body may change while the pair is tracked.
// Part of PhysicsWorld's private implementation: only engine/physics and its tests include it.
#include <cstdint>

#include "engine/physics/PhysicsBody.h"

namespace engine {

enum class PairKind { None, Contact, Trigger };

class CollisionFilter : public btOverlapFilterCallback {
 public:
  // Contacts need a body on one side; triggers see anything solid or not, except two body-less triggers;
  // parts of one body or one object never meet; nor do layers the matrix keeps apart.
  PairKind Kind(const PhysicsBody& a, const PhysicsBody& b) const;
  bool Ignores(int layerA, int layerB) const { return (ignore_[layerA] >> layerB) & 1u; }
  // Returns true when the matrix changed.
  bool SetIgnore(int layerA, int layerB, bool ignore);
  void Clear();

  bool needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const override;

 private:
  uint32_t ignore_[32] = {};  // bit b of ignore_[a]: layers a and b do not collide
};

}  // namespace engine
