#pragma once
// The enemy soldier. It starts by scaling its health and contact damage to the player's progress, then
// thinks on a 0.2-s tick (a grenadier every frame): it roams around where it started, notices the squad's
// rally point once it comes within its chase range, alerts the rest of its group, chases the squad over the
// navigation mesh and, if it can shoot, stops in range, aims and fires the shot of its kind. It celebrates
// when the run is lost.
//
// Weapons lower its health (GetHit, or a bullet's contact), push, slow, shock, stun, burn and poison it; it
// never dies of the hit itself: its own think turns it Dead at 0 health, and entering Dead runs Die once,
// which counts the kill, drops its rewards and takes the enemy off its room's roster.
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"
#include "engine/nav/NavMeshPath.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Animator;
class AudioSource;
class CapsuleCollider;
class LineRenderer;
class Material;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
class SkinnedMeshRenderer;
}  // namespace engine

namespace game {

class AreaOfEffectDisplayer;
class BulletController;
class EnemiesManager;
class GameManager;
class IKControl;

enum class EnemyType { Normal = 0, Speed = 1, Big = 2, Shield = 3, Grenade = 4, Gun = 5, Sniper = 6 };

class EnemyController : public engine::Component {
 public:
  ENGINE_TYPE(EnemyController)

 public:
  static void Reflect(engine::FieldsBuilder<EnemyController>& b);

  enum class State {
    None = 0,
    Waiting = 1,
    Roaming = 2,
    Chasing = 3,
    Celebrating = 4,
    Dead = 5,
    Aiming = 6,
    Stunned = 7
  };

  // The think tick's period, and how long a corpse lies before it is removed.
  static constexpr float kTickSeconds = 0.2f;
  static constexpr float kCorpseSeconds = 2.9f;
  // The chase range of an alerted room: every enemy notices the squad at once.
  static constexpr float kAlertedChaseRange = 200.0f;

  // ---- the designers' values ----
  State currentState = State::None;
  EnemyType type = EnemyType::Normal;
  bool isOptim = false;
  int groupIndex = -1;
  std::vector<float> maxHealthPointsPerLevel;
  float linearScalingBonusHealthPointsPerLevel = 0.0f;
  std::vector<float> damagePerLevel;
  float linearScalingBonusDamagePerLevel = 0.0f;
  int currencyReward = 0;
  int skinMaterialIndex = 0;
  // A disabled enemy neither thinks nor runs its per-frame update until Enable.
  bool isEnabled = false;
  float healDropRate = 0.0f;  // percent
  bool shallRoam = true;
  bool getBackToInitialPosition = false;
  float minRoamRange = 0.0f, maxRoamRange = 0.0f;
  float minWaitingDuration = 0.0f, maxWaitingDuration = 0.0f;
  float roamSpeed = 0.0f;
  float destinationReachedThreshold = 0.0f;
  float chaseRange = 0.0f;
  float chaseSpeed = 0.0f;
  float timeBeforeGiveUp = 0.0f;
  // Carried by the templates; nothing reads them.
  bool isAlertedByEnemies = false;
  int detectionFrequency = 0;
  int enemies = 0;
  int targets = 0;          // layer mask of what it goes for
  int visualObstacles = 0;  // layer mask of what stops a push
  bool canShoot = false;
  float aimTransitionDuration = 0.25f;
  float shootRate = 1.0f;
  float shootRange = 5.0f;
  float shootRangeMargin = 1.0f;
  float lookAtSpeed = 1.0f;
  float shootDelay = 0.5f;
  engine::Ref<BulletController> bulletPrefab;
  engine::Ref<AreaOfEffectDisplayer> areaOfEffect;
  engine::Ref<IKControl> ikControl;
  engine::Ref<EnemiesManager> enemiesManager;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::SkinnedMeshRenderer> skinnedMeshRenderer;
  engine::Ref<engine::Object> coinPrefab, gemPrefab, healPrefab;
  engine::Ref<engine::Object> healthBar, exclamationMark, fillPivot;
  engine::Ref<engine::Object> fakeShadow, rootBone;
  engine::Ref<engine::Material> deadMaterial;
  engine::Ref<engine::ParticleSystem> stunnedEffect, deathEffect, shootEffect, slowdownEffect, shockEffect,
      burnEffect, poisonEffect;
  engine::AudioClip shootSound;
  engine::Ref<engine::LineRenderer> laser;
  std::vector<engine::Ref<engine::Object>> accessories;
  std::vector<engine::Ref<engine::Object>> weaponCanons;  // muzzles; shots leave from the first
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> audioSource;

