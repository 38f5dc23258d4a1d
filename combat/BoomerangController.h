#pragma once
// A boomerang: thrown from above its thrower, it swings out on an ellipse in front of where it was thrown
// from, and after 5/4 of a turn heads back to the thrower, speeding up, until it is caught (shrinks and is
// gone). Every enemy its blade touches on the way is hit, as often as it is touched.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class UnitController;

class BoomerangController : public engine::Component {
 public:
  ENGINE_TYPE(BoomerangController)

 public:
  static void Reflect(engine::FieldsBuilder<BoomerangController>& b);

  static constexpr float kStartAngle = 4.712389f;      // 3π/2: the blade starts at the thrower
  static constexpr float kSnappingAngle = 2.3561945f;  // 3π/4, plus a whole turn

  float rotationRadius = 2.0f;
  float angularSpeed = 2.0f;  // radians per second
  float posX = 0.0f, posZ = 0.0f;
  float angle = kStartAngle;
  float xFactor = 1.0f, zFactor = 1.0f;
  float snappingAngle = kSnappingAngle;
  engine::Ref<engine::Object> boomerangObject;  // the flying blade, carrying the trigger
  float killZone = 1.6f;
  float incline = 1.0f;
  float amplitude = 1.0f;
  glm::vec3 origin{0.0f};
  glm::vec3 rotationCenter{0.0f};
  engine::Ref<UnitController> unit;
  engine::Ref<engine::ParticleSystem> ps_impact;
  bool hasSnapped = false;
  float speedRamp = 0.1f;
  float ramp = 0.1f;
  float damage = 1.0f;

  void OnStart() override;
  void OnUpdate() override;
  // The blade's trigger touched something (relayed from the blade).
  void BladeTouched(engine::Collider& other);

 private:
  bool caught_ = false;
};

// The blade's relay: its trigger touches go to the boomerang above it.
class BoomerangBladeRelay : public engine::Component {
 public:
  ENGINE_TYPE(BoomerangBladeRelay)

 public:
  void OnTriggerEnter(engine::Collider& other) override;
};

// Kept for templates that carry it: it does nothing.
class BoomerangBulletController : public engine::Component {
 public:
  ENGINE_TYPE(BoomerangBulletController)
};

}  // namespace game
