#pragma once
// The chain lightning a bullet leaves behind: it flies to the nearest enemy not struck yet, strikes it, and
// jumps on until no enemy is left in range or it has struck `maxStrikesAmount` of them. Each strike is
// weaker than the last by `strikeDamageReduction`, never below nothing.
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class ParticleSystem;
}

namespace game {

class EnemyController;

class LightningController : public engine::Component {
 public:
  ENGINE_TYPE(LightningController)

 public:
  static void Reflect(engine::FieldsBuilder<LightningController>& b);

  float initialStrikeDamage = 0.0f;
  float strikeDamageInflation = 0.0f;  // per squad damage level
  float strikeDamageReduction = 0.0f;  // per enemy struck before
  int maxStrikesAmount = 3;
  float strikeRange = 5.0f;
  float strikeDistance = 0.2f;
  float strikeSpeed = 20.0f;
  int targets = 0;
  std::vector<engine::Ref<EnemyController>> strokeEnemies;
  engine::Ref<engine::ParticleSystem> strikeEffect;
  engine::Ref<EnemyController> target;

  void OnStart() override;
  void OnUpdate() override;

  void Strike(EnemyController& enemy);
  // The nearest enemy in range that is neither struck yet nor dead; no sight test.
  EnemyController* GetNearestVisibleEnemy();
  // What the next strike deals.
  float StrikeAmount() const;
};

}  // namespace game
