#pragma once
// Spins its object about its own axes at a set speed (on unscaled time when asked), or turns it once to a
// set angle; disabling it puts its rotation back to none.
#include <glm/glm.hpp>
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace game {

class RotationScript : public engine::Component {
  ENGINE_TYPE(RotationScript)
 public:
  static void Reflect(engine::FieldsBuilder<RotationScript>& b);
  glm::vec3 rotationSpeed{0.0f, 0.0f, 90.0f};  // degrees per second
  bool pingPong = false;
  glm::vec3 pingPongRotation{0.0f};
  float pingPongTime = 1.0f;
  engine::Ease PingPongEase = engine::Ease::Unset;
  bool ignoreTimeScale = false;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;
};

}  // namespace game
