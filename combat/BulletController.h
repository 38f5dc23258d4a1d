#pragma once
// The one projectile of the game. A shooter copies a bullet template (or takes one from its pool), turns
// it along the shot and hands it a distance to fly (and a target when it homes); the bullet then flies by
// itself and ends once: on contact, at its distance or target, when it stalls or when its life runs out.
// Its damage follows one rule for the whole game (GetBulletDamage); the receiver of a direct hit reads
// bulletDamage in its own contact handler, and an explosion hurts what lies in its sphere.
#include <vector>

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/AnimationCurve.h"

namespace engine {
class ParticleSystem;
class Rigidbody;
class TrailRenderer;
}  // namespace engine

namespace game {

class HapticSource;
enum class UnitType;

class BulletController : public engine::Component {
 public:
  ENGINE_TYPE(BulletController)

 public:
  // The kinds of bullet; the order is not that of the unit kinds.
  enum class BulletType {
    None = 0,
    Rifle,
    Shotgun,
    Sniper,
    Grenade,
    Drone,
    Bazooka,
    Bow,
    Akimbo,
    Flamethrower,
    Railgun,
    Minigun,
    Icethrower,
    Scientist,
    Mine,
    RemoteCar,
    Telepath,
    Ninja,
    LaserDrone,
    Hero,
    Crossbow,
    LifeVacuum,
    LaserBeam,
    Paladin,
    FutureSoldier,
    SkyBeamOperator,
    FragGrenade,
    Shuriken,
    Revolver,
    AkimboShotgun,
    AkimboMinigun,
    Boomerang,
    MetalArms,
    Shock,
    RocketLauncher,
    HomingMissile,
    Molotov,
    Flashbang,
    Spy,
    SpyTurret,
    CombatShotgun
  };

  // The physics layers that choose the damage rule.
  static constexpr int kPlayerBulletsLayer = 7;
  static constexpr int kEnemyBulletsLayer = 13;
  // A pooled bullet waiting in its pool has this far to fly.
  static constexpr float kPooledDistance = 99999.0f;

  static void Reflect(engine::FieldsBuilder<BulletController>& b);

  // ---- the designers' tuning of a template ----
  BulletType bulletType = BulletType::None;
  float initialBulletDamage = 0.0f;
  float bulletDamageInflation = 0.0f;
  std::vector<float> bulletDamagePerLevel;  // enemy side, by the player's cumulative level
  bool rotateBullet = false;
  engine::AnimationCurve trajectory;  // height added to the launch height over the travelled fraction
  float travelSpeed = 10.0f;
  float lifeTime = 5.0f;
  float killThreshold = 0.05f;
  bool isPiercing = false;
  int piercingAmount = 0;
  bool isExploding = false;
  float explosionRadius = 1.0f;
  int affectedByExplosion = 0;
  int damageFallOffFactor = 1;
  bool shallKnockBack = false;
  float knockBackStrength = 0.0f;
  bool isAutoGuided = false;
  bool shallSlowDown = false;
  float slowdownStrength = 0.0f;
  bool shallStun = false;
  float stunDuration = 0.0f;
  engine::Ref<engine::Object> subObject;
  engine::Ref<engine::ParticleSystem> bulletImpactEffect;
  engine::Ref<engine::TrailRenderer> trail;

  // ---- set by the shooter or computed ----
  float distanceToTravel = 0.0f;
  engine::Ref<engine::Object> target;
  float bulletDamage = 0.0f;
  float currentLifeTime = 0.0f;
  int piercedObjects = 0;
  glm::vec3 initialPosition{0.0f};
  glm::vec3 previousPosition{0.0f};
  bool isFromPool = false;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<HapticSource> hapticSource;

  // The card level a player-side bullet of this kind reads: its kind's card key, the hero's Damage perk
  // for hero bullets, 1 for the kinds that have no card.
  static int KindLevel(BulletType type);
  // The unit kind whose card levels a bullet kind, None for the kinds without a card.
  static UnitType CardKind(BulletType type);

