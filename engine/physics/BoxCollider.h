/*
 * Declares a collider that keeps a center and size, registers both by name and computes its shape
 * on request.
 */
#pragma once
#include "engine/physics/Collider.h"

namespace engine {

class BoxCollider : public Collider {
  ENGINE_TYPE(BoxCollider)
 public:
  glm::vec3 center{0.0f};
  glm::vec3 size{1.0f};

  static void Reflect(FieldsBuilder<BoxCollider>& b) {
    b.Field("center", &BoxCollider::center);
    b.Field("size", &BoxCollider::size);
  }
  ShapeGeometry Geometry() const override;
};

}  // namespace engine
