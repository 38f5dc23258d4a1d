#pragma once
// A companion drone bound to one squad unit, its operator. It hovers at the offset it started at from the
// operator, flies out to visible enemies that come near, and shoots bullets at them while the run is in
// play. It never climbs or sinks, and it goes when its operator is dead with the squad's health gone.
#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class AudioSource;
class ParticleSystem;
class SphereCollider;
}  // namespace engine

namespace game {

class BulletController;
class HapticSource;
class UnitController;
class UnitStats;

class DroneController : public engine::Component {
 public:
  ENGINE_TYPE(DroneController)

 public:
  enum class State { None = 0, Waiting = 1, Chasing = 2, Shooting = 3 };

  static void Reflect(engine::FieldsBuilder<DroneController>& b);

  State currentState = State::None;
  engine::Event<State> OnStateChanged;
  engine::Ref<UnitStats> unitStats;
  float rotationSpeed = 5.0f;
  float maxMoveSpeed = 6.0f;
  float acceleration = 10.0f;
  float stoppingDistance = 0.5f;
  float pitchFactor = 0.5f;
  float verticalSwellAmplitude = 0.1f, horizontalSwellAmplitude = 0.1f;
  float verticalSwellFrequency = 2.0f, horizontalSwellFrequency = 1.5f;
  float shootRange = 5.0f;
  float initialShootRate = 1.0f;
  int bulletsPerShot = 1;
  int visualObstacles = 0;
  int targets = 0;
  engine::Ref<UnitController> droneOperator;
  engine::Ref<engine::Object> visual;
  engine::Ref<engine::ParticleSystem> explosionEffect;
  engine::Ref<engine::Object> weaponCanon;
  engine::AudioClip shootSound;
  engine::Ref<engine::ParticleSystem> shootEffect;
  engine::Ref<BulletController> bulletPrefab;
  engine::Ref<HapticSource> hapticSource;
  float shootRate = 1.0f;
  float timeSinceLastShoot = 0.0f;
  float currentMoveSpeed = 0.0f;
  glm::vec3 lookDirection{0.0f};
  glm::vec3 moveDirection{0.0f};
  glm::vec3 initialOffset{0.0f};
  bool isQuitting = false;
  engine::Ref<engine::SphereCollider> sphereCollider;
  engine::Ref<engine::Object> nearestVisibleTarget;
  engine::Ref<engine::AudioSource> audioSource;

  // Every assignment raises OnStateChanged, also one that keeps the state.
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);

  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;
  void OnApplicationQuit() override { isQuitting = true; }

  // Where the drone hovers: the operator's position plus its starting offset.
  glm::vec3 Home() const;
  // The nearest enemy in range that a ray from the drone reaches first; none when there is none.
  engine::Object* GetNearestVisibleTarget();
  void UpdateSpeed(float sign);
  void LookAt(const glm::vec3& position);
  virtual void StateChangedCallback(State newState) { (void)newState; }
  virtual void Move(const glm::vec3& position);
  virtual void Shoot();

 protected:
  // What one frame's state step works from: the target, home, the distance to home and the operator's range.
  struct Step {
    engine::Object* target = nullptr;
    glm::vec3 home{0.0f};
    float fromHome = 0.0f;
    float reach = 0.0f;
  };
  // The part of the frame every drone shares: the fire rate, the fire clock, the target search, and the
  // drone's end with its operator's. False outside play, where the states rest.
  bool BeginStep(Step& step);
  float DistanceTo(const engine::Object& target) const;
  // A shot once the fire clock has come round; the clock starts again.
  void ShootWhenDue();
  // Moves along the ground toward `position` at `speed`.
  void Advance(const glm::vec3& position, float speed);
  // Rolls the visual into the turn it is flying.
  void Roll();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::DroneController::State, {"None", game::DroneController::State::None},
                  {"Waiting", game::DroneController::State::Waiting},
                  {"Chasing", game::DroneController::State::Chasing},
                  {"Shooting", game::DroneController::State::Shooting})
