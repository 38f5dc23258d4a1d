/*
 * Flies an armed drone that hovers at a fixed offset from its operator, chases visible enemies and
 * shoots them. Each frame BeginStep refreshes the fire rate, the shot timer, the target and the
 * distance from home, and the state switch in OnUpdate then picks a destination and whether to
 * speed up or brake. Movement works on the root in the horizontal plane, while sway and roll go to
 * the visual child. LookAt leaves its direction in lookDirection, which Shoot reuses as the aim,
 * so it has to run before a shot.
 */
#include "combat/DroneController.h"

#include <cmath>

#include "combat/BulletController.h"
#include "core/HapticSource.h"
#include "core/VibrationManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"
#include "engine/tween/TransformTweens.h"
#include "flow/GameManager.h"
#include "squad/UnitController.h"
#include "squad/UnitStats.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(DroneController, engine::Component, "DroneController")

void DroneController::Reflect(engine::FieldsBuilder<DroneController>& b) {
  b.Field("unitStats", &DroneController::unitStats)
      .Field("rotationSpeed", &DroneController::rotationSpeed)
      .Field("maxMoveSpeed", &DroneController::maxMoveSpeed)
      .Field("acceleration", &DroneController::acceleration)
      .Field("stoppingDistance", &DroneController::stoppingDistance)
      .Field("pitchFactor", &DroneController::pitchFactor)
      .Field("verticalSwellAmplitude", &DroneController::verticalSwellAmplitude)
      .Field("horizontalSwellAmplitude", &DroneController::horizontalSwellAmplitude)
      .Field("verticalSwellFrequency", &DroneController::verticalSwellFrequency)
      .Field("horizontalSwellFrequency", &DroneController::horizontalSwellFrequency)
      .Field("visualObstacles", &DroneController::visualObstacles)
      .Field("targets", &DroneController::targets)
      .Field("droneOperator", &DroneController::droneOperator)
      .Field("visual", &DroneController::visual)
      .Field("explosionEffect", &DroneController::explosionEffect)
      .Field("weaponCanon", &DroneController::weaponCanon)
      .Field("hapticSource", &DroneController::hapticSource);
}

// Stores the state before raising the event, so a listener that reads currentState sees the new
// value. The event is raised even when the state is unchanged.
void DroneController::SetCurrentState(State state) {
  currentState = state;
  OnStateChanged.Raise(state);
}

void DroneController::OnCreate() {
  audioSource = GetComponent<engine::AudioSource>();
  sphereCollider = GetComponent<engine::SphereCollider>();
  // Raised before OnStart subscribes StateChangedCallback, so that callback does not run for this
  // first state.
  SetCurrentState(State::Waiting);
}

void DroneController::OnStart() {
  OnStateChanged.Add([this](State state) { StateChangedCallback(state); }, this);
  if (UnitController* unit = droneOperator.get())
    initialOffset = transform().position() - unit->transform().position();
  // Starts at zero size and grows to full size in half a second.
  transform().SetLocalScale(glm::vec3(0.0f));
  engine::DOScale(transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutCubic);
  // Copies the stats once; later changes to the UnitStats object do not reach this drone.
  if (UnitStats* stats = unitStats.get()) {
    shootRange = stats->shootRange;
    initialShootRate = stats->initialShootRate;
    bulletsPerShot = stats->bulletsPerShot;
    bulletPrefab = stats->bulletPrefab;
    shootEffect = stats->shootEffect;
    shootSound = stats->shootSound;
  }
}

// The offset is kept in world axes, so home does not swing round when the operator turns. Without
// an operator, home is the drone's own place and its distance is zero.
glm::vec3 DroneController::Home() const {
  UnitController* unit = droneOperator.get();
  return unit ? unit->transform().position() + initialOffset : transform().position();
}

