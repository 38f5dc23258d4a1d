/*
 * Builds the capsule's shape afresh on each call from its fields and the object's current world
 * pose and scale.
 */
#include "engine/physics/CapsuleCollider.h"

namespace engine {

ENGINE_REGISTER(CapsuleCollider, Collider, "CapsuleCollider")

ShapeGeometry CapsuleCollider::Geometry() const {
  const Transform& t = transform();
  return ShapeGeometry::MakeCapsule(center, radius, height, direction, t.position(), t.rotation(),
                                    t.lossyScale());
}

}  // namespace engine
