/*
 * Builds a room's enemy groups from the manager's child objects, keeps the head count, and brings
 * enemies in by waves or at a timed rate. Waking lets the placeholders spawn and then reads the
 * groups; the start step recounts them and arms the first wave. Waves activate members that
 * already sit hidden in their groups, while the spawn calls instantiate prefabs at a door and
 * append them to the last group. A dying enemy leaves through RemoveEnemy, and the wave clock
 * takes a wave whose groups have emptied as beaten.
 */
#include "combat/EnemiesManager.h"

#include <limits>

#include "combat/IndividualSpawnerController.h"
#include "engine/math/Random.h"
#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "flow/DirectionMarkerController.h"
#include "flow/GameManager.h"
#include "flow/InterestPointController.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(EnemiesManager, engine::Component, "EnemiesManager")

namespace {
// An alerted enemy's pushes stop short of the bodies it goes for, and still of the walls.
void Alert(EnemyController& enemy) {
  enemy.chaseRange = EnemyController::kAlertedChaseRange;
  enemy.visualObstacles |= enemy.targets;
}

bool RunIsPlaying() {
  GameManager* gm = GameManager::Instance.get();
  return gm && gm->IsPlaying();
}
}  // namespace

// Rebuilds the list from nothing, so enemies that are no longer children drop out and a missing
// parent leaves it empty.
void EnemyGroup::GetEnemiesInParent() {
  enemies.clear();
  engine::Object* parent = groupParent.get();
  if (!parent) return;
  for (engine::Object* child : parent->children())
    if (EnemyController* enemy = child->GetComponent<EnemyController>()) enemies.emplace_back(enemy);
}

void EnemiesManager::Reflect(engine::FieldsBuilder<EnemiesManager>& b) {
  b.Field("enemyPrefabs", &EnemiesManager::enemyPrefabs);
  b.Field("spawners", &EnemiesManager::spawners);
  b.Field("shallSpawnWaves", &EnemiesManager::shallSpawnWaves);
  b.Field("delayBeforeFirstWave", &EnemiesManager::delayBeforeFirstWave);
  b.Field("delayBetweenWaves", &EnemiesManager::delayBetweenWaves);
  b.Field("waves", &EnemiesManager::waves);
  b.Field("shallSpawnEnemies", &EnemiesManager::shallSpawnEnemies);
  b.Field("enemiesSetup", &EnemiesManager::enemiesSetup);
  b.Field("maxEnemiesAmount", &EnemiesManager::maxEnemiesAmount);
  b.Field("currentWaveIndex", &EnemiesManager::currentWaveIndex);
}

// The index runs past the end after the last wave. The null returned then is what stops further
// waves, so callers have to test for it.
EnemyWave* EnemiesManager::currentWave() {
  if (currentWaveIndex < 0 || currentWaveIndex >= static_cast<int>(waves.size())) return nullptr;
  return &waves[static_cast<size_t>(currentWaveIndex)];
}

std::vector<EnemyController*> EnemiesManager::AllEnemies() const {
  std::vector<EnemyController*> out;
  for (const EnemyGroup& group : enemyGroups)
    for (const auto& ref : group.enemies)
      if (EnemyController* enemy = ref.get()) out.push_back(enemy);
  return out;
}

void EnemiesManager::OnCreate() {
  Wake();
}

void EnemiesManager::Wake() {
  if (awake_) return;
  awake_ = true;
  Instance = this;
  currentEnemiesAmount = 0;
  // Placeholders go first because the scan below clears and rereads the groups; an enemy placed
  // under a group after it would not be listed.
  for (IndividualSpawnerController* placeholder : engine::FindObjectsOfType<IndividualSpawnerController>())
    placeholder->SpawnEnemy(*this);
  GetEnemyGroupsInParent();
  NumberAndCount(currentEnemiesAmount);
}

// Adds to the counter instead of setting it, so callers zero it first. The index given to an enemy
// is its group's position in enemyGroups, and the enemy finds its mates through it, so groups must
// not be reordered or erased without numbering again.
void EnemiesManager::NumberAndCount(int& counter) {
  for (size_t i = 0; i < enemyGroups.size(); ++i)
    for (auto& ref : enemyGroups[i].enemies)
      if (EnemyController* enemy = ref.get()) {
        enemy->groupIndex = static_cast<int>(i);
        enemy->enemiesManager = this;
        ++counter;
      }
}

