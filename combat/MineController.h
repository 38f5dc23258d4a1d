#pragma once
// A landmine. It lies armed until an enemy touches it; `countdown` seconds later it blows up, hurting what
// stands in its blast less the farther (by squared distance) it stands, shaking the camera once for every
// collider the blast finds. Other touches leave it armed.
#include "engine/kernel/Routine.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class MineController : public engine::Component {
 public:
  ENGINE_TYPE(MineController)

 public:
  static void Reflect(engine::FieldsBuilder<MineController>& b);

  static constexpr float kShakePerCollider = 0.2f;

  float explosionRadius = 2.5f;
  float damage = 10.0f;
  float damageFalloffFactor = 1.0f;
  float countdown = 0.5f;
  int affectedEntities = 0;
  engine::Ref<engine::ParticleSystem> ps_explosion, ps_poof;

  void OnContactEnter(const engine::Contact& contact) override;
  // The puff of its landing.
  void Poof();
  void Explode();
  bool hasExploded() const { return exploded_; }

 private:
  engine::Routine Countdown();
  bool exploded_ = false;
};

}  // namespace game
