#pragma once
// The breakable shield a shield-bearing enemy holds in front of it. It has its own health and bar; only
// plain bullets that strike it wear it down (blasts reach the carrier directly). When it breaks, the
// carrier lowers its arm and fights on as an ordinary enemy.
#include <glm/glm.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EnemyController;
class IKControl;

class EnemyShieldController : public engine::Component {
 public:
  ENGINE_TYPE(EnemyShieldController)

 public:
  static void Reflect(engine::FieldsBuilder<EnemyShieldController>& b);

  float maxHealthPoints = 20.0f;
  engine::Ref<EnemyController> enemyController;
  engine::Ref<IKControl> ikControl;
  engine::Ref<engine::Object> healthBar, fillPivot;
  engine::Ref<engine::ParticleSystem> breakEffect;
  float currentHealthPoints = 0.0f;
  glm::vec3 camDirection{0.0f};

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(const engine::Contact& contact) override;

  void GetHit(float damage);
  void UpdateHealthBar();
  void Break();

 private:
  bool broken_ = false;
};

// Marks an enemy missile's template; it has no behaviour of its own.
class EnemyMissileController : public engine::Component {
 public:
  ENGINE_TYPE(EnemyMissileController)
};

// Marks a fast template that designers wanted kept from passing through walls; it has no behaviour.
class DontGoThroughThings : public engine::Component {
 public:
  ENGINE_TYPE(DontGoThroughThings)
};

}  // namespace game
