#pragma once
// The enemy soldier: its kind, group and roster, its health scaled to the player's progress, and what
// happens to it from the outside. Weapons lower its health (GetHit, or a bullet's contact); it never dies of
// the hit itself: its own think, on a 0.2-s tick, turns it Dead at 0 health, and entering Dead runs Die once,
// which counts the kill and takes the enemy off its room's roster. Its decisions in each state (roaming,
// chasing, aiming, shooting) are steps of Think and Act.
#include <vector>

#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class CapsuleCollider;
class NavMeshAgent;
}  // namespace engine

namespace game {

class EnemiesManager;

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

  // ---- the designers' values ----
  State currentState = State::None;
  EnemyType type = EnemyType::Normal;
  int groupIndex = -1;
  std::vector<float> maxHealthPointsPerLevel;
  float linearScalingBonusHealthPointsPerLevel = 0.0f;
  std::vector<float> damagePerLevel;
  float linearScalingBonusDamagePerLevel = 0.0f;
  // A disabled enemy neither thinks nor runs its per-frame update until Enable.
  bool isEnabled = false;
  float chaseRange = 10.0f;
  float chaseSpeed = 0.0f;
  int targets = 0;          // layer mask of what it shoots at
  int visualObstacles = 0;  // layer mask of what stops a push
  engine::Ref<EnemiesManager> enemiesManager;
  engine::Ref<engine::Object> healthBar;
  engine::Ref<engine::Object> fillPivot;
  engine::Ref<engine::CapsuleCollider> capsuleCollider;
  engine::Ref<engine::NavMeshAgent> agent;

  // ---- computed ----
  float maxHealthPoints = 0.0f;
  float currentHealthPoints = 0.0f;
  float damage = 0.0f;
  float currentStunDuration = 0.0f;
  float stunnedElapsedTime = 0.0f;
  // What the enemy chases and shoots at; none while it has not noticed the squad.
  engine::Ref<engine::Object> currentTarget;
  // Its projectiles and ground markers still in flight; they go with it when it dies.
  std::vector<engine::Ref<engine::Object>> activeBullets;

  // Raised only when the state changes; the enemy's own StateChangedCallback is its subscriber.
  engine::Event<State> OnStateChanged;
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);

  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(const engine::Contact& contact) override;
  void OnDisable() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting_ = true; }

  // Start-up: health and damage scaled to the cumulative level, the first state, the tick.
  void Initialize();
  // One tick: a think, then an act, while enabled.
  void Be();
  virtual void Think();
  void Act();
  void StateChangedCallback(State newState);
  // Wakes a placed enemy.
  void Enable();

  // Lowers health (clamped to [0, max]) and redraws the bar; never changes the state.
  void GetHit(float hitDamage);
  bool IsDead() const { return currentState == State::Dead || currentHealthPoints <= 0.0f; }
  void UpdateHealthBar();
  // Pushes away from the current target, or from an impact point; an enemy without a target stays.
  void KnockBack(float strength);
  void KnockBack(float strength, const glm::vec3& impactPosition);
  // The end of a push: the agent takes over again.
  void Recover();
  // A stun already running keeps its timer and only takes the new length.
  void GetStunned(float stunDuration);
  // Once, on entering Dead: the kill is counted and the enemy leaves its roster and, soon, the scene.
  virtual void Die();

 private:
  void Push(const glm::vec3& direction, float strength);
  bool isQuitting_ = false;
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
