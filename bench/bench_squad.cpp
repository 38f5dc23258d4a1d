// The squad at work, with the game's own components from the sample content, at 1x, 2x and 4x: 30 units
// per scale step (their controllers, navigation agents, animators and fire clocks) following a rally point
// that circles under a held stick, 60 static targets per step standing about the room, and every bullet the
// units fire (new and pooled) until it hits or flies out. The room grows with the scale, so the targets
// stand as densely around the squad at every scale. A 50 Hz frame with one physics step.
#include <benchmark/benchmark.h>
#include <stdlib.h>

#include <cmath>
#include <filesystem>
#include <memory>
#include <string>
#include <system_error>
#include <vector>

#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Find.h"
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

namespace {

using glm::vec3;

// The composition of 30 units, the hero standing in for one of the rifles: kinds with new, fanned and pooled
// shots.
struct Kind {
  const char* countKey;
  int count;
};
const Kind kComposition[] = {{"RiflesAmount", 10}, {"ShotgunsAmount", 6}, {"MinigunsAmount", 4},
                             {"SnipersAmount", 4}, {"AkimbosAmount", 3},  {"RevolversAmount", 3}};
const char* const kTemplates[] = {"UNIT_RIFLE", "UNIT_SHOTGUN", "UNIT_SNIPER", nullptr,       nullptr,
                                  nullptr,      "UNIT_AKIMBO",  nullptr,       "UNIT_MINIGUN"};

class SquadRoom {
 public:
  explicit SquadRoom(int scale) {
    std::string pattern = (std::filesystem::temp_directory_path() / "velmorand-bench-XXXXXX").string();
    if (mkdtemp(pattern.data()) != nullptr) folder_ = pattern;
    engine::Paths::SetPersistentDataPath(folder_);
    engine::Paths::SetContentPath(VELMORAND_SOURCE_DIR "/content");
    engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(folder_ / "settings.db"));
    game::ZqPlayerPrefs::ClearCaches();
    engine::WorldOptions options;
    options.frameSeconds = 0.02;  // one physics step a frame
    world_ = std::make_unique<engine::World>(options);
    engine::Random::InitState(7);
    game::GameManager::gameMode = game::GameMode::Normal;

    engine::Object* ground = engine::Object::Create("Floor");
    ground->AddComponent<engine::NavMeshSurface>();
    engine::Object* slab = engine::Object::Create("Ground", ground);
    slab->transform().SetPosition(vec3(0, -0.1f, 0));
    const float side = std::sqrt(static_cast<float>(scale));
    const float width = 30.0f * side, depth = 40.0f * side;
    slab->AddComponent<engine::NavFloor>()->size = vec3(width, 0.2f, depth);

    run_ = engine::Object::Create("Run")->AddComponent<game::GameManager>();
    rally_ = engine::Instantiate(*engine::Resources::LoadTemplate("RALLY_POINT"))
                 ->GetComponent<game::RallyPointController>();
    // A held stick: the input is set here each frame, so the joystick itself stays off.
    stick_ = engine::Object::Create("Joystick")->AddComponent<game::VirtualJoystickController>();
    stick_->SetEnabled(false);
    rally_->joystick = stick_;

    for (const Kind& kind : kComposition) {
      int count = kind.count * scale;
      if (&kind == &kComposition[0]) --count;  // the hero
      game::ZqPlayerPrefs::SetInt(kind.countKey, count);
    }
    squad_ = engine::Object::Create("Squad")->AddComponent<game::UnitsManager>();
    squad_->heroController =
        engine::Resources::LoadTemplate("UNIT_HERO")->GetComponent<game::UnitController>();
    squad_->unitPrefabs.assign(38, nullptr);
    for (size_t i = 0; i < std::size(kTemplates); ++i)
      if (kTemplates[i])
        squad_->unitPrefabs[i] =
            engine::Resources::LoadTemplate(kTemplates[i])->GetComponent<game::UnitController>();
    squad_->unitPrefabs[25] =
        engine::Resources::LoadTemplate("UNIT_REVOLVER")->GetComponent<game::UnitController>();
    squad_->Initialize();

    // The targets stand about the room, clear of the squad's middle, far too tough to fall.
    game::EnemyController* target =
        engine::Resources::LoadTemplate("ENEMY_NORMAL")->GetComponent<game::EnemyController>();
    for (int placed = 0; placed < 60 * scale;) {
      const vec3 at(engine::Random::Range(-0.5f, 0.5f) * width, 0,
                    engine::Random::Range(-0.5f, 0.5f) * depth);
      if (glm::length(at) < 5.0f) continue;
      auto* enemy = engine::InstantiateComponent(*target, at, engine::Quat::Identity());
      enemy->maxHealthPointsPerLevel = {1e9f};
      ++placed;
    }
    run_->StartSession(1);
    for (int i = 0; i < 150; ++i) Frame();  // the squad forms up and the first volleys fly
  }

  ~SquadRoom() {
    world_.reset();
    engine::SettingsStore::ResetCurrent();
    game::ZqPlayerPrefs::ClearCaches();
    std::error_code ec;
    std::filesystem::remove_all(folder_, ec);
  }

  void Frame() {
    const float t = static_cast<float>(frame_++) * 0.02f;
    stick_->input = glm::vec2(std::cos(2.0f * t), std::sin(2.0f * t));
    world_->Step();
  }

  size_t units() const { return squad_->units.size(); }
  static size_t bullets() { return engine::FindObjectsOfType<game::BulletController>().size(); }

 private:
  std::filesystem::path folder_;
  std::unique_ptr<engine::World> world_;
  game::GameManager* run_ = nullptr;
  game::RallyPointController* rally_ = nullptr;
  game::VirtualJoystickController* stick_ = nullptr;
  game::UnitsManager* squad_ = nullptr;
  int64_t frame_ = 0;
};

void BM_Squad(benchmark::State& state) {
  SquadRoom room(static_cast<int>(state.range(0)));
  for (auto _ : state) room.Frame();
  state.counters["units"] = static_cast<double>(room.units());
  state.counters["bullets"] = static_cast<double>(SquadRoom::bullets());
}
BENCHMARK(BM_Squad)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
