/*
 * A bullet takes its start position and damage when it starts, or when a pool enables it again,
 * then flies each frame either straight along a height curve or toward a target. Range, arrival, a
 * stall or a contact leads to End, directly or by way of Explode, and End returns the bullet to
 * its pool or destroys it. The flag ended_ is shared by all these paths, so a bullet ends once per
 * flight. Anything it leaves behind is made in OnDestroy, so a pooled bullet that is merely
 * switched off leaves nothing.
 */
#include "combat/BulletController.h"

#include <algorithm>

#include "combat/EnemyController.h"
#include "combat/LightningController.h"
#include "core/HapticSource.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "flow/LevelManager.h"
#include "squad/HeroManager.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(BulletController, engine::Component, "BulletController")

void BulletController::Reflect(engine::FieldsBuilder<BulletController>& b) {
  b.Field("bulletType", &BulletController::bulletType)
      .Field("initialBulletDamage", &BulletController::initialBulletDamage)
      .Field("bulletDamageInflation", &BulletController::bulletDamageInflation)
      .Field("bulletDamagePerLevel", &BulletController::bulletDamagePerLevel)
      .Field("rotateBullet", &BulletController::rotateBullet)
      .Field("trajectory", &BulletController::trajectory)
      .Field("travelSpeed", &BulletController::travelSpeed)
      .Field("lifeTime", &BulletController::lifeTime)
      .Field("killThreshold", &BulletController::killThreshold)
      .Field("isPiercing", &BulletController::isPiercing)
      .Field("piercingAmount", &BulletController::piercingAmount)
      .Field("isExploding", &BulletController::isExploding)
      .Field("explosionRadius", &BulletController::explosionRadius)
      .Field("affectedByExplosion", &BulletController::affectedByExplosion)
      .Field("damageFallOffFactor", &BulletController::damageFallOffFactor)
      .Field("shallKnockBack", &BulletController::shallKnockBack)
      .Field("knockBackStrength", &BulletController::knockBackStrength)
      .Field("isAutoGuided", &BulletController::isAutoGuided)
      .Field("shallSlowDown", &BulletController::shallSlowDown)
      .Field("slowdownStrength", &BulletController::slowdownStrength)
      .Field("shallStun", &BulletController::shallStun)
      .Field("stunDuration", &BulletController::stunDuration)
      .Field("subObject", &BulletController::subObject)
      .Field("bulletImpactEffect", &BulletController::bulletImpactEffect)
      .Field("trail", &BulletController::trail)
      .Field("distanceToTravel", &BulletController::distanceToTravel)
      .Field("bulletDamage", &BulletController::bulletDamage)
      .Field("rb", &BulletController::rb)
      .Field("hapticSource", &BulletController::hapticSource);
}

// The copy keeps the template's rotation; Fire is the variant that turns it and sets its range. A
// null template gives null in both.
BulletController* BulletController::CopyOf(const BulletController* bulletTemplate, const glm::vec3& at) {
  if (!bulletTemplate) return nullptr;
  return engine::InstantiateComponent(*bulletTemplate, at, bulletTemplate->transform().rotation());
}

BulletController* BulletController::Fire(const BulletController* bulletTemplate, const glm::vec3& at,
                                         const glm::quat& rotation, float range) {
  BulletController* shot = CopyOf(bulletTemplate, at);
  if (!shot) return nullptr;
  shot->transform().SetRotation(rotation);
  shot->distanceToTravel = range;
  return shot;
}

// ---------------------------------------------------------------- damage

