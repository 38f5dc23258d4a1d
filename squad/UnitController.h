#pragma once
// One member of the squad. A unit follows its formation spot with its navigation agent, picks the nearest
// visible enemy from the squad's shared candidates, turns toward it and fires on its own clock with the
// weapon of its kind. It has no health of its own: it dies when the squad's pool is empty (or a run rule
// removes it) and gets up again at a revive.
//
// The unit kinds with weapons of their own derive from this class and override its slots:
//   Initialize                  what the unit takes from its stats and its object at creation
//   OnStart / OnUpdate          the start step and the per-frame step (call the base's)
//   StateChangedCallback        the entry actions of each state
//   GetNearestVisibleTarget(s)  the target search
//   Shoot                       the weapon: the base fires the shot of its kind (the table in Shoot)
//   Die                         the death
//   OnDestroy                   the destruction step
#include <array>
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/tween/AnimationCurve.h"
#include "squad/CollectibleController.h"
#include "squad/FormationSpot.h"
#include "squad/UnitsManager.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class Material;
class NavMeshAgent;
class ParticleSystem;
class Renderer;
class SphereCollider;
}  // namespace engine

namespace game {

class BulletController;
class CollectibleController;
class GameManager;
class HapticSource;
class UnitStats;

class UnitController : public engine::Component {
 public:
  ENGINE_TYPE(UnitController)

 public:
  enum class State { None = 0, Resting = 1, Aiming = 2, Dead = 3 };

  static void Reflect(engine::FieldsBuilder<UnitController>& b);

  // ---- the designers' values ----
  bool isHero = false;
  bool isPremium = false;
  engine::Ref<engine::Renderer> doubleMeshBoy, doubleMeshHead;  // a rifle's look in the split mode
  engine::Ref<engine::Material> doubleMat;
  State currentState = State::None;
  engine::Ref<UnitStats> unitStats;
  UnitType type = UnitType::None;
  FormationSpot::FormationZone preferredFormationZone = FormationSpot::FormationZone::Inner;
  int visualObstacles = 0;  // what the sight rays stop on
  int targets = 0;          // the layers of enemy candidates
  float preshotFactor = 0.0f;
  bool noAiming = false;
  bool bulletPooling = false;
  std::vector<engine::Ref<BulletController>> bulletPool;
  float accelerationDelay = 1.0f;
  float lookAtSpeed = 10.0f;
  engine::AnimationCurve accelerationCurve = engine::AnimationCurve::Linear(0.0f, 0.0f, 1.0f, 1.0f);
  // The body of each kind; the unit shows the one of its own kind.
  engine::Ref<engine::Object> rifleModel, shotgunModel, sniperModel, grenadeModel, droneOperatorModel,
      bazookaModel, bowModel, akimboModel, flamethrowerModel, railgunModel, minigunModel, ninjaModel,
      icethrowerModel, operatorCarModel, scientistModel, mineUnitModel, telepathModel,
      laserDroneOperatorModel, crossbowModel, lifeVacuumModel, cyclopModel, paladinModel, futureSoldierModel,
      skyBeamOperatorModel, fragGrenadeModel, shurikenModel, revolverModel, akimboShotgunModel,
      akimboMinigunModel, boomerangModel, metalArmsModel, shockModel, rocketLauncherModel, homingMissileModel,
      molotovModel, flashbangModel, spyModel, combatShotgunModel, commandoModel;
  engine::Ref<engine::ParticleSystem> shootEffect;
  engine::Ref<engine::ParticleSystem> deathEffect, disappearEffect;  // templates
  engine::Ref<engine::ParticleSystem> shootRateUpgradeEffect, damageUpgradeEffect, speedUpgradeEffect;
  engine::Ref<engine::ParticleSystem> ps_flameThrower;
  engine::Ref<HapticSource> hapticSource;
  engine::AudioClip shootSound, upgradeSound, hurtSound;
  engine::Ref<engine::Object> head;  // where the sight rays start
  engine::Ref<engine::Object> rootBone, fakeShadow;
  std::vector<engine::Ref<engine::Object>> weaponCanons;  // muzzles; the first is the main one
  engine::Ref<engine::Animator> shadowAnimator;
  // Where the hero's info texts stack, and the text's template (an object with a text among its children).
  engine::Ref<engine::Object> infoPopupTransform;
  engine::Ref<engine::Object> infoPopupPrefab;

