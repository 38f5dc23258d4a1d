/*
 * Builds the box's world-space shape from its fields and the object's current world pose.
 */
#include "engine/physics/BoxCollider.h"

namespace engine {

ENGINE_REGISTER(BoxCollider, Collider, "BoxCollider")

ShapeGeometry BoxCollider::Geometry() const {
  const Transform& t = transform();
  return ShapeGeometry::MakeBox(center, size, t.position(), t.rotation(), t.lossyScale());
}

}  // namespace engine
