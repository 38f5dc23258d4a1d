/*
 * Sorts a pair of bodies into contact, trigger or nothing, and reduces that to yes or no for the
 * broad phase.
 */
#include "engine/physics/CollisionFilter.h"

#include "engine/physics/Collider.h"

namespace engine {

PairKind CollisionFilter::Kind(const PhysicsBody& a, const PhysicsBody& b) const {
  if (!a.detect || !b.detect) return PairKind::None;
  // The null test matters: two colliders without a body share a null rb, yet a trigger must still
  // notice a solid one.
  if (a.rb && a.rb == b.rb) return PairKind::None;
  if (&a.collider->object() == &b.collider->object()) return PairKind::None;
  if (Ignores(a.layer, b.layer)) return PairKind::None;
  if (a.trigger || b.trigger) {
    if (a.trigger && b.trigger && !a.rb && !b.rb) return PairKind::None;
    return PairKind::Trigger;
  }
  return (a.rb || b.rb) ? PairKind::Contact : PairKind::None;
}

bool CollisionFilter::SetIgnore(int a, int b, bool ignore) {
  if (Ignores(a, b) == ignore) return false;
  if (ignore) {
    // Both directions are written so argument order never matters: ignoring 2 and 5 sets bit 5 of
    // ignore_[2] and bit 2 of ignore_[5].
    ignore_[a] |= 1u << b;
    ignore_[b] |= 1u << a;
  } else {
    ignore_[a] &= ~(1u << b);
    ignore_[b] &= ~(1u << a);
  }
  return true;
}

void CollisionFilter::Clear() {
  for (uint32_t& m : ignore_) m = 0;
}

bool CollisionFilter::needBroadphaseCollision(btBroadphaseProxy* p0, btBroadphaseProxy* p1) const {
  const PhysicsBody* a = BodyOf(p0);
  const PhysicsBody* b = BodyOf(p1);
  return a && b && Kind(*a, *b) != PairKind::None;
}

}  // namespace engine
