#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class CapsuleCollider : public Collider {
  ENGINE_TYPE(CapsuleCollider)
 public:
  glm::vec3 center{0.0f};
  float radius = 0.5f;
  float height = 2.0f;  // end to end, caps included
  int direction = 1;    // the long axis: 0 X, 1 Y, 2 Z

  static void Reflect(FieldsBuilder<CapsuleCollider>& b) {
    b.Field("center", &CapsuleCollider::center);
    b.Field("radius", &CapsuleCollider::radius);
    b.Field("height", &CapsuleCollider::height);
    b.Field("direction", &CapsuleCollider::direction);
  }
  ShapeGeometry Geometry() const override;
};

}  // namespace engine
