/*
 * Recomputes a premium unit's fire rate and bullet damage on each update from one of three
 * sources: the starting values, the player's cumulative level, or the squad's levels plus the
 * hero's perks. The base update runs first, so what it leaves in shootRate is overwritten here. A
 * unit without a bullet template still gets its fire rate.
 */
#include "squad/PremiumUnitController.h"

#include "combat/BulletController.h"
#include "flow/LevelManager.h"
#include "squad/HeroManager.h"

namespace game {

ENGINE_REGISTER(PremiumUnitController, UnitController, "PremiumUnitController")

void PremiumUnitController::Reflect(engine::FieldsBuilder<PremiumUnitController>& b) {
  b.Field("scalingMode", &PremiumUnitController::scalingMode)
      .Field("shootRatePerLevel", &PremiumUnitController::shootRatePerLevel)
      .Field("linearScalingBonusShootRatePerLevel",
             &PremiumUnitController::linearScalingBonusShootRatePerLevel)
      .Field("damagePerLevel", &PremiumUnitController::damagePerLevel)
      .Field("linearScalingBonusDamagePerLevel", &PremiumUnitController::linearScalingBonusDamagePerLevel);
}

namespace {
// Yields 0 when there is no HeroManager or it has no stats for the perk, so the hero then adds
// nothing.
int HeroPerkLevel(perksType perk) {
  HeroManager* heroes = HeroManager::instance.get();
  PerksStats* stats = heroes ? heroes->GetPerks(static_cast<int>(perk)) : nullptr;
  return stats ? stats->lvlPerks : 0;
}
}  // namespace

void PremiumUnitController::OnUpdate() {
  UnitController::OnUpdate();
  BulletController* bullets = bulletPrefab.get();
  switch (scalingMode) {
    case ScalingMode::Flat:
      shootRate = initialShootRate;
      if (bullets) bullets->bulletDamage = bullets->initialBulletDamage;
      break;
    case ScalingMode::WorldProgressionBased: {
      const int completed = LevelManager::GetPlayerPrefCumulativeLevel();
      // The starting values play no part in this mode; rate and damage come from their own level
      // tables and linear bonuses.
      shootRate =
          LevelManager::ValueAtLevel(shootRatePerLevel, linearScalingBonusShootRatePerLevel, completed);
      if (bullets)
        bullets->bulletDamage =
            LevelManager::ValueAtLevel(damagePerLevel, linearScalingBonusDamagePerLevel, completed);
      break;
    }
    case ScalingMode::HeroProgressionBased: {
      UnitsManager* squad = UnitsManager::Instance.get();
      const int squadRate = squad ? squad->shootRateLevel : 0;
      const int squadDamage = squad ? squad->damageLevel : 0;
      // Squad level and perk level are summed before the multiplication and so weigh the same:
      // squad level 2 with perk level 1 gives initialShootRate + 3 * shootRateInflation.
      shootRate = initialShootRate +
                  shootRateInflation * static_cast<float>(squadRate + HeroPerkLevel(perksType::FireRate));
      if (bullets)
        bullets->bulletDamage = bullets->initialBulletDamage +
                                bullets->bulletDamageInflation *
                                    static_cast<float>(squadDamage + HeroPerkLevel(perksType::Damage));
      break;
    }
  }
}

}  // namespace game