  // A new bullet made from a template at `at`, with the template's rotation; none without a template.
  static BulletController* CopyOf(const BulletController* bulletTemplate, const glm::vec3& at);
  // A new bullet made from a template at `at`, turned along `rotation` and sent `range` far: a shot.
  static BulletController* Fire(const BulletController* bulletTemplate, const glm::vec3& at,
                                const glm::quat& rotation, float range);

  // Computes, stores and answers this bullet's damage by its side (its physics layer).
  float GetBulletDamage();
  // The area damage; it ends the bullet.
  virtual void Explode();
  // Back to the pool, waiting inactive for the next shot.
  void ResetBulletForPool();
  // True once the bullet has ended or exploded: it does nothing more until a pool hands it out again.
  bool hasEnded() const { return ended_; }

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(const engine::Contact& contact) override;
  void OnEnable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting_ = true; }

 protected:
  // Back to the pool when pooled, else destroyed.
  void End();
  void FlyGuided(float dt);
  void FlyStraight(float dt);

 private:
  bool ended_ = false;
  bool isQuitting_ = false;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BulletController::BulletType, {"None", game::BulletController::BulletType::None},
                  {"Rifle", game::BulletController::BulletType::Rifle},
                  {"Shotgun", game::BulletController::BulletType::Shotgun},
                  {"Sniper", game::BulletController::BulletType::Sniper},
                  {"Grenade", game::BulletController::BulletType::Grenade},
                  {"Drone", game::BulletController::BulletType::Drone},
                  {"Bazooka", game::BulletController::BulletType::Bazooka},
                  {"Bow", game::BulletController::BulletType::Bow},
                  {"Akimbo", game::BulletController::BulletType::Akimbo},
                  {"Flamethrower", game::BulletController::BulletType::Flamethrower},
                  {"Railgun", game::BulletController::BulletType::Railgun},
                  {"Minigun", game::BulletController::BulletType::Minigun},
                  {"Icethrower", game::BulletController::BulletType::Icethrower},
                  {"Scientist", game::BulletController::BulletType::Scientist},
                  {"Mine", game::BulletController::BulletType::Mine},
                  {"RemoteCar", game::BulletController::BulletType::RemoteCar},
                  {"Telepath", game::BulletController::BulletType::Telepath},
                  {"Ninja", game::BulletController::BulletType::Ninja},
                  {"LaserDrone", game::BulletController::BulletType::LaserDrone},
                  {"Hero", game::BulletController::BulletType::Hero},
                  {"Crossbow", game::BulletController::BulletType::Crossbow},
                  {"LifeVacuum", game::BulletController::BulletType::LifeVacuum},
                  {"LaserBeam", game::BulletController::BulletType::LaserBeam},
                  {"Paladin", game::BulletController::BulletType::Paladin},
                  {"FutureSoldier", game::BulletController::BulletType::FutureSoldier},
                  {"SkyBeamOperator", game::BulletController::BulletType::SkyBeamOperator},
                  {"FragGrenade", game::BulletController::BulletType::FragGrenade},
                  {"Shuriken", game::BulletController::BulletType::Shuriken},
                  {"Revolver", game::BulletController::BulletType::Revolver},
                  {"AkimboShotgun", game::BulletController::BulletType::AkimboShotgun},
                  {"AkimboMinigun", game::BulletController::BulletType::AkimboMinigun},
                  {"Boomerang", game::BulletController::BulletType::Boomerang},
                  {"MetalArms", game::BulletController::BulletType::MetalArms},
                  {"Shock", game::BulletController::BulletType::Shock},
                  {"RocketLauncher", game::BulletController::BulletType::RocketLauncher},
                  {"HomingMissile", game::BulletController::BulletType::HomingMissile},
                  {"Molotov", game::BulletController::BulletType::Molotov},
                  {"Flashbang", game::BulletController::BulletType::Flashbang},
                  {"Spy", game::BulletController::BulletType::Spy},
                  {"SpyTurret", game::BulletController::BulletType::SpyTurret},
                  {"CombatShotgun", game::BulletController::BulletType::CombatShotgun})
