/*
 * Gives the collision code a box, placed by the object's transform, in the mesh's stead.
 */
#include "engine/physics/MeshCollider.h"

namespace engine {

ENGINE_REGISTER(MeshCollider, Collider, "MeshCollider")

ShapeGeometry MeshCollider::Geometry() const {
  const Transform& t = transform();
  return ShapeGeometry::MakeBox(center, size, t.position(), t.rotation(), t.lossyScale());
}

}  // namespace engine