void EnemiesManager::GetEnemyGroupsInParent() {
  enemyGroups.clear();
  for (engine::Object* child : object().children()) {
    // A child without enemies still becomes a group, which keeps the indexes in a wave's list
    // equal to child positions.
    EnemyGroup group(child, {}, nullptr);
    group.GetEnemiesInParent();
    // The door nearest to the first member serves the whole group; the other members are not
    // measured. Doors at distances 7 and 4 give the second one, and a tie keeps the earlier door.
    if (!spawners.empty() && !group.enemies.empty() && group.enemies.front()) {
      glm::vec3 first = group.enemies.front()->transform().position();
      float best = std::numeric_limits<float>::infinity();
      for (auto& door : spawners) {
        if (!door) continue;
        float d = glm::distance(door->transform().position(), first);
        if (d < best) {
          best = d;
          group.spawner = door;
        }
      }
    }
    enemyGroups.push_back(std::move(group));
  }
}

void EnemiesManager::OnStart() {
  initialEnemiesAmount = 0;
  // Counting again from zero takes in whatever joined or left the groups between waking and
  // starting.
  NumberAndCount(initialEnemiesAmount);
  currentEnemiesAmount = initialEnemiesAmount;
  if (!shallSpawnWaves) return;
  GameManager* gm = GameManager::Instance.get();
  // A room that starts with the run already under way begins its wave at once, since the start
  // event may have gone by.
  if (gm && gm->CurrentGameState != GameState::INITIAL_STATE) {
    TriggerWave();
  } else {
    startSubscription_ = GameManager::OnGameStarted.Add([this] { TriggerWave(); }, this);
  }
}

void EnemiesManager::OnDisable() {
  // The handler holds a raw pointer to this manager and the event is static, so the subscription
  // must not outlive the manager's active time.
  if (startSubscription_) GameManager::OnGameStarted.Remove(startSubscription_);
  startSubscription_ = {};
}

void EnemiesManager::TriggerWave() {
  // Unsubscribing before the wave starts keeps a second start event from running the same wave
  // twice.
  if (startSubscription_) {
    GameManager::OnGameStarted.Remove(startSubscription_);
    startSubscription_ = {};
  }
  if (currentWave()) StartRoutine(SpawnWave(currentWaveIndex));
}

namespace {
// Marker number `position` of the heads-up display, pointed at `point` and shown, or cleared and hidden.
void PointMarker(size_t position, InterestPointController* point) {
  UIController* ui = UIController::Instance.get();
  if (!ui || position >= ui->directionMarkers.size()) return;
  DirectionMarkerController* marker = ui->directionMarkers[position].get();
  if (!marker) return;
  marker->interestPoint = point;
  marker->object().SetActive(point != nullptr);
}
}  // namespace

