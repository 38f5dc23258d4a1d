/*
 * Flies a vial along an arc and bursts it where it lands. SetVialType chooses the model, impact
 * effect and zone colour for the type, and Explode later uses that effect and type. OnUpdate ends
 * a vial whose life time is over, leaves a guided one to FlyGuided, and otherwise moves it along
 * the trajectory curve until the set distance is covered. Explode then hurts what it catches and
 * ends the bullet.
 */
#include "combat/VialBulletController.h"

#include <algorithm>

#include "combat/EnemyController.h"
#include "combat/Hits.h"
#include "combat/MechaController.h"
#include "core/VibrationManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/SpriteRenderer.h"
#include "engine/physics/Collider.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(VialBulletController, BulletController, "VialBulletController")

void VialBulletController::Reflect(engine::FieldsBuilder<VialBulletController>& b) {
  b.Field("iceStrength", &VialBulletController::iceStrength)
      .Field("fireStrength", &VialBulletController::fireStrength)
      .Field("shockStrength", &VialBulletController::shockStrength)
      .Field("poisonStrength", &VialBulletController::poisonStrength)
      .Field("iceVialObject", &VialBulletController::iceVialObject)
      .Field("fireVialObject", &VialBulletController::fireVialObject)
      .Field("shockVialObject", &VialBulletController::shockVialObject)
      .Field("poisonVialObject", &VialBulletController::poisonVialObject)
      .Field("ps_ice", &VialBulletController::ps_ice)
      .Field("ps_fire", &VialBulletController::ps_fire)
      .Field("ps_poison", &VialBulletController::ps_poison)
      .Field("ps_shock", &VialBulletController::ps_shock)
      .Field("zoneColorAlphaCurve", &VialBulletController::zoneColorAlphaCurve)
      .Field("poisonColor", &VialBulletController::poisonColor)
      .Field("iceColor", &VialBulletController::iceColor)
      .Field("fireColor", &VialBulletController::fireColor)
      .Field("shockColor", &VialBulletController::shockColor)
      .Field("zoneSprite", &VialBulletController::zoneSprite)
      .Field("vialType", &VialBulletController::vialType);
}

// Applies the reflected type at creation; a later SetVialType call replaces the whole look.
void VialBulletController::OnCreate() {
  SetVialType(vialType);
}

void VialBulletController::SetVialType(VialType type) {
  vialType = type;
  struct Look {
    VialType type;
    engine::Ref<engine::Object>* model;
    engine::Ref<engine::ParticleSystem>* effect;
    glm::vec4* colour;
  };
  // The table holds pointers to this vial's own fields, so one loop can serve all types. A new
  // VialType needs a row here and a case in Explode.
  const Look looks[] = {{VialType::Poison, &poisonVialObject, &ps_poison, &poisonColor},
                        {VialType::Shock, &shockVialObject, &ps_shock, &shockColor},
                        {VialType::Fire, &fireVialObject, &ps_fire, &fireColor},
                        {VialType::Ice, &iceVialObject, &ps_ice, &iceColor}};
  const Look* chosen = nullptr;
  for (const Look& look : looks)
    if (look.type == type) chosen = &look;
  // A type without a row changes nothing but vialType; the previous look stays.
  if (!chosen) return;
  for (const Look& look : looks)
    if (engine::Object* model = look.model->get()) model->SetActive(&look == chosen);
  // Explode spawns whatever is stored here, so the type must be set before the vial bursts.
  bulletImpactEffect = *chosen->effect;
  if (engine::SpriteRenderer* zone = zoneSprite.get()) zone->color = *chosen->colour;
}