  // ---- computed ----
  float maxHealthPoints = 0.0f;
  float currentHealthPoints = 0.0f;
  float damage = 0.0f;
  glm::vec3 lookDirection{0.0f, 0.0f, 1.0f};
  glm::vec3 initialPosition{0.0f};
  glm::vec3 roamDestination{0.0f};
  glm::vec3 camDirection{0.0f};
  float waitingElapsedTime = 0.0f, waitingDuration = 0.0f;
  float currentStunDuration = 0.0f, stunnedElapsedTime = 0.0f;
  float giveUpElapsedTime = 0.0f;
  float timeSinceLastShoot = 0.0f;  // the fire clock: a shot is due at 1 (plus the shoot delay)
  float timeAiming = 0.0f;
  bool isQuitting = false;
  // What the enemy chases and shoots at; none while it has not noticed the squad.
  engine::Ref<engine::Object> currentTarget;
  engine::NavMeshPath path;
  engine::Ref<engine::Object> playerTransform;  // the squad's rally point
  engine::Ref<GameManager> gameManager;
  // Its projectiles and ground markers still in flight; they go with it when it dies.
  std::vector<engine::Ref<engine::Object>> activeBullets;

  // Raised only when the state changes; the enemy's own StateChangedCallback is its subscriber.
  engine::Event<State> OnStateChanged;
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(const engine::Contact& contact) override;
  void OnTriggerEnter(engine::Collider& other) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }

  // ---- behaviour ----
  // Start-up: health and damage scaled to the cumulative level, the tint, the first roam point, the tick.
  void Initialize();
  // One tick: a think, then an act, while enabled.
  void Be();
  virtual void Think();
  void Act();
  void StateChangedCallback(State newState);
  // The current target when it has one; else the rally point once it is within the chase range (which
  // alerts the group); else none. Sight is distance only.
  engine::Object* GetTargetInSight();
  void NotifyGroupToChase();
  void SetDestination();
  void Roam();
  void Chase(const engine::Object* target);
  void LookAt(const glm::vec3& point);
  void Wait();
  virtual void Shoot();
  // Wakes a placed enemy.
  void Enable();
  // Shows the full model and its shadow and applies the tint of the prestige in force.
  void SetIsOptim(bool value);
  bool isOptimEnabled() const { return isOptim; }

  // ---- from the outside ----
  // Lowers health (clamped to [0, max]) and redraws the bar; never changes the state.
  void GetHit(float hitDamage);
  bool IsDead() const { return currentState == State::Dead || currentHealthPoints <= 0.0f; }
  void UpdateHealthBar();
  // A world-space health bar: shown below full health, hidden when empty, its fill as wide as the share left.
  static void ShowHealthBar(engine::Object* bar, engine::Object* fill, float health, float max);
  // Where world-space bars face: back toward the squad camera, without its sideways part; zero without one.
  static glm::vec3 BarFacing();
  // Pushes away from the current target, or from an impact point; an enemy without a target stays.
  void KnockBack(float strength);
  void KnockBack(float strength, const glm::vec3& impactPosition);
  // The end of a push: the agent takes over again.
  void Recover();
  // The agent slows to a share of the chase speed and speeds up again.
  void SlowDown(float strength);
  // The agent stops over `strength` seconds and then walks again at the chase speed.
  void Shock(float strength);
  // A stun already running keeps its timer and only takes the new length.
  void GetStunned(float stunDuration);
  void Burn(float strength);
  void Poison(float strength);
  engine::Routine ContinuousDamage(float damagePerHit, float hitFrequency, float duration);
  // Once, on entering Dead: the kill is counted, the rewards drop and the enemy leaves its roster and, soon,
  // the scene.
  virtual void Die();

 private:
  void Push(const glm::vec3& direction, float strength);
  void SpeedTween(float end, float duration, engine::ParticleSystem* effect);
  void Tint();
  engine::Object* FirstMuzzle() const;
  void SetMoving(bool roaming, bool chasing);
  void ShowLaser(bool shown);
  void PoseArms(bool on);
  void Drop(const engine::Ref<engine::Object>& pickup) const;
  // The kill's share of the achievements, by mode and type.
  void ReportKill() const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::EnemyType, {"Normal", game::EnemyType::Normal}, {"Speed", game::EnemyType::Speed},
                  {"Big", game::EnemyType::Big}, {"Shield", game::EnemyType::Shield},
                  {"Grenade", game::EnemyType::Grenade}, {"Gun", game::EnemyType::Gun},
                  {"Sniper", game::EnemyType::Sniper})
ENGINE_ENUM_NAMES(game::EnemyController::State, {"None", game::EnemyController::State::None},
                  {"Waiting", game::EnemyController::State::Waiting},
                  {"Roaming", game::EnemyController::State::Roaming},
                  {"Chasing", game::EnemyController::State::Chasing},
                  {"Celebrating", game::EnemyController::State::Celebrating},
                  {"Dead", game::EnemyController::State::Dead},
                  {"Aiming", game::EnemyController::State::Aiming},
                  {"Stunned", game::EnemyController::State::Stunned})