UnitType BulletController::CardKind(BulletType type) {
  // The names do not always match: Drone belongs to DroneOperator and Mine to Detonator, and Spy
  // and SpyTurret share one card. A bullet type without a case here is treated as having no card,
  // so KindLevel gives it level 1.
  switch (type) {
    case BulletType::Rifle:
      return UnitType::Rifle;
    case BulletType::Shotgun:
      return UnitType::Shotgun;
    case BulletType::Sniper:
      return UnitType::Sniper;
    case BulletType::Grenade:
      return UnitType::Grenade;
    case BulletType::Drone:
      return UnitType::DroneOperator;
    case BulletType::Bow:
      return UnitType::Bow;
    case BulletType::Akimbo:
      return UnitType::Akimbo;
    case BulletType::Flamethrower:
      return UnitType::Flamethrower;
    case BulletType::Minigun:
      return UnitType::Minigun;
    case BulletType::Icethrower:
      return UnitType::Icethrower;
    case BulletType::Scientist:
      return UnitType::Scientist;
    case BulletType::Mine:
      return UnitType::Detonator;
    case BulletType::RemoteCar:
      return UnitType::CarOperator;
    case BulletType::Telepath:
      return UnitType::Telepath;
    case BulletType::Ninja:
      return UnitType::Ninja;
    case BulletType::LaserDrone:
      return UnitType::LaserDroneOperator;
    case BulletType::Crossbow:
      return UnitType::Crossbow;
    case BulletType::LifeVacuum:
      return UnitType::LifeVacuum;
    case BulletType::LaserBeam:
      return UnitType::LaserBeam;
    case BulletType::Paladin:
      return UnitType::Paladin;
    case BulletType::FutureSoldier:
      return UnitType::FutureSoldier;
    case BulletType::SkyBeamOperator:
      return UnitType::SkyBeamOperator;
    case BulletType::FragGrenade:
      return UnitType::FragGrenade;
    case BulletType::Shuriken:
      return UnitType::Shuriken;
    case BulletType::Revolver:
      return UnitType::Revolver;
    case BulletType::AkimboShotgun:
      return UnitType::AkimboShotgun;
    case BulletType::AkimboMinigun:
      return UnitType::AkimboMinigun;
    case BulletType::Boomerang:
      return UnitType::Boomerang;
    case BulletType::MetalArms:
      return UnitType::MetalArms;
    case BulletType::Shock:
      return UnitType::Shock;
    case BulletType::RocketLauncher:
      return UnitType::RocketLauncher;
    case BulletType::HomingMissile:
      return UnitType::HomingMissile;
    case BulletType::Molotov:
      return UnitType::Molotov;
    case BulletType::Flashbang:
      return UnitType::Flashbang;
    case BulletType::Spy:
    case BulletType::SpyTurret:
      return UnitType::Spy;
    case BulletType::CombatShotgun:
      return UnitType::CombatShotgun;
    // No card: the bazooka and the railgun bullets, and the hero's (its perk levels it).
    case BulletType::None:
    case BulletType::Bazooka:
    case BulletType::Railgun:
    case BulletType::Hero:
      return UnitType::None;
  }
  // Reached only by a value outside the cases above.
  return UnitType::None;
}

// The fallbacks differ: 1 for a bullet without a card or a hero bullet without a HeroManager, but
// 0 for a missing damage perk or a card whose level was never saved.
int BulletController::KindLevel(BulletType type) {
  if (type == BulletType::Hero) {
    HeroManager* heroes = HeroManager::instance.get();
    if (!heroes) return 1;
    PerksStats* damagePerk = heroes->GetPerks(static_cast<int>(perksType::Damage));
    return damagePerk ? damagePerk->lvlPerks : 0;
  }
  UnitType kind = CardKind(type);
  if (kind == UnitType::None) return 1;
  return ZqPlayerPrefs::GetInt(UnitsManager::CardLevelKey(kind), 0);
}

// The object's layer decides whose rules apply, so the layer must be right before this runs. On
// any other layer, or for an enemy bullet with an empty damage table, bulletDamage keeps the value
// it has.
float BulletController::GetBulletDamage() {
  const int layer = object().layer();
  if (layer == kPlayerBulletsLayer) {
    UnitsManager* squad = UnitsManager::Instance.get();
    const int squadLevel = squad ? squad->damageLevel : 0;
    // With an initial damage of 10, inflation 2, card level 3 and squad level 1, this gives 10 + 2
    // * 4 = 18. It starts from initialBulletDamage each time, so repeated calls do not add up.
    bulletDamage =
        initialBulletDamage + bulletDamageInflation * static_cast<float>(KindLevel(bulletType) + squadLevel);
  } else if (layer == kEnemyBulletsLayer && !bulletDamagePerLevel.empty()) {
    bulletDamage = LevelManager::ValueAtLevel(bulletDamagePerLevel, bulletDamageInflation,
                                              LevelManager::GetPlayerPrefCumulativeLevel());
  }
  return bulletDamage;
}

// ---------------------------------------------------------------- life

void BulletController::OnStart() {
  // FlyStraight measures range from this point and takes its base height from it.
  initialPosition = transform().position();
  GetBulletDamage();
}

void BulletController::OnEnable() {
  // A bullet outside a pool flies once and gets its setup from OnStart. A pooled one must be in
  // place before it is enabled, because its start position is read here.
  if (!isFromPool) return;
  // A pool hands the bullet out again: a new flight from where it was placed, with the damage of now (a
  // damage upgrade reaches pooled weapons too) and a fresh life and pierce count.
  if (engine::TrailRenderer* t = trail.get()) {
    t->emitting = true;
    t->SetEnabled(true);
  }
  initialPosition = transform().position();
  GetBulletDamage();
  currentLifeTime = 0.0f;
  piercedObjects = 0;
  ended_ = false;
}

