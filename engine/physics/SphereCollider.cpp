/*
 * Builds the collider's world sphere from its own fields and the transform's world position,
 * rotation and scale.
 */
#include "engine/physics/SphereCollider.h"

namespace engine {

ENGINE_REGISTER(SphereCollider, Collider, "SphereCollider")

ShapeGeometry SphereCollider::Geometry() const {
  const Transform& t = transform();
  return ShapeGeometry::MakeSphere(center, radius, t.position(), t.rotation(), t.lossyScale());
}

}  // namespace engine
