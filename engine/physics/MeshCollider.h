#pragma once
// A mesh collider stands in for its mesh by the mesh's bounds: a box given by centre and size.
#include "engine/physics/Collider.h"

namespace engine {

class MeshCollider : public Collider {
  ENGINE_TYPE(MeshCollider)
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static void Reflect(FieldsBuilder<MeshCollider>& b) {
    b.Field("center", &MeshCollider::center);
    b.Field("size", &MeshCollider::size);
  }
  ShapeGeometry Geometry() const override;
};

}  // namespace engine