void BulletController::ResetBulletForPool() {
  // The old trail is cleared so that the next flight does not draw a streak from where this one
  // ended.
  if (engine::TrailRenderer* t = trail.get()) {
    t->emitting = false;
    t->SetEnabled(false);
    t->Clear();
  }
  // The finished flight's range is overwritten, so it does not carry over to the next.
  distanceToTravel = kPooledDistance;
  object().SetActive(false);
}

void BulletController::End() {
  // A contact and the flight can both ask for the end in one frame. Without this check a pooled
  // bullet would be reset twice and another destroyed twice.
  if (ended_) return;
  ended_ = true;
  if (isFromPool)
    ResetBulletForPool();
  else
    engine::Destroy(&object());
}

void BulletController::OnDestroy() {
  // Nothing may be created while the world is shutting down.
  if (isQuitting_ || engine::World::Current().quitting()) return;
  if (engine::Object* leftBehind = subObject.get()) {
    // The new object appears where the bullet ended but with its own template's rotation, not the
    // bullet's.
    engine::Object* left =
        engine::Instantiate(*leftBehind, transform().position(), leftBehind->transform().rotation());
    // A lightning left behind strikes with the bullet's own damage.
    if (auto* lightning = left->GetComponent<LightningController>()) lightning->initialStrikeDamage = bulletDamage;
  }
}

// ---------------------------------------------------------------- flight

void BulletController::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  // A frozen frame moves nothing, so it must not read as a stall either.
  if (dt <= 0.0f || ended_) return;
  currentLifeTime += dt;
  // Running out of life destroys the bullet without a blast. The rest of this frame still moves
  // it, but ended_ is already set, so Explode and End below do nothing. A pooled bullet is not
  // limited by lifeTime.
  if (currentLifeTime >= lifeTime && !isFromPool) {
    ended_ = true;
    engine::Destroy(&object());
  }
  if (isAutoGuided)
    FlyGuided(dt);
  else
    FlyStraight(dt);
  const glm::vec3 now = transform().position();
  // Only the first child turns to the direction of travel, since FlyStraight steers by the
  // bullet's own forward axis. The test for movement matters because a zero vector cannot be
  // normalized.
  if (rotateBullet && now != previousPosition && object().childCount() > 0)
    object().child(0)->transform().SetRotation(
        engine::Quat::LookRotation(glm::normalize(now - previousPosition)));
  // Both flights compare against this to detect a stall, so it may change only after they have
  // run.
  previousPosition = now;
}

void BulletController::FlyGuided(float dt) {
  engine::Object* homing = target.get();
  // A target that disappears ends the flight on the spot, just as arriving within 0.125 of it
  // does.
  if (!homing || glm::distance(transform().position(), homing->transform().position()) <= 0.125f) {
    if (isExploding)
      Explode();
    else
      End();
    return;
  }
  const glm::vec3 toTarget = homing->transform().position() - transform().position();
  // A step never carries the bullet past its target: a fast one would swing about it for good instead of
  // arriving.
  const float step = std::min(travelSpeed * dt, glm::length(toTarget));
  // Moving the object (not teleporting the body) keeps the fast-projectile sweep of the contact test.
  transform().SetPosition(transform().position() + engine::Vec::Normalized(toTarget) * step);
  // A frame that moved the bullet no farther than killThreshold counts as being stuck. Here an
  // exploding bullet still goes off.
  if (glm::distance(previousPosition, transform().position()) <= killThreshold) {
    if (isExploding)
      Explode();
    else
      End();
  }
}

void BulletController::FlyStraight(float dt) {
  const glm::vec3 before = transform().position();
  // Range is the level distance from the start, so the climb and fall of the trajectory do not use
  // it up.
  const float travelled = glm::length(glm::vec2(before.x - initialPosition.x, before.z - initialPosition.z));
  glm::vec3 next = before + transform().forward() * travelSpeed * dt;
  // Height is rebuilt each frame from the start height plus the curve, which discards any rise or
  // fall in the forward direction. With a range of 8 and 2 travelled, the curve is read at 0.25.
  next.y = initialPosition.y;
  // A range of 0 would divide by zero here. Such a bullet makes one step and ends just below, as 0
  // travelled already meets its range.
  if (distanceToTravel != 0.0f)
    next.y += trajectory.Evaluate(engine::Mathf::Clamp01(travelled / distanceToTravel));
  transform().SetPosition(next);
  // The distance was taken before this step, so the bullet overshoots a little. With range 10 and
  // steps of 0.4, a bullet at 9.9 goes on to 10.3, and the next frame ends it at 10.7.
  if (travelled >= distanceToTravel) {
    if (isExploding)
      Explode();
    else
      End();
  }
  // The straight flight never explodes on a stall.
  if (glm::distance(previousPosition, next) <= killThreshold) End();
}

