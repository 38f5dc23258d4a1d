/*
 * Swaps a placeholder for its enemy in one call: the copy takes the placeholder's pose and parent
 * and is handed the manager, then the placeholder is destroyed, even with no prefab set.
 */
#include "combat/IndividualSpawnerController.h"

#include "combat/EnemiesManager.h"
#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(IndividualSpawnerController, engine::Component, "IndividualSpawnerController")

void IndividualSpawnerController::SpawnEnemy(EnemiesManager& manager) {
  if (EnemyController* prefab = enemyPrefab.get()) {
    if (EnemyController* enemy = engine::InstantiateComponent(*prefab, transform().position(),
                                                              transform().rotation(), object().parent()))
      enemy->enemiesManager = &manager;
  }
  engine::Destroy(&object());
}

}  // namespace game
