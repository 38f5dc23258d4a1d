#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class SphereCollider : public Collider {
  ENGINE_TYPE(SphereCollider)
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;  // scaled by the largest axis of the object's scale

  static void Reflect(FieldsBuilder<SphereCollider>& b) {
    b.Field("center", &SphereCollider::center);
    b.Field("radius", &SphereCollider::radius);
  }
  ShapeGeometry Geometry() const override;
};

}  // namespace engine
