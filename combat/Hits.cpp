/*
 * Finds who is within reach and passes damage on to them. Overlap collects colliders,
 * HitEnemyOrBoss routes a hit to the owner of one, and the two fall-off functions turn a squared
 * distance into reduced damage.
 */
#include "combat/Hits.h"

#include <algorithm>

#include "combat/EnemyController.h"
#include "combat/MechaController.h"
#include "engine/math/Mathf.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

namespace game::hits {

EnemyController* EnemyOf(const engine::Collider& collider) {
  return collider.GetComponent<EnemyController>();
}

MechaController* BossOf(const engine::Collider& collider) {
  return collider.object().GetComponentInParent<MechaController>(true);
}

bool HitEnemyOrBoss(const engine::Collider& collider, float damage) {
  if (EnemyController* enemy = EnemyOf(collider)) {
    enemy->GetHit(damage);
    return true;
  }
  if (MechaController* boss = BossOf(collider)) {
    boss->GetHit(damage);
    return true;
  }
  return false;
}

int SquaredFalloffSteps(float squaredDistance) {
  // A squared distance of 9 loses 8 steps; 0 would give -1 and is held at 0.
  return std::clamp(engine::Mathf::RoundToInt(squaredDistance) - 1, 0, 9999);
}

float SquaredFalloffDamage(float damage, float factor, float squaredDistance) {
  // With damage 10, factor 2 and squared distance 4, three steps are lost and 4 damage remains.
  return std::clamp(damage - factor * static_cast<float>(SquaredFalloffSteps(squaredDistance)), 0.0f,
                    9999.0f);
}

const std::vector<engine::Collider*>& Overlap(const glm::vec3& centre, float radius, int layerMask) {
  // One buffer per thread serves all callers, so a caller that deals hits while looping should
  // copy the result first.
  thread_local std::vector<engine::Collider*> found;
  engine::Physics::OverlapSphereNonAlloc(centre, radius, found, layerMask);
  return found;
}

}  // namespace game::hits
