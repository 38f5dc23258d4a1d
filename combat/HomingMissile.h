#pragma once
// A missile from a launcher: it leaves the launcher, arcs onto the spot in front of its target (fixed at
// launch, so a target that dies mid-flight changes nothing) and explodes once there, hurting everything in
// its template's blast radius alike.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/Ease.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class BulletController;

class HomingMissile : public engine::Component {
 public:
  ENGINE_TYPE(HomingMissile)

 public:
  static void Reflect(engine::FieldsBuilder<HomingMissile>& b);

  float impuslePower = 1.0f;  // the arc's height
  float jitterness = 1.0f;
  float duration = 1.0f;
  engine::Ease ease = engine::Ease::Linear;
  engine::Ref<BulletController> bulletController;  // holds the blast's radius, layers and damage
  engine::Ref<engine::ParticleSystem> ps_explosion;
  bool exploded = false;
  float damage = 1.0f;
  engine::Ref<engine::Object> model;

  void Shoot(engine::Object& target);
  void Explode();

 private:
  engine::Ref<engine::Object> aim_;
};

}  // namespace game
