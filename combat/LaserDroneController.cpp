/*
 * Runs the drone as a small state machine and fits the beam to the state afterwards. OnUpdate lets
 * StateStep choose the state, move and shoot, then AimLaser turns the beam to the nearest visible
 * target or hides it. Move picks its speed by the current state, and Shoot switches on the beam
 * that AimLaser may switch off again in the same update.
 */
#include "combat/LaserDroneController.h"

#include "combat/BulletController.h"
#include "combat/LaserController.h"
#include "engine/math/Mathf.h"
#include "engine/media/AudioSource.h"
#include "squad/UnitController.h"
#include "squad/UnitsManager.h"
#include "squad/WeaponSupport.h"

namespace game {

ENGINE_REGISTER(LaserDroneController, DroneController, "LaserDroneController")

void LaserDroneController::Reflect(engine::FieldsBuilder<LaserDroneController>& b) {
  b.Field("laser", &LaserDroneController::laser);
}

void LaserDroneController::OnUpdate() {
  Step step;
  // Outside play the states rest, but the beam still follows the target or goes off.
  if (BeginStep(step) && !StateStep(step)) return;
  AimLaser();
}

bool LaserDroneController::StateStep(const Step& step) {
  engine::Object* target = step.target;
  switch (currentState) {
    case State::Waiting:
      StopSound();
      // Chasing starts within half the reach but gives up on distance only beyond the full reach,
      // so the drone does not flip between the two states at one edge: with a reach of 10 it sets
      // out at 5 or less and turns back past 10.
      if (target && step.fromHome <= step.reach * 0.5f) {
        SetCurrentState(State::Chasing);
        return false;
      }
      UpdateSpeed(step.fromHome <= stoppingDistance ? -1.0f : 1.0f);
      Move(step.home);
      LookAt(step.home);
      break;
    case State::Chasing: {
      StopSound();
      if (!target) {
        SetCurrentState(State::Waiting);
        return false;
      }
      if (DistanceTo(*target) <= shootRange) SetCurrentState(State::Shooting);
      // Tested after the shooting range, so when both conditions hold, going home wins.
      if (step.fromHome > step.reach) SetCurrentState(State::Waiting);
      const glm::vec3 at = target->transform().position();
      UpdateSpeed(1.0f);
      Move(at + TowardOperator() * kChaseStandOff);
      LookAt(at);
      break;
    }
    case State::Shooting: {
      if (!target) {
        SetCurrentState(State::Waiting);
        return false;
      }
      if (DistanceTo(*target) > shootRange) SetCurrentState(State::Chasing);
      if (step.fromHome > step.reach) {
        if (engine::AudioSource* voice = audioSource.get(); voice && !voice->isPlaying()) voice->Play();
        SetCurrentState(State::Waiting);
      }
      const glm::vec3 at = target->transform().position();
      UpdateSpeed(1.0f);
      Move(at + TowardOperator() * kShootStandOff);
      LookAt(at + glm::vec3(0.0f, kAimHeight, 0.0f));
      ShootWhenDue();
      break;
    }
    case State::None:
      break;
  }
  return true;
}

void LaserDroneController::AimLaser() {
  LaserController* beam = laser.get();
  if (!beam) return;
  if (engine::Object* target = nearestVisibleTarget.get())
    beam->transform().LookAt(target->transform().position());
  else
    beam->Hide();
  // Runs after StateStep, so a beam that Shoot has just shown is hidden again in the same update
  // if that step also left Shooting.
  if (currentState != State::Shooting) beam->Hide();
}

void LaserDroneController::Move(const glm::vec3& position) {
  if (currentState == State::Shooting) {
    Advance(position, kShootingSpeed);
    return;
  }
  Advance(position, currentMoveSpeed);
  Roll();
}

void LaserDroneController::Shoot() {
  // Starting the sound only when it is silent keeps it from beginning anew with each shot.
  if (engine::AudioSource* voice = audioSource.get(); voice && !voice->isPlaying()) {
    voice->clip = shootSound;
    voice->pitch = 1.0f;
    voice->Play();
  }
  LaserController* beam = laser.get();
  if (!beam) return;
  beam->damage = weapons::CardDamage(bulletPrefab.get(), UnitType::LaserDroneOperator);
  beam->Show();
}

void LaserDroneController::StateChangedCallback(State newState) {
  (void)newState;
  StopSound();
}

void LaserDroneController::StopSound() {
  if (engine::AudioSource* voice = audioSource.get()) voice->Stop();
}

glm::vec3 LaserDroneController::TowardOperator() const {
  const UnitController* unit = droneOperator.get();
  // Without an operator the zero vector cancels the stand-off, and the drone heads for the
  // target's own position.
  if (!unit) return glm::vec3(0.0f);
  return engine::Vec::Normalized(unit->transform().position() - transform().position());
}

}  // namespace game
