/*
 * Helpers shared by the squad's weapons: damage from saved card and squad levels, target checks,
 * and the arc of thrown objects.
 */
#include "squad/WeaponSupport.h"

#include <algorithm>

#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "combat/MechaController.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/tween/TransformTweens.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game::weapons {

float CardDamage(const UnitController& unit) {
  return CardDamage(unit.bulletPrefab.get(), unit.type);
}

float CardDamage(const BulletController* shape, UnitType kind) {
  if (!shape) return 0.0f;
  UnitsManager* squad = UnitsManager::Instance.get();
  const int squadLevel = squad ? squad->damageLevel : 0;
  const std::string key = UnitsManager::CardLevelKey(kind);
  const int cardLevel = key.empty() ? 0 : ZqPlayerPrefs::GetInt(key, 0);
  // Both levels add up at the same rate: base 10, inflation 2, squad level 3 and card level 4 give
  // 10 + 2 * 7 = 24.
  return shape->initialBulletDamage +
         shape->bulletDamageInflation * static_cast<float>(squadLevel + cardLevel);
}

MechaController* BossOf(engine::Object& target) {
  return target.GetComponentInParent<MechaController>(true);
}

// A target without an EnemyController counts as present until its destruction begins.
bool StillThere(engine::Object* target) {
  if (!target || target->isDestroying()) return false;
  const EnemyController* enemy = target->GetComponent<EnemyController>();
  return !enemy || !enemy->IsDead();
}

glm::vec3 LobPoint(const UnitController& thrower, float targetDistance) {
  // The lob covers half the distance, at most 3 units: a target 4 away gives 2, one 10 away gives
  // 3.
  const float d = std::clamp(0.5f * targetDistance, 0.0f, 3.0f);
  const glm::vec3 at = thrower.transform().position();
  const glm::vec3 ahead = thrower.transform().forward();
  // The height ignores the thrower's own y, so a level throw lands at 0.15.
  return glm::vec3(at.x + d * ahead.x, d * ahead.y + 0.15f, at.z + d * ahead.z);
}

engine::Tween LobAhead(const UnitController& thrower, engine::Transform& thrown, float targetDistance) {
  return engine::DOJump(thrown, LobPoint(thrower, targetDistance), 0.9f, 1, 0.7f)
      .SetEase(engine::Ease::OutQuad);
}

}  // namespace game::weapons
