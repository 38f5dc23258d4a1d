// The squad at work, with the game's own components from the sample content, at 1x, 2x and 4x: 30 units
// per scale step (their controllers, navigation agents, animators and fire clocks) following a rally point
// that circles under a held stick, 60 static targets per step standing about the room, and every bullet the
// units fire (new and pooled) until it hits or flies out. The room grows with the scale, so the targets
// stand as densely around the squad at every scale. A 50 Hz frame with one physics step.
#include <benchmark/benchmark.h>

#include <cmath>

#include "bench/support/SquadArena.h"
#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "engine/kernel/Find.h"
#include "engine/math/Mathf.h"

namespace {

using glm::vec3;

class SquadRoom {
 public:
  // 30 units per step: kinds with new, fanned and pooled shots.
  explicit SquadRoom(int scale) : arena_(scale, 7) {
    game::UnitsManager* squad = arena_.MakeSquad({{"RiflesAmount", 10, "UNIT_RIFLE", 0},
                                                  {"ShotgunsAmount", 6, "UNIT_SHOTGUN", 1},
                                                  {"MinigunsAmount", 4, "UNIT_MINIGUN", 8},
                                                  {"SnipersAmount", 4, "UNIT_SNIPER", 2},
                                                  {"AkimbosAmount", 3, "UNIT_AKIMBO", 6},
                                                  {"RevolversAmount", 3, "UNIT_REVOLVER", 25}},
                                                 scale);
    // Walking into a target hurts; the pool outlasts any run of the benchmark.
    squad->maxHealthPoints = 1e6f;
    squad->Initialize();
    squad->SetHealthPoints(1e6f);

    // The targets stand still about the room, clear of the squad's middle, far too tough to fall.
    game::EnemyController* target =
        engine::Resources::LoadTemplate("ENEMY_NORMAL")->GetComponent<game::EnemyController>();
    for (int placed = 0; placed < 60 * scale;) {
      const vec3 at(engine::Random::Range(-0.5f, 0.5f) * arena_.width, 0,
                    engine::Random::Range(-0.5f, 0.5f) * arena_.depth);
      if (glm::length(at) < 5.0f) continue;
      auto* enemy = engine::InstantiateComponent(*target, at, engine::Quat::Identity());
      enemy->maxHealthPointsPerLevel = {1e9f};
      enemy->isEnabled = false;  // it never thinks, so it never moves
      ++placed;
    }
    arena_.run->StartSession(1);
    for (int i = 0; i < 150; ++i) Frame();  // the squad forms up and the first volleys fly
  }

  void Frame() { arena_.Frame(1.0f, 2.0f); }

  size_t units() const { return arena_.squad->units.size(); }
  static size_t bullets() { return engine::FindObjectsOfType<game::BulletController>().size(); }

 private:
  bench::SquadArena arena_;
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
