#pragma once
// An orb that bounces off walls while it shrinks; it is gone once it has shrunk to nothing. It keeps the
// bullet's damage and contact rules, but none of its flight: no life time, distance or stall.
#include "combat/BulletController.h"

namespace game {

class TelepathBulletController : public BulletController {
 public:
  ENGINE_TYPE(TelepathBulletController)

 public:
  static void Reflect(engine::FieldsBuilder<TelepathBulletController>& b);

  float sizeDecrease = 0.05f;  // scale lost per second
  int bouncingOnLayers = 0;
  engine::Ref<engine::ParticleSystem> ps_bounce;
  float collisionThreshold = 0.7f;
  engine::Ref<engine::TrailRenderer> orbTrail;
  float trailStartWidth = 1.0f;

  void OnStart() override;
  void OnUpdate() override;
};

}  // namespace game
