#pragma once
// The boss of a boss room: a walking war machine. Every frame it measures how far the middle of the squad
// is: too far and it walks toward it, close enough and it stands and fires missiles at a marked area of the
// ground, pausing after each. Its footfalls shake the camera. Its health shows on the heads-up boss bar;
// when it falls it drops its coins, every bullet in flight goes, and the room is cleared 5 s later.
#include <vector>

#include "combat/BossController.h"
#include "engine/kernel/Event.h"
#include "engine/kernel/Routine.h"
#include "engine/media/AudioClip.h"

namespace engine {
class Animator;
class AudioSource;
class Collider;
class NavMeshAgent;
class ParticleSystem;
class Rigidbody;
}  // namespace engine

namespace game {

class AreaOfEffectDisplayer;
class BulletController;
class IKControl;

class MechaController : public BossController {
 public:
  ENGINE_TYPE(MechaController)

 public:
  static void Reflect(engine::FieldsBuilder<MechaController>& b);

  enum class State { None = 0, Waiting = 1, Chasing = 2, Shooting = 3, Dead = 4 };

  static constexpr const char* kHeadsUpName = "机甲";
  static constexpr float kRoomClearedDelay = 5.0f;
  static constexpr float kStepShake = 0.375f;

  State currentState = State::None;
  float shootrange = 12.0f;
  float margin = 2.0f;
  float preshotFactor = 0.0f;
  float shootRate = 0.5f;
  float recoverDuration = 1.0f;
  engine::Ref<AreaOfEffectDisplayer> areaOfEffect;
  engine::Ref<engine::Animator> animator;
  engine::Ref<engine::Object> coinPrefab;
  engine::Ref<engine::Object> weaponCanon;
  engine::Ref<BulletController> missilePrefab;
  engine::Ref<engine::ParticleSystem> shootEffect, smokeEffect, sparksEffect;
  engine::AudioClip stepSound, shootSound;
  float timeSinceLastShoot = 0.0f;
  bool hasRecover = true;
  engine::Ref<engine::Collider> mechaCollider;
  std::vector<engine::Ref<engine::Object>> unitsTransforms;
  engine::Ref<engine::NavMeshAgent> agent;
  engine::Ref<engine::Rigidbody> rb;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<IKControl> ikControl;

  // Raised only when the state changes; the boss's own StateChangedCallback is its subscriber.
  engine::Event<State> OnStateChanged;
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnContactEnter(const engine::Contact& contact) override;
  void OnDestroy() override;

  // Every unit of the squad not yet aimed at becomes a target, of the boss and of its arm posing. Nothing
  // is ever taken off: units that join later are added at the next run start.
  void AcquireTargets();
  void GetHit(float damage);
  // The middle of the squad's units; false when none is left.
  bool GetCenterPoint(glm::vec3& centre) const { return CenterOf(unitsTransforms, centre); }
  // A footfall of the walk.
  void Step();
  void Think();
  void Act();
  void StateChangedCallback(State newState);
  void Shoot();
  void Chase(const glm::vec3& point);
  void Die();
  engine::Routine RecoverFromShoot();
  engine::Routine Falling();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::MechaController::State, {"None", game::MechaController::State::None},
                  {"Waiting", game::MechaController::State::Waiting},
                  {"Chasing", game::MechaController::State::Chasing},
                  {"Shooting", game::MechaController::State::Shooting},
                  {"Dead", game::MechaController::State::Dead})
