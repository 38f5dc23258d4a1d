#pragma once
// The shake of the camera rig: hits add trauma (never above 1), trauma wears off at recoverySpeed per
// second, and while there is any the object is moved and turned about its rest pose (local zero) by smooth
// noise, scaled by trauma raised to traumaExponent, so small hits barely move the view and big ones do.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Reflection.h"

namespace game {

class CameraShake : public engine::Component {
  ENGINE_TYPE(CameraShake)
 public:
  static void Reflect(engine::FieldsBuilder<CameraShake>& b);

  float traumaExponent = 2.0f;
  float recoverySpeed = 1.5f;
  glm::vec3 maximumAngularShake{2.0f, 2.0f, 2.0f};
  glm::vec3 maximumTranslationShake{0.5f, 0.5f, 0.5f};
  float frequency = 25.0f;
  float trauma = 0.0f;
  float seed = 0.0f;

  void OnCreate() override;
  void OnUpdate() override;

  void InduceStress(float stress);
  // The shake strength trauma gives.
  float Strength() const;
};

}  // namespace game