// Each pass wakes at most one hidden enemy per group of the wave, then waits delayBetweenSpawns.
// Hidden groups of three and one take three passes: both wake one, then the larger group wakes its
// second and its third. The pass after that finds hasSpawn set, closes the doors and ends the
// routine.
engine::Routine EnemiesManager::SpawnWave(int waveIndex) {
  isWaveSpawning = true;
  timeSinceLastWave = 0.0f;
  if (currentWaveIndex == 0) co_await engine::WaitSeconds{delayBeforeFirstWave};
  // Groups are looked up by index on each use because enemyGroups can grow while the routine
  // waits, and a kept reference would then dangle.
  auto groupOf = [this](int index) -> EnemyGroup* {
    if (index < 0 || index >= static_cast<int>(enemyGroups.size())) return nullptr;
    return &enemyGroups[static_cast<size_t>(index)];
  };
  auto doorOf = [&](int index) -> SpawnerController* {
    EnemyGroup* group = groupOf(index);
    return group ? group->spawner.get() : nullptr;
  };
  auto wave = [this, waveIndex]() -> EnemyWave& { return waves[static_cast<size_t>(waveIndex)]; };
  for (size_t i = 0; i < wave().enemyGroupIndexes.size(); ++i)
    if (SpawnerController* door = doorOf(wave().enemyGroupIndexes[i])) {
      if (!door->isOpen) door->OpenDoors(false);
      PointMarker(i, door->interestPoint.get());
    }
  while (true) {
    if (wave().hasSpawn) {
      for (size_t i = 0; i < wave().enemyGroupIndexes.size(); ++i)
        if (SpawnerController* door = doorOf(wave().enemyGroupIndexes[i]); door && door->isOpen) {
          door->CloseDoors();
          PointMarker(i, nullptr);
        }
      isWaveSpawning = false;
      co_return;
    }
    int groupsWithMembers = 0;
    int groupsOut = 0;
    for (int index : wave().enemyGroupIndexes) {
      EnemyGroup* group = groupOf(index);
      if (!group || group->enemies.empty()) continue;
      ++groupsWithMembers;
      EnemyController* hidden = nullptr;
      for (auto& ref : group->enemies)
        if (EnemyController* enemy = ref.get(); enemy && !enemy->object().activeSelf()) {
          hidden = enemy;
          break;
        }
      if (hidden) {
        hidden->object().SetActive(true);
        TriggerEnemies();
      }
      // Out once this step has woken its last hidden member.
      bool stillHidden = false;
      for (auto& ref : group->enemies)
        if (EnemyController* enemy = ref.get(); enemy && !enemy->object().activeSelf()) stillHidden = true;
      if (!stillHidden) ++groupsOut;
    }
    if (groupsWithMembers > 0 && groupsOut == groupsWithMembers) wave().hasSpawn = true;
    // With no members in any of its groups the wave counts as both spawned and cleared, so the
    // routine ends on the next pass instead of looping for good.
    if (groupsWithMembers == 0) {
      wave().hasSpawn = true;
      wave().hasBeenCleared = true;
    }
    co_await engine::WaitSeconds{wave().delayBetweenSpawns};
  }
}

void EnemiesManager::OnUpdate() {
  if (!RunIsPlaying()) return;
  GameManager& gm = *GameManager::Instance.get();
  // The spawn timers stand still while the room is at its cap, so no backlog builds up.
  if (shallSpawnEnemies && currentEnemiesAmount < maxEnemiesAmount) {
    for (EnemySpawningSetup& setup : enemiesSetup) {
      setup.timeSinceLastSpawn += engine::Time::deltaTime();
      // Read from the back, the first pair whose time has passed is the one in force, which needs
      // the pairs in rising time order. With (0, 10) and (60, 30) at 75 seconds, the second pair
      // holds and a spawn is due after more than 60 / 30 = 2 seconds. A rate of zero pauses the
      // setup.
      for (auto it = setup.timeCodeSpawnRatePairs.rbegin(); it != setup.timeCodeSpawnRatePairs.rend(); ++it) {
        if (it->x < gm.timeSinceSessionStarted) {
          if (it->y > 0.0f && setup.timeSinceLastSpawn > 60.0f / it->y) {
            SpawnEnnemy(setup.enemyType);
            setup.timeSinceLastSpawn = 0.0f;
          }
          break;
        }
      }
    }
  }
  if (shallSpawnWaves) {
    int count = 0;
    if (EnemyWave* wave = currentWave())
      for (int index : wave->enemyGroupIndexes)
        if (index >= 0 && index < static_cast<int>(enemyGroups.size()))
          count += static_cast<int>(enemyGroups[static_cast<size_t>(index)].enemies.size());
    // The wave clock stands still while a wave is coming in, so delayBetweenWaves runs from the
    // end of the spawning. If the groups have emptied, the next wave does not wait for it.
    if (isWaveSpawning) return;
    timeSinceLastWave += engine::Time::deltaTime();
    if (count > 0 && timeSinceLastWave < delayBetweenWaves) return;
    ++currentWaveIndex;
    if (currentWave()) StartRoutine(SpawnWave(currentWaveIndex));
  }
}

void EnemiesManager::TriggerEnemies() {
  for (const EnemyGroup& group : enemyGroups)
    for (const auto& ref : group.enemies)
      if (EnemyController* enemy = ref.get()) Alert(*enemy);
}

