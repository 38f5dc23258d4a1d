#pragma once
// Turns the object every frame by speed x axis degrees about its own axes (per frame, not per second).
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class RotateTheCamera : public engine::Component {
  ENGINE_TYPE(RotateTheCamera)
 public:
  static void Reflect(engine::FieldsBuilder<RotateTheCamera>& b) {
    b.Field("axis", &RotateTheCamera::axis).Field("speed", &RotateTheCamera::speed);
  }

  glm::vec3 axis{0.0f, 1.0f, 0.0f};
  float speed = 0.0f;

  void OnUpdate() override { transform().Rotate(speed * axis); }
};

}  // namespace game
