#pragma once
// The suitcase turret a spy throws. It opens where it lands, unfolds into a turret and then guards that
// spot on its own: it sweeps its head while scanning, turns to the nearest enemy in range and fires at the
// spy kind's rate. It keeps watch over the distance to its spy: farther than `deactivationRange` it stops
// looking for targets, farther than `destroyRange` it packs up for good and the spy gets a new suitcase.
//
// A spy throws a copy of the turret template, names itself with SetSpyController and calls OpenSuitcase
// when it lands; when the turret is lost the spy takes a new suitcase in hand (OnSuitcaseLost).
#include <glm/glm.hpp>

#include "engine/kernel/Event.h"
#include "engine/media/AudioClip.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "squad/GadgetUnits.h"

namespace engine {
class AudioSource;
class ParticleSystem;
}  // namespace engine

namespace game {

class EnemyController;
class UnitController;
class UnitStats;

class SpyTurretController : public engine::Component, public ThrownTurret {
 public:
  ENGINE_TYPE(SpyTurretController)

 public:
  enum class State { Deactivated = 0, Scanning = 1, Aiming = 2 };

  static void Reflect(engine::FieldsBuilder<SpyTurretController>& b);

  State currentState = State::Deactivated;
  int targets = 0;
  float swipeAmplitude = 45.0f;    // degrees
  float swipeFrequency = 1.5f;     // radians per second
  float lookAtSpeed = 6.0f;
  float signalCheckFrequency = 0.5f;
  float targetAcquisitionFrequency = 0.25f;
  float deactivationRange = 8.0f;
  float destroyRange = 14.0f;
  bool initialized = false;
  float shootRate = 1.0f;
  float timeSinceLastShoot = 0.0f;  // a shot is due at 1
  engine::Ref<UnitStats> stats;
  engine::Ref<UnitController> spyController;
  engine::Ref<engine::Object> suitcase;
  engine::Ref<engine::Object> topPivot;
  engine::AudioClip openSound;
  engine::Ref<engine::Object> turret;
  engine::Ref<engine::Object> bodyPivot;
  engine::Ref<engine::Object> canonPivot;
  engine::Ref<engine::Object> canon;
  engine::Ref<engine::ParticleSystem> buildEffect;
  engine::AudioClip deploySound;
  engine::Ref<engine::AudioSource> audioSource;
  engine::Ref<EnemyController> currentTarget;
  // Raised once, just before the turret goes because its spy walked too far away.
  engine::Event<> OnSuitcaseLost;

  // A change of state runs the new state's entry; assigning the same state does nothing.
  State CurrentState() const { return currentState; }
  void SetCurrentState(State state);
  EnemyController* CurrentTarget() const;
  // None goes back to scanning, an enemy starts aiming at it.
  void SetCurrentTarget(EnemyController* target);

  void OnCreate() override;
  void OnUpdate() override;

  // The throw has landed: the lid opens, the turret unfolds, and it starts scanning.
  void SetSpyController(SpyController* spy) override;
  void OpenSuitcase() override;
  void Deploy();
  void Initialize();
  void AcquireTarget();
  void CheckSignal();
  void Shoot();
  void OnTargetLost();
  void OnTargetAcquired();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::SpyTurretController::State,
                  {"Deactivated", game::SpyTurretController::State::Deactivated},
                  {"Scanning", game::SpyTurretController::State::Scanning},
                  {"Aiming", game::SpyTurretController::State::Aiming})
