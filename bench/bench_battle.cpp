// A fight with the game's own components from the sample content, at 1x, 2x and 4x: per scale step 30 units
// (with grenadiers) circling under a held stick and 60 enemies of every kind about the room, roaming,
// chasing over the navigation mesh, shooting their bullets and grenades and touching the squad. Neither side
// can fall (huge health on both), so the fight goes on at full strength for as long as it is measured. The
// room grows with the scale, so the fighters stand as densely at every scale. A 50 Hz frame with one physics
// step. Also reported: heap allocations per frame once the fight is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/SquadArena.h"
#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "engine/kernel/Find.h"
#include "engine/math/Mathf.h"

namespace {

using glm::vec3;

// The squad's pool and every enemy's health: nothing falls, yet a hit still shows in a float of this size.
constexpr float kEndless = 1e6f;

class Battle {
 public:
  // 30 units per step, grenadiers among them.
  explicit Battle(int scale) : arena_(scale, 11) {
    game::UnitsManager* squad = arena_.MakeSquad({{"RiflesAmount", 12, "UNIT_RIFLE", 0},
                                                  {"ShotgunsAmount", 8, "UNIT_SHOTGUN", 1},
                                                  {"SnipersAmount", 5, "UNIT_SNIPER", 2},
                                                  {"GrenadesAmount", 5, "UNIT_GRENADE", 3}},
                                                 scale);
    squad->maxHealthPoints = kEndless;
    squad->Initialize();
    squad->SetHealthPoints(kEndless);

    enemies_ = arena_.PlaceEnemies(60 * scale, kEndless);
    arena_.run->StartSession(1);
    for (int i = 0; i < 400; ++i) Frame();  // the enemies close in, pools fill up
  }

  void Frame() { arena_.Frame(0.5f, 0.5f); }

  size_t units() const { return arena_.squad->units.size(); }
  size_t fighting() const {
    size_t n = 0;
    for (const auto& enemy : enemies_)
      if (const game::EnemyController* e = enemy.get())
        n += e->CurrentState() == game::EnemyController::State::Chasing ||
             e->CurrentState() == game::EnemyController::State::Aiming;
    return n;
  }
  static size_t bullets() { return engine::FindObjectsOfType<game::BulletController>().size(); }
  float squadLoss() const { return kEndless - arena_.squad->HealthPoints(); }

 private:
  bench::SquadArena arena_;
  std::vector<engine::Ref<game::EnemyController>> enemies_;
};

void BM_Battle(benchmark::State& state) {
  Battle battle(static_cast<int>(state.range(0)));
  uint64_t allocations = 0, most = 0, frames = 0;
  for (auto _ : state) {
    const uint64_t before = bench::HeapAllocations();
    battle.Frame();
    const uint64_t made = bench::HeapAllocations() - before;
    allocations += made;
    most = std::max(most, made);
    ++frames;
  }
  state.counters["units"] = static_cast<double>(battle.units());
  state.counters["fighting_enemies"] = static_cast<double>(battle.fighting());
  state.counters["bullets"] = static_cast<double>(Battle::bullets());
  state.counters["squad_loss"] = battle.squadLoss();
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
  state.counters["allocs_max"] = static_cast<double>(most);
}
BENCHMARK(BM_Battle)->Arg(1)->Arg(2)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
