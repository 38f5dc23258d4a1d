/*
 * Carries one bolt from enemy to enemy. OnStart picks the first target, OnUpdate flies toward it
 * and calls Strike once close enough, and Strike picks the next target or ends the bolt.
 * strokeEnemies ties these together: it keeps enemies already hit out of the search, weakens later
 * strikes and counts them against the limit. A bolt whose target is gone destroys itself without
 * looking for another.
 */
#include "combat/LightningController.h"

#include <algorithm>

#include "combat/Effects.h"
#include "combat/EnemyController.h"
#include "combat/Hits.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Collider.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(LightningController, engine::Component, "LightningController")

void LightningController::Reflect(engine::FieldsBuilder<LightningController>& b) {
  b.Field("initialStrikeDamage", &LightningController::initialStrikeDamage)
      .Field("strikeDamageInflation", &LightningController::strikeDamageInflation)
      .Field("strikeDamageReduction", &LightningController::strikeDamageReduction)
      .Field("maxStrikesAmount", &LightningController::maxStrikesAmount)
      .Field("strikeRange", &LightningController::strikeRange)
      .Field("strikeDistance", &LightningController::strikeDistance)
      .Field("strikeSpeed", &LightningController::strikeSpeed)
      .Field("targets", &LightningController::targets)
      .Field("strikeEffect", &LightningController::strikeEffect);
}

void LightningController::OnStart() {
  target = GetNearestVisibleEnemy();
}

EnemyController* LightningController::GetNearestVisibleEnemy() {
  const glm::vec3 here = transform().position();
  EnemyController* nearest = nullptr;
  float best = 0.0f;
  for (engine::Collider* caught : hits::Overlap(here, strikeRange, targets)) {
    EnemyController* enemy = hits::EnemyOf(*caught);
    if (!enemy || enemy->CurrentState() == EnemyController::State::Dead) continue;
    if (std::any_of(strokeEnemies.begin(), strokeEnemies.end(),
                    [enemy](const engine::Ref<EnemyController>& struck) { return struck.get() == enemy; }))
      continue;
    const glm::vec3 d = enemy->transform().position() - here;
    // Squared distances sort the same way as true ones, so no square root is needed.
    const float squared = glm::dot(d, d);
    if (!nearest || squared < best) {
      nearest = enemy;
      best = squared;
    }
  }
  return nearest;
}

float LightningController::StrikeAmount() const {
  UnitsManager* squad = UnitsManager::Instance.get();
  // Without a squad the level counts as 0. With a start of 10, inflation 2 at level 3, reduction 4
  // and two enemies struck, the strike deals 10 + 6 - 8 = 8; with five struck the sum is -4 and 0
  // is dealt.
  const int level = squad ? squad->damageLevel : 0;
  // A long chain of weak strikes would otherwise hand a negative amount over, which heals.
  return std::max(0.0f, initialStrikeDamage + strikeDamageInflation * static_cast<float>(level) -
                            strikeDamageReduction * static_cast<float>(strokeEnemies.size()));
}

void LightningController::OnUpdate() {
  EnemyController* current = target.get();
  if (!current) {
    engine::Destroy(&object());
    return;
  }
  glm::vec3 aim = current->transform().position();
  // Aims at the middle of the body when there is a capsule, else at the enemy's own position.
  if (engine::CapsuleCollider* body = current->capsuleCollider.get()) aim = body->bounds().center;
  const glm::vec3 toward = aim - transform().position();
  if (glm::length(toward) <= strikeDistance) {
    Strike(*current);
    return;
  }
  transform().Translate(engine::Vec::Normalized(toward) * strikeSpeed * engine::Time::deltaTime());
}

void LightningController::Strike(EnemyController& enemy) {
  // The amount is worked out before the enemy joins strokeEnemies, so the first strike has no
  // reduction. The enemy must join before the search below, or that search could return it again.
  enemy.GetHit(StrikeAmount());
  strokeEnemies.emplace_back(&enemy);
  if (engine::ParticleSystem* effect = strikeEffect.get())
    effects::PlayCopy(effect, effect->transform().position());
  EnemyController* next = GetNearestVisibleEnemy();
  // The size already includes this strike: with a limit of 3, the third strike makes it 3 and the
  // bolt ends.
  if (next && static_cast<int>(strokeEnemies.size()) < maxStrikesAmount) {
    target = next;
  } else {
    target.Reset();
    engine::Destroy(&object());
  }
}

}  // namespace game
