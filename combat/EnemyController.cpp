#include "combat/EnemyController.h"

#include <algorithm>

#include "combat/BulletController.h"
#include "combat/EnemiesManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/CapsuleCollider.h"
#include "engine/physics/Contact.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "flow/RunKeys.h"
#include "shop/PiggyBankManager.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(EnemyController, engine::Component, "EnemyController")

void EnemyController::Reflect(engine::FieldsBuilder<EnemyController>& b) {
  b.Field("currentState", &EnemyController::currentState);
  b.Field("enemyType", &EnemyController::type);  // "type" names the component in content
  b.Field("maxHealthPointsPerLevel", &EnemyController::maxHealthPointsPerLevel);
  b.Field("linearScalingBonusHealthPointsPerLevel", &EnemyController::linearScalingBonusHealthPointsPerLevel);
  b.Field("damagePerLevel", &EnemyController::damagePerLevel);
  b.Field("linearScalingBonusDamagePerLevel", &EnemyController::linearScalingBonusDamagePerLevel);
  b.Field("isEnabled", &EnemyController::isEnabled);
  b.Field("chaseRange", &EnemyController::chaseRange);
  b.Field("chaseSpeed", &EnemyController::chaseSpeed);
  b.Field("targets", &EnemyController::targets);
  b.Field("visualObstacles", &EnemyController::visualObstacles);
  b.Field("healthBar", &EnemyController::healthBar);
  b.Field("fillPivot", &EnemyController::fillPivot);
  b.Field("capsuleCollider", &EnemyController::capsuleCollider);
  b.Field("agent", &EnemyController::agent);
}

namespace {
constexpr const char* kTick = "Be";

GameState RunState() {
  GameManager* run = GameManager::Instance.get();
  return run ? run->CurrentGameState : GameState::INITIAL_STATE;
}
}  // namespace

void EnemyController::SetCurrentState(State state) {
  if (state == currentState) return;
  currentState = state;
  OnStateChanged.Raise(state);
}

// ---------------------------------------------------------------- start-up and tick

void EnemyController::OnStart() {
  Initialize();
}

void EnemyController::Initialize() {
  const int level = LevelManager::GetPlayerPrefCumulativeLevel();
  OnStateChanged.Add([this](State state) { StateChangedCallback(state); }, this);
  const int scaledLevel = GameManager::gameMode == GameMode::Normal ? level : 0;
  maxHealthPoints = LevelManager::ValueAtLevel(maxHealthPointsPerLevel,
                                               linearScalingBonusHealthPointsPerLevel, scaledLevel);
  damage = LevelManager::ValueAtLevel(damagePerLevel, linearScalingBonusDamagePerLevel, scaledLevel);
  currentHealthPoints = maxHealthPoints;
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(true);
  currentTarget.Reset();
  SetCurrentState(State::Roaming);
  // Each enemy thinks in its own phase of the tick.
  if (type != EnemyType::Grenade)
    InvokeRepeating(kTick, engine::Random::Range(0.0f, kTickSeconds), kTickSeconds, [this] { Be(); });
}

void EnemyController::Be() {
  if (isEnabled) Think();
}

void EnemyController::OnUpdate() {
  if (!isEnabled) return;
  if (type == EnemyType::Grenade && currentState != State::Dead) Think();
  if (currentState == State::Stunned) stunnedElapsedTime += engine::Time::deltaTime();
}

void EnemyController::Think() {
  const GameState run = RunState();
  if (run == GameState::GAME_OVER && currentState != State::Celebrating) {
    SetCurrentState(State::Celebrating);
    return;
  }
  const bool noHealth = currentHealthPoints <= 0.0f;
  switch (currentState) {
    case State::Waiting:
    case State::Roaming:
    case State::Chasing:
    case State::Aiming:
      if (noHealth) SetCurrentState(State::Dead);
      break;
    case State::Stunned:
      if (stunnedElapsedTime >= currentStunDuration) {
        SetCurrentState(State::Roaming);
        stunnedElapsedTime = 0.0f;
      }
      if (noHealth) SetCurrentState(State::Dead);
      break;
    case State::Celebrating:
    case State::Dead:
    case State::None:
      break;
  }
}