void VialBulletController::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f || hasEnded()) return;
  currentLifeTime += dt;
  // Running out of life time ends the vial without a burst, even when isExploding is set.
  if (currentLifeTime >= lifeTime) {
    End();
    return;
  }
  // Guided flight returns before the arc code, so the zone marker and the landing test below do
  // not apply to it.
  if (isAutoGuided) {
    FlyGuided(dt);
    previousPosition = transform().position();
    return;
  }
  const glm::vec3 before = transform().position();
  // Measured on the ground plane from the start, so the height of the arc does not count, and
  // taken before this frame's step.
  const float travelled = glm::length(glm::vec2(before.x - initialPosition.x, before.z - initialPosition.z));
  const glm::vec3 forward = transform().forward();
  // Worked out from the start and the heading rather than the vial's position, so the marker stays
  // on the landing point as long as the heading does.
  if (engine::SpriteRenderer* zone = zoneSprite.get())
    zone->transform().SetPosition(glm::vec3(initialPosition.x + forward.x * distanceToTravel, 0.25f,
                                            initialPosition.z + forward.z * distanceToTravel));
  // A zero distance lands at once (below), so the fraction only guards the curve from a division by 0.
  const float fraction = distanceToTravel > 0.0f ? travelled / distanceToTravel : 1.0f;
  glm::vec3 next = before + forward * travelSpeed * dt;
  // Height comes from the curve alone and replaces any climb in the forward step. Starting at
  // height 1 and 3 units into a distance of 6, the fraction is 0.5; if the curve gives 2 there,
  // the vial is at height 3.
  next.y = initialPosition.y + trajectory.Evaluate(fraction);
  transform().SetPosition(next);
  previousPosition = next;
  if (travelled >= distanceToTravel) {
    if (isExploding)
      Explode();
    else
      End();
    return;
  }
  // Only the alpha changes, so the type's colour stays. The default linear curve gives 0.5
  // halfway, making the marker clearer as the vial nears.
  if (engine::SpriteRenderer* zone = zoneSprite.get())
    zone->color.a = zoneColorAlphaCurve.Evaluate(engine::Mathf::Clamp01(fraction));
}

void VialBulletController::Explode() {
  // End is called last, so this keeps a second call from dealing the damage twice.
  if (hasEnded()) return;
  if (bulletType == BulletType::Grenade)
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  const glm::vec3 at = transform().position();
  if (engine::ParticleSystem* impact = bulletImpactEffect.get()) {
    // The cloud is kept at height 0.25 or above, and the copy is switched on explicitly in case
    // its source object is inactive.
    engine::Object* cloud = engine::Instantiate(
        impact->object(), glm::vec3(at.x, std::max(at.y, 0.25f), at.z), engine::Quat::Identity());
    cloud->SetActive(true);
  }
  const std::vector<engine::Collider*> caught = hits::Overlap(at, explosionRadius, affectedByExplosion);
  for (engine::Collider* collider : caught) {
    const glm::vec3 d = collider->transform().position() - at;
    // Takes the squared distance, hence the dot product of d with itself: an offset of (3, 0, 4)
    // passes 25, not 5.
    const float damage =
        hits::SquaredFalloffDamage(bulletDamage, static_cast<float>(damageFallOffFactor), glm::dot(d, d));
    if (EnemyController* enemy = hits::EnemyOf(*collider)) {
      enemy->GetHit(damage);
      // The status is applied at full strength at any distance; only the damage falls off.
      switch (vialType) {
        case VialType::Poison:
          enemy->Poison(poisonStrength);
          break;
        case VialType::Shock:
          enemy->Shock(shockStrength);
          break;
        case VialType::Fire:
          enemy->Burn(fireStrength);
          break;
        case VialType::Ice:
          enemy->SlowDown(iceStrength);
          break;
      }
    } else if (MechaController* boss = hits::BossOf(*collider)) {
      boss->GetHit(bulletDamage);
    }
    // Stands apart from the enemy and boss chain, so each collider is tested for a squad unit too.
    // Units flagged isInvunerable get neither the damage nor the hurt effect.
    if (UnitController* unit = collider->GetComponent<UnitController>(); unit && !unit->isInvunerable) {
      unit->GetHurt(damage);
      unit->HurtEffect();
    }
  }
  End();
}

}  // namespace game
