/*
 * Registers the unit stats as an asset type and binds each field to a text name, through which the
 * engine's reflection reaches it. A field added to the class needs its own line in Reflect too, or
 * reflection will not see it.
 */
#include "squad/UnitStats.h"

#include "combat/BulletController.h"
#include "engine/media/ParticleSystem.h"

namespace game {

ENGINE_REGISTER(UnitStats, engine::Asset, "UnitStats")

void UnitStats::Reflect(engine::FieldsBuilder<UnitStats>& b) {
  b.Field("title", &UnitStats::title)
      .Field("shootRange", &UnitStats::shootRange)
      .Field("initialShootRate", &UnitStats::initialShootRate)
      .Field("shootRateInflation", &UnitStats::shootRateInflation)
      .Field("bulletsPerShot", &UnitStats::bulletsPerShot)
      .Field("spread", &UnitStats::spread)
      .Field("description", &UnitStats::description)
      .Field("worldUnlocked", &UnitStats::worldUnlocked)
      .Field("bulletPrefab", &UnitStats::bulletPrefab)
      .Field("shootEffect", &UnitStats::shootEffect)
      .Field("shootSound", &UnitStats::shootSound)
      .Field("visual", &UnitStats::visual);
}

}  // namespace game