void EnemyController::StateChangedCallback(State newState) {
  engine::NavMeshAgent* legs = agent.get();
  switch (newState) {
    case State::Dead:
      StopAllRoutines();
      if (legs) {
        legs->isStopped = true;
        legs->SetEnabled(false);
      }
      if (engine::CapsuleCollider* body = capsuleCollider.get()) body->SetEnabled(false);
      if (engine::Object* bar = healthBar.get()) bar->SetActive(false);
      Die();
      break;
    case State::Celebrating:
      if (legs && legs->enabled()) legs->isStopped = true;
      CancelInvoke(kTick);
      break;
    case State::Stunned:
      if (legs) legs->speed = 0.0f;
      break;
    default:
      break;
  }
}

void EnemyController::Enable() {
  isEnabled = true;
}

void EnemyController::OnDisable() {
  // A deactivated enemy stops thinking for good.
  CancelInvoke(kTick);
}

void EnemyController::OnDestroy() {
  OnStateChanged.Clear();
}

// ---------------------------------------------------------------- hits

void EnemyController::GetHit(float hitDamage) {
  currentHealthPoints = std::clamp(currentHealthPoints - hitDamage, 0.0f, maxHealthPoints);
  UpdateHealthBar();
}

void EnemyController::UpdateHealthBar() {
  engine::Object* bar = healthBar.get();
  if (bar) {
    if (currentHealthPoints <= 0.0f)
      bar->SetActive(false);
    else if (currentHealthPoints < maxHealthPoints && !bar->activeSelf())
      bar->SetActive(true);
  }
  if (engine::Object* fill = fillPivot.get()) {
    const float share =
        maxHealthPoints > 0.0f ? engine::Mathf::Clamp01(currentHealthPoints / maxHealthPoints) : 0.0f;
    fill->transform().SetLocalScale(glm::vec3(share, 1.0f, 1.0f));
  }
}

void EnemyController::OnContactEnter(const engine::Contact& contact) {
  engine::Collider* other = contact.collider;
  if (!other) return;
  if (other->CompareTag("Bullet")) {
    if (BulletController* bullet = other->GetComponent<BulletController>(); bullet && !bullet->isExploding)
      GetHit(bullet->bulletDamage);
  } else if (other->CompareTag("TelepathShield")) {
    KnockBack(2.5f);
  }
}

void EnemyController::KnockBack(float strength) {
  engine::Object* from = currentTarget.get();
  if (!from) return;
  Push(engine::Vec::Normalized(transform().position() - from->transform().position()), strength);
}

void EnemyController::KnockBack(float strength, const glm::vec3& impactPosition) {
  if (!currentTarget) return;
  glm::vec3 away = transform().position() - impactPosition;
  away.y = 0.0f;
  Push(engine::Vec::Normalized(away), strength);
}

void EnemyController::Push(const glm::vec3& direction, float strength) {
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(false);
  engine::RaycastHit wall;
  if (engine::Physics::Raycast(transform().position() + glm::vec3(0, 0.2f, 0), direction, wall, strength,
                               visualObstacles))
    strength = wall.distance - 0.1f;
  engine::DOMove(transform(), transform().position() + direction * strength, 0.5f)
      .SetEase(engine::Ease::OutCubic)
      .OnComplete([self = engine::Ref<EnemyController>(this)] {
        if (EnemyController* enemy = self.get()) enemy->Recover();
      });
}

void EnemyController::Recover() {
  if (engine::NavMeshAgent* legs = agent.get()) legs->SetEnabled(true);
}

void EnemyController::GetStunned(float stunDuration) {
  currentStunDuration = stunDuration;
  SetCurrentState(State::Stunned);
}

// ---------------------------------------------------------------- death

void EnemyController::Die() {
  const std::string killedKey = GameManager::ModeKey(RunKeys::kEnemiesKilled);
  ZqPlayerPrefs::SetInt(killedKey, ZqPlayerPrefs::GetInt(killedKey, 0) + 1);
  for (auto& shot : activeBullets)
    if (engine::Object* live = shot.get()) engine::Destroy(live);
  activeBullets.clear();
  CancelInvoke(kTick);
  // No unit aims at a corpse, not even for the rest of this frame.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    std::erase_if(squad->squadTargets, [this](const engine::Ref<engine::Object>& candidate) {
      engine::Object* node = candidate.get();
      return node && (node == &object() || node->IsChildOf(&object()));
    });
  if (EnemiesManager* roster = enemiesManager.get()) roster->RemoveEnemy(this);
  engine::Destroy(&object(), kCorpseSeconds);
  PiggyBankManager::IncrementKillCount(false, 1);
}

}  // namespace game