void EnemiesManager::RemoveEnemy(EnemyController* enemy) {
  if (!enemy) return;
  switch (enemy->type) {
    case EnemyType::Normal:
      ++normalEnemiesKilled;
      break;
    case EnemyType::Speed:
      ++speedEnemiesKilled;
      break;
    case EnemyType::Big:
      ++bigEnemiesKilled;
      break;
    case EnemyType::Shield:
      ++shieldEnemiesKilled;
      break;
    case EnemyType::Grenade:
      ++grenadeEnemiesKilled;
      break;
    default:
      break;
  }
  // The enemy calls this while its corpse still exists, so it has to be erased by hand; waiting
  // for the reference to expire would keep its group occupied until the body is gone.
  engine::Ref<EnemyController> ref(enemy);
  for (EnemyGroup& group : enemyGroups) std::erase(group.enemies, ref);
  --currentEnemiesAmount;
  if (RunIsPlaying())
    if (UIController* ui = UIController::Instance.get()) ui->UpdateProgressBar();
}

// The name uses the size before the new entry is added, so it matches the index: the third group
// is Group_2. The returned reference holds only until enemyGroups grows again.
EnemyGroup& EnemiesManager::AddEmptyGroup() {
  engine::Object* holder = engine::Object::Create("Group_" + std::to_string(enemyGroups.size()), &object());
  enemyGroups.emplace_back(holder, std::vector<engine::Ref<EnemyController>>{}, nullptr);
  return enemyGroups.back();
}

// The first prefab of the wanted type is used, and the front prefab stands in when no type
// matches. The newcomer joins the last group and is alerted at once.
void EnemiesManager::SpawnEnnemy(EnemyType enemyTypeToSpawn) {
  if (object().childCount() == 0) AddEmptyGroup();
  if (enemyGroups.empty() || spawners.empty() || enemyPrefabs.empty()) return;
  EnemyController* prefab = nullptr;
  for (auto& candidate : enemyPrefabs)
    if (candidate && candidate->type == enemyTypeToSpawn) {
      prefab = candidate.get();
      break;
    }
  if (!prefab) prefab = enemyPrefabs.front().get();
  SpawnerController* door =
      spawners[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(spawners.size())))].get();
  if (!prefab || !door) return;
  EnemyGroup& group = enemyGroups.back();
  EnemyController* enemy = engine::InstantiateComponent(
      *prefab, door->transform().position(), door->transform().rotation(), group.groupParent.get());
  if (!GameManager::isDoubleMode) door->OpenDoors(true);
  if (!enemy) return;
  group.enemies.emplace_back(enemy);
  enemy->enemiesManager = this;
  enemy->groupIndex = static_cast<int>(enemyGroups.size()) - 1;
  Alert(*enemy);
  ++currentEnemiesAmount;
}

void EnemiesManager::SpawnEnemyGroup(int enemiesAmount, EnemyType enemyType, int spawnerIndex,
                                     bool newGroup) {
  if (newGroup || object().childCount() == 0) AddEmptyGroup();
  if (enemyGroups.empty() || spawnerIndex < 0 || spawnerIndex >= static_cast<int>(spawners.size())) return;
  // The slot is fixed by type and the prefab's own type is not checked, so enemyPrefabs must keep
  // this order: a shield enemy comes from slot 2, a type without a case from slot 0. Unlike the
  // timed spawns, these enemies are not alerted here.
  int templateIndex = 0;
  switch (enemyType) {
    case EnemyType::Speed:
      templateIndex = 1;
      break;
    case EnemyType::Big:
      templateIndex = 3;
      break;
    case EnemyType::Shield:
      templateIndex = 2;
      break;
    case EnemyType::Grenade:
      templateIndex = 5;
      break;
    case EnemyType::Gun:
      templateIndex = 6;
      break;
    case EnemyType::Sniper:
      templateIndex = 4;
      break;
    default:
      break;
  }
  if (templateIndex >= static_cast<int>(enemyPrefabs.size())) return;
  EnemyController* prefab = enemyPrefabs[static_cast<size_t>(templateIndex)].get();
  SpawnerController* door = spawners[static_cast<size_t>(spawnerIndex)].get();
  if (!prefab || !door) return;
  EnemyGroup& group = enemyGroups.back();
  for (int i = 0; i < enemiesAmount; ++i) {
    EnemyController* enemy = engine::InstantiateComponent(
        *prefab, door->transform().position(), door->transform().rotation(), group.groupParent.get());
    if (!enemy) continue;
    group.enemies.emplace_back(enemy);
    enemy->enemiesManager = this;
    enemy->groupIndex = static_cast<int>(enemyGroups.size()) - 1;
    ++currentEnemiesAmount;
  }
}

}  // namespace game
