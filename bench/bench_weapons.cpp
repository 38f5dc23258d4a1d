// The crowded room with a squad of every weapon kind, at 1x and 4x: per scale step 30 units (each of the
// nineteen weapon kinds once, rifles for the rest) circling under a held stick against 60 enemies of every
// kind. Neither side can fall (huge health on both), so every weapon keeps firing for as long as it is
// measured: lasers and drains every step, melee chains, leaps, bombs, beams, missiles, vials, boomerangs,
// mines, cars, turrets' suitcases and the shock unit's volleys. A 50 Hz frame with one physics step. Also
// reported: heap allocations per frame once the fight is warm.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <vector>

#include "bench/support/AllocationCounter.h"
#include "bench/support/SquadArena.h"
#include "combat/BeamController.h"
#include "combat/BoomerangController.h"
#include "combat/EnemyController.h"
#include "combat/FutureSoliderBulletController.h"
#include "combat/HomingMissile.h"
#include "combat/MineController.h"
#include "combat/RemoteCarController.h"
#include "combat/VialBulletController.h"
#include "engine/kernel/Find.h"
#include "engine/math/Mathf.h"

namespace {

using glm::vec3;

constexpr float kEndless = 1e6f;

class WeaponsRoom {
 public:
  explicit WeaponsRoom(int scale) : arena_(scale, 14) {
    game::UnitsManager* squad = arena_.MakeSquad({{"RiflesAmount", 11, "UNIT_RIFLE", 0},
                                                  {"MetalArmsAmount", 1, "UNIT_METAL_ARMS", 29},
                                                  {"NinjasAmount", 1, "UNIT_NINJA", 9},
                                                  {"PaladinsAmount", 1, "UNIT_PALADIN", 20},
                                                  {"FutureSoldiersAmount", 1, "UNIT_FUTURE_SOLDIER", 21},
                                                  {"SkyBeamOperatorsAmount", 1, "UNIT_SKY_BEAM_OPERATOR", 22},
                                                  {"LifeVacuumsAmount", 1, "UNIT_LIFE_VACUUM", 17},
                                                  {"TelepathsAmount", 1, "UNIT_TELEPATH", 13},
                                                  {"LaserBeamsAmount", 1, "UNIT_LASER_BEAM", 18},
                                                  {"ShocksAmount", 1, "UNIT_SHOCK", 30},
                                                  {"IcethrowersAmount", 1, "UNIT_ICETHROWER", 10},
                                                  {"HomingMissilesAmount", 1, "UNIT_HOMING_MISSILE", 32},
                                                  {"SpiesAmount", 1, "UNIT_SPY", 35},
                                                  {"RailgunsAmount", 1, "UNIT_RAILGUN", 19},
                                                  {"DetonatorsAmount", 1, "UNIT_DETONATOR", 11},
                                                  {"CarOperatorsAmount", 1, "UNIT_CAR_OPERATOR", 14},
                                                  {"MinigunsAmount", 1, "UNIT_MINIGUN", 8},
                                                  {"ScientistsAmount", 1, "UNIT_SCIENTIST", 12},
                                                  {"BoomerangsAmount", 1, "UNIT_BOOMERANG", 28},
                                                  {"MolotovsAmount", 1, "UNIT_MOLOTOV", 33}},
                                                 scale);
    squad->maxHealthPoints = kEndless;
    squad->Initialize();
    squad->SetHealthPoints(kEndless);

    arena_.PlaceEnemies(60 * scale, kEndless);
    arena_.run->StartSession(1);
    for (int i = 0; i < 400; ++i) Frame();
  }

  void Frame() { arena_.Frame(0.5f, 0.5f); }
  // The gadgets and special projectiles in the room at this moment.
  static size_t gadgets() {
    return engine::FindObjectsOfType<game::BeamController>().size() +
           engine::FindObjectsOfType<game::BoomerangController>().size() +
           engine::FindObjectsOfType<game::FutureSoliderBulletController>().size() +
           engine::FindObjectsOfType<game::HomingMissile>().size() +
           engine::FindObjectsOfType<game::MineController>().size() +
           engine::FindObjectsOfType<game::RemoteCarController>().size() +
           engine::FindObjectsOfType<game::VialBulletController>().size();
  }
  size_t units() const { return arena_.squad->units.size(); }
  size_t aiming() const {
    size_t n = 0;
    for (const auto& unit : arena_.squad->units)
      if (const game::UnitController* u = unit.get())
        n += u->CurrentState() == game::UnitController::State::Aiming;
    return n;
  }

 private:
  bench::SquadArena arena_;
};

void BM_WeaponsRoom(benchmark::State& state) {
  WeaponsRoom room(static_cast<int>(state.range(0)));
  uint64_t allocations = 0, frames = 0;
  for (auto _ : state) {
    const uint64_t before = bench::HeapAllocations();
    room.Frame();
    allocations += bench::HeapAllocations() - before;
    ++frames;
  }
  state.counters["units"] = static_cast<double>(room.units());
  state.counters["gadgets"] = static_cast<double>(WeaponsRoom::gadgets());
  state.counters["aiming_units"] = static_cast<double>(room.aiming());
  state.counters["allocs_per_frame"] = static_cast<double>(allocations) / static_cast<double>(frames);
}
BENCHMARK(BM_WeaponsRoom)->Arg(1)->Arg(4)->Unit(benchmark::kMillisecond);

}  // namespace

BENCHMARK_MAIN();