bool DroneController::BeginStep(Step& step) {
  UnitsManager* squad = UnitsManager::Instance.get();
  UnitController* unit = droneOperator.get();
  const float operatorRate = unit ? unit->shootRateInflation : 0.0f;
  // Rebuilt from the initial rate each frame, so squad levels don't compound: 1.0 with an
  // inflation of 0.1 at level 3 gives 1.3 shots per second.
  shootRate = initialShootRate + operatorRate * static_cast<float>(squad ? squad->shootRateLevel : 0);
  GameManager* run = GameManager::Instance.get();
  if (!run || !run->IsPlaying()) return false;
  // A drone whose operator object is gone has no home left: it goes too.
  if (!unit ||
      (unit->CurrentState() == UnitController::State::Dead && squad && squad->HealthPoints() <= 0.0f))
    engine::Destroy(&object());
  // Counts shots, not seconds: at 1.3 shots per second it reaches 1 after about 0.77 s. It also
  // fills while waiting or chasing, so a drone can fire on its first shooting frame, but it stands
  // still when the run isn't playing.
  timeSinceLastShoot += shootRate * engine::Time::deltaTime();
  nearestVisibleTarget = GetNearestVisibleTarget();
  step.target = nearestVisibleTarget.get();
  step.home = Home();
  step.fromHome = glm::distance(transform().position(), step.home);
  step.reach = unit ? unit->shootRange : shootRange;
  return true;
}

void DroneController::ShootWhenDue() {
  if (timeSinceLastShoot < 1.0f) return;
  Shoot();
  timeSinceLastShoot = 0.0f;
}

float DroneController::DistanceTo(const engine::Object& target) const {
  return glm::distance(transform().position(), target.transform().position());
}

void DroneController::OnUpdate() {
  Step step;
  if (!BeginStep(step)) return;
  engine::Object* target = step.target;
  switch (currentState) {
    case State::Waiting:
      // A chase starts within half the reach but is given up only beyond all of it. With a reach
      // of 10 that means 5 and 10, and the gap keeps the drone from flickering between states at
      // the border.
      if (target && step.fromHome <= step.reach * 0.5f) {
        SetCurrentState(State::Chasing);
        return;
      }
      UpdateSpeed(step.fromHome > stoppingDistance ? 1.0f : -1.0f);
      Move(step.home);
      LookAt(step.home);
      break;
    case State::Chasing:
      if (!target) {
        SetCurrentState(State::Waiting);
        return;
      }
      if (DistanceTo(*target) <= shootRange) SetCurrentState(State::Shooting);
      // Tested after the range check so that going home wins when both apply. The rest of the case
      // still runs this frame; the new state acts from the next one.
      if (step.fromHome > step.reach) SetCurrentState(State::Waiting);
      UpdateSpeed(1.0f);
      Move(target->transform().position());
      LookAt(target->transform().position());
      break;
    case State::Shooting:
      if (!target) {
        SetCurrentState(State::Waiting);
        return;
      }
      if (DistanceTo(*target) > shootRange) SetCurrentState(State::Chasing);
      if (step.fromHome > step.reach) SetCurrentState(State::Waiting);
      UpdateSpeed(-1.0f);
      Move(target->transform().position());
      LookAt(target->transform().position());
      ShootWhenDue();
      break;
    case State::None:
      break;
  }
}

// Picks the closest collider in range whose sight line is open. The first thing the ray hits must
// be tagged Enemy, though it may be a different enemy in front, so visualObstacles has to include
// the enemies' layers as well as the walls.
engine::Object* DroneController::GetNearestVisibleTarget() {
  const glm::vec3 here = transform().position();
  engine::Object* nearest = nullptr;
  float nearestSquared = 0.0f;
  for (engine::Collider* candidate : engine::Physics::OverlapSphere(here, shootRange, targets)) {
    engine::RaycastHit hit;
    if (!engine::Physics::Raycast(here, candidate->bounds().center - here, hit, engine::Physics::Infinity,
                                  visualObstacles) ||
        !hit.collider->CompareTag("Enemy"))
      continue;
    const glm::vec3 offset = candidate->transform().position() - here;
    const float squared = glm::dot(offset, offset);
    if (!nearest || squared < nearestSquared) {
      nearest = &candidate->object();
      nearestSquared = squared;
    }
  }
  return nearest;
}

