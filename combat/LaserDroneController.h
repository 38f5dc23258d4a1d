#pragma once
// A companion drone that keeps a laser on its target instead of shooting bullets. It closes in on the
// target from the operator's side, hovers there while the beam is on, and the beam hurts what it touches on
// every physics step; each shot only refreshes the beam's damage and its hum. The beam is off whenever the
// drone is not shooting or has nothing in sight.
#include "combat/DroneController.h"

namespace game {

class LaserController;

class LaserDroneController : public DroneController {
 public:
  ENGINE_TYPE(LaserDroneController)

 public:
  static void Reflect(engine::FieldsBuilder<LaserDroneController>& b);

  engine::Ref<LaserController> laser;

  // How far from the target, on the operator's side, the drone hovers while closing in and while firing.
  static constexpr float kChaseStandOff = 3.0f;
  static constexpr float kShootStandOff = 5.0f;
  // Its speed while the beam is on, and how far above the target's feet it faces.
  static constexpr float kShootingSpeed = 2.0f;
  static constexpr float kAimHeight = 0.7f;

  void OnUpdate() override;
  void StateChangedCallback(State newState) override;
  void Move(const glm::vec3& position) override;
  void Shoot() override;

 private:
  // False when the step ended early with a change of state.
  bool StateStep(const Step& step);
  void AimLaser();
  void StopSound();
  // The way from the drone to its operator, along which it keeps its distance from the target.
  glm::vec3 TowardOperator() const;
};

}  // namespace game