  // ---- copied from the stats or computed ----
  float shootRange = 5.0f;
  float initialShootRate = 1.0f;
  float shootRateInflation = 0.0f;
  int bulletsPerShot = 1;
  int spread = 0;
  float initialSpeed = 3.0f;
  float speedInflation = 0.0f;
  glm::vec3 lookDirection{0.0f, 0.0f, 1.0f};
  bool isInvunerable = false;
  int unitLevel = 0;
  float shootRate = 1.0f;
  float speed = 3.0f;
  float speedLerp = 0.0f;
  float dirLerp = 0.0f;
  // The fire clock counts in shots: one is due when it reaches 1. It starts full, so the first shot waits
  // for nothing.
  float timeSinceLastShoot = 1.0f;
  bool isQuitting = false;
  engine::Ref<BulletController> bulletPrefab;
  engine::Ref<engine::Object> target;  // the formation spot followed
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::SphereCollider> sphereCollider;  // the pickup-attraction sphere
  engine::Ref<engine::Object> nearestVisibleTarget, secondNearestVisibleTarget;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> model;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<GameManager> gameManager;
  engine::Ref<engine::ParticleSystem> shootEffectInstance;

  // Every assignment raises OnStateChanged, also one that keeps the state.
  engine::Event<State> OnStateChanged;
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);
  UnitType Type() const { return type; }
  void SetType(UnitType kind) { type = kind; }

  // ---- the slots ----
  void OnCreate() override;
  virtual void Initialize();
  void OnStart() override;
  void OnUpdate() override;
  virtual void StateChangedCallback(State newState);
  // The candidate number `index` (0 the nearest) of the squad's list that a sight ray reaches.
  virtual engine::Object* GetNearestVisibleTarget(int index);
  // Every candidate a ray reaches, nearest to this unit first (for weapons that fire at several).
  virtual std::vector<engine::Object*> GetNearestVisibleTargets();
  virtual void Shoot();
  virtual void Die(bool shallSave);
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }
  // What a touch does: an enemy's body, an enemy bullet or an enemy's shield hurts the squad (unless the
  // window after a hit is open or the unit dodges); a pickup is the hero's to take.
  void OnContactEnter(const engine::Contact& contact) override;

  // ---- operations ----
  // The end of the get-up animation after a revive.
  void Recover();
  void Resurrect();
  // A bullet at the spawn point: from the pool when the unit pools its bullets, else a new one.
  BulletController* SpawnBullet(const engine::Object& spawnPoint);
  void ShootShuriken();
  void LookAt(const glm::vec3& point);
  void LookForward();
  void SpawnCallback();
  // The kinds that fly drones from a generator on their own object.
  bool OperatesDrones() const;
  void ShootRateUpgradeCallBack();
  void DamageUpgradeCallBack();
  void SpeedUpgradeCallBack();
  // A hit on the squad: the shield takes it whole when it is up, else the shared pool loses it.
  void GetHurt(float damage);
  // What every hit sets off: the squad's short invulnerability, the haptic and the hurt sound.
  void HurtEffect();
  // A roll against the hero's dodge perk (never without the hero's perks); a dodge shows the squad's dodge
  // feedback.
  bool Dodge();
  // The hero's floating texts for what it took; other units show none.
  void PlayUpgradeEffect(CollectiblePerk perk);
  void PlayGemEffect();
  void PlayKeyEffect();
  void PlaySeasonalEffect();
  // The hero's grant of a pickup it touched, by the pickup's kind.
  void TakePickup(CollectibleController& pickup);

  // The yaw of bullet `index` of a fan, in degrees: the fan is centred on the facing, the half width
  // taken by an integer division.
  static int FanYaw(int index, int bullets, int spreadDegrees);
  // The kinds that aim between two targets.
  static bool AimsAtTwoTargets(UnitType kind);
  // The model field of a kind; none for a kind without one.
  engine::Ref<engine::Object>* ModelOf(UnitType kind);

 protected:
  // The unit's animation controllers that exist: its model's, then its shadow's. Asked every frame, so it
  // is held in place rather than on the heap.
  struct AnimatorList {
    std::array<engine::Animator*, 2> items{};
    size_t count = 0;
    engine::Animator* const* begin() const { return items.data(); }
    engine::Animator* const* end() const { return items.data() + count; }
  };
  AnimatorList Animators() const;
  // A new bullet from the bullet template at the spawn point, turned along `rotation`, flying `range`.
  BulletController* NewBullet(const engine::Object& spawnPoint, const glm::quat& rotation, float range);
  // The fan of bulletsPerShot bullets at the spawn point around the facing.
  void FireFan(const engine::Object& spawnPoint, bool pooled, float range);
  void VibrateShot();
  // Plays the flame (or ice) cone and fans its child emitters over the bullets' spread.
  void SpinFlame(engine::ParticleSystem* cone);
  float TargetDistance() const;
  glm::quat Facing() const;

 private:
  void FireBaseShot();
  void Animate();
  engine::Routine DelayedShuriken();
  bool IsAimingPose() const;
  void ShowInfo(const std::string& text);
};

}  // namespace game

ENGINE_ENUM_NAMES(game::UnitController::State, {"None", game::UnitController::State::None},
                  {"Resting", game::UnitController::State::Resting},
                  {"Aiming", game::UnitController::State::Aiming},
                  {"Dead", game::UnitController::State::Dead})
