#pragma once
// The enemy roster of one room. Each direct child of the manager is a group whose direct children carry
// the group's enemies. The manager counts them (the room tells from the counts when it is cleared), alerts
// the whole room on request, brings waves in through the room's spawner doors and makes timed spawns.
#include <vector>

#include <glm/glm.hpp>

#include "combat/EnemyController.h"
#include "combat/SpawnerController.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Routine.h"

namespace game {

struct EnemyGroup {
  engine::Ref<engine::Object> groupParent;
  engine::Ref<SpawnerController> spawner;
  std::vector<engine::Ref<EnemyController>> enemies;

  EnemyGroup() = default;
  EnemyGroup(engine::Object* parent, std::vector<engine::Ref<EnemyController>> members,
             SpawnerController* door)
      : groupParent(parent), spawner(door), enemies(std::move(members)) {}
  // The direct children of groupParent that carry an enemy, in child order.
  void GetEnemiesInParent();
};

struct EnemyWave {
  std::vector<int> enemyGroupIndexes;
  float delayBetweenSpawns = 0.5f;
  bool hasSpawn = false;
  bool hasBeenCleared = false;

  static void Reflect(engine::FieldsBuilder<EnemyWave>& b) {
    b.Field("enemyGroupIndexes", &EnemyWave::enemyGroupIndexes);
    b.Field("delayBetweenSpawns", &EnemyWave::delayBetweenSpawns);
  }
};

class EnemiesManager : public engine::Component {
 public:
  ENGINE_TYPE(EnemiesManager)

 public:
  static void Reflect(engine::FieldsBuilder<EnemiesManager>& b);

  struct EnemySpawningSetup {
    EnemyType enemyType = EnemyType::Normal;
    std::vector<glm::vec2>
        timeCodeSpawnRatePairs;  // x: run clock from which the pair holds; y: spawns per minute
    float timeSinceLastSpawn = 0.0f;
    static void Reflect(engine::FieldsBuilder<EnemySpawningSetup>& b) {
      b.Field("enemyType", &EnemySpawningSetup::enemyType);
      b.Field("timeCodeSpawnRatePairs", &EnemySpawningSetup::timeCodeSpawnRatePairs);
    }
  };

  // The manager that woke last.
  static inline engine::Ref<EnemiesManager> Instance;

  std::vector<engine::Ref<EnemyController>> enemyPrefabs;
  std::vector<EnemyGroup> enemyGroups;
  std::vector<engine::Ref<SpawnerController>> spawners;
  bool shallSpawnWaves = false;
  float delayBeforeFirstWave = 1.0f;
  float delayBetweenWaves = 10.0f;
  std::vector<EnemyWave> waves;
  int normalEnemiesKilled = 0, speedEnemiesKilled = 0, bigEnemiesKilled = 0, shieldEnemiesKilled = 0,
      grenadeEnemiesKilled = 0;
  bool shallSpawnEnemies = false;
  std::vector<EnemySpawningSetup> enemiesSetup;
  int maxEnemiesAmount = 0;
  int currentEnemiesAmount = 0;
  int initialEnemiesAmount = 0;
  int currentWaveIndex = 0;
  float timeSinceLastWave = 0.0f;
  bool isWaveSpawning = false;

  // The current wave, or none past the last one.
  EnemyWave* currentWave();

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDisable() override;

  // The wake steps: the groups are built and counted. Runs once; the level builder calls it early for a
  // room that sits inside the level template, whose own creation step comes after the level's.
  void Wake();
  bool isAwake() const { return awake_; }

  void GetEnemyGroupsInParent();
  void TriggerEnemies();
  void RemoveEnemy(EnemyController* enemy);
  engine::Routine SpawnWave(int waveIndex);
  void TriggerWave();
  void SpawnEnnemy(EnemyType enemyTypeToSpawn);
  void SpawnEnemyGroup(int enemiesAmount, EnemyType enemyType, int spawnerIndex, bool newGroup);

  // Every enemy still listed in a group, in group order.
  std::vector<EnemyController*> AllEnemies() const;

 private:
  void NumberAndCount(int& counter);
  EnemyGroup& AddEmptyGroup();
  bool awake_ = false;
  engine::Subscription startSubscription_;
};

}  // namespace game
