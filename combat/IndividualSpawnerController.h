#pragma once
// A placeholder in a room that becomes its enemy when the room's roster wakes.
#include "combat/EnemyController.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class EnemiesManager;

class IndividualSpawnerController : public engine::Component {
 public:
  ENGINE_TYPE(IndividualSpawnerController)

 public:
  static void Reflect(engine::FieldsBuilder<IndividualSpawnerController>& b) {
    b.Field("enemyPrefab", &IndividualSpawnerController::enemyPrefab);
  }

  engine::Ref<EnemyController> enemyPrefab;

  // Creates the enemy where the placeholder stands, under the same parent, and removes the placeholder.
  void SpawnEnemy(EnemiesManager& manager);
};

}  // namespace game
