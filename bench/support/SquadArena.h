#pragma once
// The ground the squad benchmarks stand on, with the sample content: a data folder and settings store of
// their own (removed afterwards), a 50 Hz world with one physics step a frame, a walkable floor whose area
// grows with the scale (so what stands on it is as dense at every scale), the run, the rally point under a
// held stick, and the squad manager with its unit templates and saved counts.
#include <stdlib.h>

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <filesystem>
#include <initializer_list>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "combat/EnemyController.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Paths.h"
#include "engine/kernel/Resources.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/nav/NavFloor.h"
#include "engine/nav/NavMeshSurface.h"
#include "engine/store/SettingsStore.h"
#include "flow/GameManager.h"
#include "flow/VirtualJoystickController.h"
#include "squad/RallyPointController.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace bench {

// A kind of unit in the squad: its saved count per scale step, its template and its place among the squad
// manager's unit templates.
struct UnitKind {
  const char* countKey;
  int count;
  const char* templateName;
  size_t prefabIndex;
};

class SquadArena {
 public:
  SquadArena(int scale, uint64_t seed) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmorand-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    engine::Paths::SetPersistentDataPath(folder_);
    engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(folder_ / "settings.db"));
    game::ZqPlayerPrefs::ClearCaches();
    engine::WorldOptions options;
    options.frameSeconds = 0.02;  // one physics step a frame
    world_ = std::make_unique<engine::World>(options);
    engine::Random::InitState(seed);
    game::GameManager::gameMode = game::GameMode::Normal;

    engine::Object* ground = engine::Object::Create("Floor");
    ground->AddComponent<engine::NavMeshSurface>();
    engine::Object* slab = engine::Object::Create("Ground", ground);
    slab->transform().SetPosition(glm::vec3(0, -0.1f, 0));
    const float side = std::sqrt(static_cast<float>(scale));
    width = 30.0f * side;
    depth = 40.0f * side;
    slab->AddComponent<engine::NavFloor>()->size = glm::vec3(width, 0.2f, depth);

    run = engine::Object::Create("Run")->AddComponent<game::GameManager>();
    rally = engine::Instantiate(*engine::Resources::LoadTemplate("RALLY_POINT"))
                ->GetComponent<game::RallyPointController>();
    // A held stick: the input is set each frame, so the joystick itself stays off.
    stick = engine::Object::Create("Joystick")->AddComponent<game::VirtualJoystickController>();
    stick->SetEnabled(false);
    rally->joystick = stick;
  }

  ~SquadArena() {
    world_.reset();
    engine::SettingsStore::ResetCurrent();
    game::ZqPlayerPrefs::ClearCaches();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  // The squad manager with the hero and `kinds` at `scale` times their counts, the hero standing in for one
  // unit of the first kind; built by its Initialize.
  game::UnitsManager* MakeSquad(std::initializer_list<UnitKind> kinds, int scale) {
    // The manager reads the saved counts when it is created.
    bool first = true;
    for (const UnitKind& kind : kinds) {
      game::ZqPlayerPrefs::SetInt(kind.countKey, kind.count * scale - (first ? 1 : 0));
      first = false;
    }
    squad = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
    squad->heroController =
        engine::Resources::LoadTemplate("UNIT_HERO")->GetComponent<game::UnitController>();
    squad->unitPrefabs.assign(38, nullptr);
    for (const UnitKind& kind : kinds)
      squad->unitPrefabs[kind.prefabIndex] =
          engine::Resources::LoadTemplate(kind.templateName)->GetComponent<game::UnitController>();
    return squad;
  }

  // Enemies of every kind of the sample content in turn, ``count` of them, scattered over the
  // room at least 6 m from its middle, each with `health` and chasing from at least 12 m (so most of them
  // join the fight).
  std::vector<engine::Ref<game::EnemyController>> PlaceEnemies(int count, float health) {
    static const char* const kEnemyTemplates[] = {"ENEMY_NORMAL", "ENEMY_SPEED", "ENEMY_BIG",
                                                  "ENEMY_SHIELD", "ENEMY_GUN",   "ENEMY_GRENADE",
                                                  "ENEMY_SNIPER"};
    std::vector<engine::Ref<game::EnemyController>> placed;
    while (static_cast<int>(placed.size()) < count) {
      const glm::vec3 at(engine::Random::Range(-0.5f, 0.5f) * width, 0,
                         engine::Random::Range(-0.5f, 0.5f) * depth);
      if (glm::length(at) < 6.0f) continue;
      const char* name = kEnemyTemplates[placed.size() % std::size(kEnemyTemplates)];
      const auto* kind = engine::Resources::LoadTemplate(name)->GetComponent<game::EnemyController>();
      auto* enemy = engine::InstantiateComponent(*kind, at, engine::Quat::Identity());
      enemy->maxHealthPointsPerLevel = {health};
      enemy->chaseRange = std::max(enemy->chaseRange, 12.0f);
      placed.emplace_back(enemy);
    }
    return placed;
  }

  // One frame, the stick `strength` out and turning at `turn` radians a second.
  void Frame(float strength, float turn) {
    const float t = static_cast<float>(frame_++) * 0.02f;
    stick->input = strength * glm::vec2(std::cos(turn * t), std::sin(turn * t));
    world_->Step();
  }

  float width = 0.0f, depth = 0.0f;
  game::GameManager* run = nullptr;
  game::RallyPointController* rally = nullptr;
  game::VirtualJoystickController* stick = nullptr;
  game::UnitsManager* squad = nullptr;

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  int64_t frame_ = 0;
};

}  // namespace bench
