#include "combat/EnemyController.h"

#include "combat/EnemiesManager.h"

namespace game {

ENGINE_REGISTER(EnemyController, engine::Component, "EnemyController")

void EnemyController::Reflect(engine::FieldsBuilder<EnemyController>& b) {
  b.Field("enemyType", &EnemyController::type);  // "type" names the component in content
  b.Field("chaseRange", &EnemyController::chaseRange);
  b.Field("targets", &EnemyController::targets);
  b.Field("visualObstacles", &EnemyController::visualObstacles);
}

}  // namespace game