// Only the sign counts, and zero speeds up. The clamp at zero makes braking end in a standstill,
// never in backward flight.
void DroneController::UpdateSpeed(float sign) {
  const float direction = sign >= 0.0f ? 1.0f : -1.0f;
  currentMoveSpeed = engine::Mathf::Clamp(
      currentMoveSpeed + direction * acceleration * engine::Time::deltaTime(), 0.0f, maxMoveSpeed);
}

void DroneController::LookAt(const glm::vec3& position) {
  lookDirection =
      glm::vec3(position.x - transform().position().x, 0.0f, position.z - transform().position().z);
  // A target straight above or below leaves no horizontal direction to turn to, so the present
  // rotation stays.
  if (lookDirection == glm::vec3(0.0f)) return;
  // Closes a share of the remaining angle: a rotationSpeed of 5 at 0.02 s per frame turns a tenth
  // of it.
  transform().SetRotation(engine::Quat::Slerp(transform().rotation(),
                                              engine::Quat::LookRotation(lookDirection),
                                              rotationSpeed * engine::Time::deltaTime()));
}

void DroneController::Advance(const glm::vec3& position, float speed) {
  moveDirection = engine::Vec::Normalized(
      glm::vec3(position.x - transform().position().x, 0.0f, position.z - transform().position().z));
  transform().SetPosition(transform().position() + moveDirection * speed * engine::Time::deltaTime());
}

void DroneController::Roll() {
  engine::Object* body = visual.get();
  if (!body) return;
  const float turn = engine::Vec::SignedAngle(moveDirection, transform().forward(), glm::vec3(0, 1, 0));
  const glm::quat roll = engine::Quat::AngleAxis(turn * pitchFactor, glm::vec3(0, 0, 1));
  body->transform().SetLocalRotation(engine::Quat::Slerp(body->transform().localRotation(), roll,
                                                         rotationSpeed * engine::Time::deltaTime()));
}

void DroneController::Move(const glm::vec3& position) {
  Advance(position, currentMoveSpeed);
  if (engine::Object* body = visual.get()) {
    const float t = engine::Time::time();
    // Sways only the child, so the distances measured from the root stay steady.
    body->transform().SetLocalPosition(
        glm::vec3(horizontalSwellAmplitude * std::sin(horizontalSwellFrequency * t),
                  verticalSwellAmplitude * std::sin(verticalSwellFrequency * t), 0.0f));
  }
  Roll();
}

void DroneController::Shoot() {
  engine::Object* canon = weaponCanon.get();
  if (!canon) return;
  if (engine::ParticleSystem* flash = shootEffect.get())
    engine::Instantiate(flash->object(), canon->transform().position(), flash->transform().rotation());
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = shootSound;
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->Play();
  }
  // Aims along the full look direction, not the smoothed rotation, so a shot goes towards the
  // target even while the body is still turning.
  if (BulletController* shot = BulletController::Fire(bulletPrefab.get(), canon->transform().position(),
                                                      engine::Quat::LookRotation(lookDirection), shootRange))
    shot->target = nearestVisibleTarget;
  if (VibrationManager* haptics = VibrationManager::Instance.get())
    haptics->VibrateSource(hapticSource.get());
}

void DroneController::OnDestroy() {
  // Leaves out the explosion when the game is shutting down, since nothing new should be spawned
  // into a world being torn down.
  if (isQuitting || engine::World::Current().quitting()) return;
  if (engine::ParticleSystem* blast = explosionEffect.get())
    engine::Instantiate(blast->object(), transform().position(), blast->transform().rotation());
}

}  // namespace game