// ---------------------------------------------------------------- hits

void BulletController::OnContactEnter(const engine::Contact& contact) {
  // A bullet that has ended can still receive contacts from the same physics step; they must not
  // count. For a bullet that does not explode, this method takes no health from what it hit.
  if (ended_) return;
  engine::Collider* other = contact.collider;
  if (!other) return;
  EnemyController* enemy = other->GetComponent<EnemyController>();
  // This comes before the blast, so an enemy struck directly by an exploding bullet is pushed here
  // and can be pushed again by Explode.
  if (shallKnockBack && enemy) enemy->KnockBack(knockBackStrength);
  if (isExploding) {
    Explode();
    return;
  }
  if (engine::ParticleSystem* impact = bulletImpactEffect.get())
    engine::Instantiate(impact->object(), contact.point, engine::Quat::Identity());
  if (other->CompareTag("Enemy")) {
    if (!isPiercing) {
      End();
      return;
    }
    if (bulletType == BulletType::Sniper && hapticSource)
      if (VibrationManager* haptics = VibrationManager::Instance.get())
        haptics->VibrateSource(hapticSource.get());
    // A piercing amount of 0 or less means no limit on enemies passed through.
    if (piercingAmount <= 0) return;
    // With an amount of 3 the bullet passes two enemies and ends on the third. Contacts are
    // counted, not distinct enemies.
    if (++piercedObjects >= piercingAmount) End();
    return;
  }
  // An enemy's shield stops the bullet whole: nothing is left behind.
  if (other->CompareTag("Shield")) subObject.Reset();
  // Whatever is not tagged Enemy stops even a piercing bullet. The reset above has to come before
  // this call, because the destruction it starts leads to OnDestroy, which reads subObject.
  End();
}

void BulletController::Explode() {
  // Range, stall and contact can each call for the blast; only the first one deals damage.
  if (ended_) return;
  if (bulletType == BulletType::Grenade && hapticSource)
    if (VibrationManager* haptics = VibrationManager::Instance.get())
      haptics->VibrateSource(hapticSource.get());
  const glm::vec3 at = transform().position();
  if (engine::ParticleSystem* impact = bulletImpactEffect.get()) {
    // The effect is raised to a height of at least 0.25, while the damage below is still measured
    // from the bullet's true position.
    engine::Object* blast = engine::Instantiate(
        impact->object(), glm::vec3(at.x, std::max(at.y, 0.25f), at.z), engine::Quat::Identity());
    blast->SetActive(true);
  }
  for (engine::Collider* caught : engine::Physics::OverlapSphere(at, explosionRadius, affectedByExplosion)) {
    // Measured to the object's position, not the nearest point of its collider, so a large body
    // caught at its edge takes the damage for its middle.
    const float distance = glm::distance(caught->transform().position(), at);
    // Up to about 1.5 m the damage is whole, and each further metre takes off one step. At 3.2 m
    // the distance rounds to 3, which is 2 steps; with damage 10 and a fall-off of 3 that leaves
    // 10 - 6 = 4. The lower clamp keeps far hits from healing.
    const int steps = std::clamp(engine::Mathf::RoundToInt(distance) - 1, 0, 9999);
    const float damage =
        std::clamp(bulletDamage - static_cast<float>(steps * damageFallOffFactor), 0.0f, 9999.0f);
    if (EnemyController* enemy = caught->GetComponent<EnemyController>()) {
      enemy->GetHit(damage);
      // Passing the blast's centre distinguishes this push from the one on direct contact, which
      // gives only a strength.
      if (shallKnockBack) enemy->KnockBack(knockBackStrength, at);
      if (shallStun) enemy->GetStunned(stunDuration);
    }
    // Units are hurt by the same blast if the affectedByExplosion mask lets them through, so the
    // mask decides whether a bullet can harm the squad.
    if (UnitController* unit = caught->GetComponent<UnitController>(); unit && !unit->isInvunerable) {
      unit->GetHurt(damage);
      unit->HurtEffect();
    }
  }
  // The blast reads the bullet's position and damage, so the bullet is given up only after every
  // caught collider is dealt with.
  End();
}

}  // namespace game
