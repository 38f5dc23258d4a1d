/*
 * Works in one of two modes chosen by pingPong: a single tween begun in OnStart, or a steady turn
 * applied in each OnUpdate.
 */
#include "ui/RotationScript.h"

#include "engine/kernel/Time.h"
#include "engine/tween/TransformTweens.h"
namespace game {

ENGINE_REGISTER(RotationScript, engine::Component, "RotationScript")

void RotationScript::Reflect(engine::FieldsBuilder<RotationScript>& b) {
  b.Field("rotationSpeed", &RotationScript::rotationSpeed)
      .Field("pingPong", &RotationScript::pingPong)
      .Field("pingPongRotation", &RotationScript::pingPongRotation)
      .Field("pingPongTime", &RotationScript::pingPongTime)
      .Field("PingPongEase", &RotationScript::PingPongEase)
      .Field("ignoreTimeScale", &RotationScript::ignoreTimeScale);
}

void RotationScript::OnStart() {
  // The tween has no loops, so it turns one way and stays there.
  if (pingPong) engine::DORotate(transform(), pingPongRotation, pingPongTime).SetEase(PingPongEase);
}

void RotationScript::OnUpdate() {
  if (pingPong) return;
  const float dt = ignoreTimeScale ? engine::Time::unscaledDeltaTime() : engine::Time::deltaTime();
  // Scaling by the frame time keeps the speed independent of frame rate: 90 degrees per second
  // over 0.02 seconds is 1.8 degrees.
  transform().Rotate(rotationSpeed * dt);
}

void RotationScript::OnDisable() {
  // glm::quat takes w first, so this is the identity rotation.
  transform().SetRotation(glm::quat(1.0f, 0.0f, 0.0f, 0.0f));
}

}  // namespace game
