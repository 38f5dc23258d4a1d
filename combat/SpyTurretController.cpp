/*
 * Takes a thrown turret from landing to removal. Deployment is a chain: OpenSuitcase hands over to
 * Deploy and Deploy to Initialize through tween completions, and OnUpdate idles until Initialize
 * has set the shot rate and started scanning. From then on two repeating calls drive the state:
 * AcquireTarget picks an enemy and CheckSignal measures the distance to the spy. Entering a state
 * starts or cancels those calls, so a state change has to go through SetCurrentState. OnUpdate
 * turns the head for the current state and charges the next shot.
 */
#include "combat/SpyTurretController.h"

#include <algorithm>
#include <cmath>
#include <vector>

#include "combat/BulletController.h"
#include "combat/EnemyController.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "squad/UnitController.h"
#include "squad/UnitStats.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(SpyTurretController, engine::Component, "SpyTurretController")

namespace {
// These names key the repeating calls: CancelInvoke must get the same name InvokeRepeating was
// given, or the call keeps running.
constexpr const char* kCheckSignal = "CheckSignal";
constexpr const char* kAcquireTarget = "AcquireTarget";
}  // namespace

// Leaves out what the turret works out while running: initialized, shootRate, timeSinceLastShoot,
// audioSource and currentTarget.
void SpyTurretController::Reflect(engine::FieldsBuilder<SpyTurretController>& b) {
  b.Field("currentState", &SpyTurretController::currentState)
      .Field("targets", &SpyTurretController::targets)
      .Field("swipeAmplitude", &SpyTurretController::swipeAmplitude)
      .Field("swipeFrequency", &SpyTurretController::swipeFrequency)
      .Field("lookAtSpeed", &SpyTurretController::lookAtSpeed)
      .Field("signalCheckFrequency", &SpyTurretController::signalCheckFrequency)
      .Field("targetAcquisitionFrequency", &SpyTurretController::targetAcquisitionFrequency)
      .Field("deactivationRange", &SpyTurretController::deactivationRange)
      .Field("destroyRange", &SpyTurretController::destroyRange)
      .Field("stats", &SpyTurretController::stats)
      .Field("spyController", &SpyTurretController::spyController)
      .Field("suitcase", &SpyTurretController::suitcase)
      .Field("topPivot", &SpyTurretController::topPivot)
      .Field("openSound", &SpyTurretController::openSound)
      .Field("turret", &SpyTurretController::turret)
      .Field("bodyPivot", &SpyTurretController::bodyPivot)
      .Field("canonPivot", &SpyTurretController::canonPivot)
      .Field("canon", &SpyTurretController::canon)
      .Field("buildEffect", &SpyTurretController::buildEffect)
      .Field("deploySound", &SpyTurretController::deploySound);
}

void SpyTurretController::OnCreate() {
  audioSource = GetComponent<engine::AudioSource>();
}

// ---------------------------------------------------------------- deployment

void SpyTurretController::SetSpyController(SpyController* spy) {
  spyController = spy;
  const engine::Ref<SpyController> owner(spy);
  // Call this once per turret, since each call adds another listener and the spy would be told
  // several times. The listener holds a handle, not the pointer, because the spy may be gone when
  // the event is raised.
  OnSuitcaseLost.Add([owner] {
    if (SpyController* thrower = owner.get()) thrower->GetNewSuitcase();
  });
}

void SpyTurretController::OpenSuitcase() {
  if (engine::AudioSource* voice = audioSource.get()) voice->PlayOneShot(openSound);
  engine::Ref<SpyTurretController> self(this);
  auto deploy = [self] {
    if (SpyTurretController* turret = self.get()) turret->Deploy();
  };
  engine::Object* lid = topPivot.get();
  // With no lid there is no tween to wait for, so deployment goes on at once; otherwise the turret
  // would never be initialized.
  if (!lid) return deploy();
  engine::DOLocalRotate(lid->transform(), glm::vec3(-120.0f, 0.0f, 0.0f), 0.5f)
      .SetEase(engine::Ease::OutBack)
      .OnComplete(deploy);
}

void SpyTurretController::Deploy() {
  if (engine::AudioSource* voice = audioSource.get()) voice->PlayOneShot(deploySound);
  if (engine::ParticleSystem* effect = buildEffect.get()) effect->Play();
  if (engine::Object* box = suitcase.get())
    engine::DOScale(box->transform(), 0.0f, 0.25f).SetEase(engine::Ease::InBack);
  engine::Ref<SpyTurretController> self(this);
  auto initialize = [self] {
    if (SpyTurretController* turret = self.get()) turret->Initialize();
  };
  // Initialize hangs on the gun's half second, which outlasts the box's quarter, so the box has
  // finished shrinking when Initialize switches it off. Without a gun, Initialize runs
  // immediately.
  engine::Object* gun = turret.get();
  if (!gun) return initialize();
  engine::DOScale(gun->transform(), 1.0f, 0.5f).SetEase(engine::Ease::OutBack).OnComplete(initialize);
}

void SpyTurretController::Initialize() {
  if (engine::Object* box = suitcase.get()) box->SetActive(false);
  const UnitsManager* squad = UnitsManager::Instance.get();
  const UnitController* spy = spyController.get();
  // A missing squad or spy counts as level 0. With shootRateLevel 2, unitLevel 3, an initial rate
  // of 1 and an inflation of 0.2, the rate is 1 + 0.2 * 5 = 2 shots per second. Without stats,
  // shootRate keeps its earlier value.
  const int levels = (squad ? squad->shootRateLevel : 0) + (spy ? spy->unitLevel : 0);
  if (const UnitStats* kind = stats.get())
    shootRate = kind->initialShootRate + kind->shootRateInflation * static_cast<float>(levels);
  // Starts the repeating calls only if currentState is not Scanning yet, so a turret has to begin
  // in another state, as the default Deactivated does.
  SetCurrentState(State::Scanning);
  initialized = true;
}

// ---------------------------------------------------------------- states

void SpyTurretController::SetCurrentState(State state) {
  // CheckSignal asks for Scanning on each check made in range; this return keeps those requests
  // from stacking up new schedules.
  if (state == currentState) return;
  currentState = state;
  engine::Ref<SpyTurretController> self(this);
  switch (state) {
    case State::Scanning:
      // Coming back from Deactivated the signal check is still running and gets a second schedule; the
      // check only compares distances, so the extra calls change nothing.
      InvokeRepeating(kCheckSignal, 0.0f, signalCheckFrequency, [self] {
        if (SpyTurretController* t = self.get()) t->CheckSignal();
      });
      InvokeRepeating(kAcquireTarget, 0.0f, targetAcquisitionFrequency, [self] {
        if (SpyTurretController* t = self.get()) t->AcquireTarget();
      });
      break;
    // While aiming, the turret neither looks for a nearer enemy nor measures the distance to its
    // spy; both resume on the return to Scanning.
    case State::Aiming:
      CancelInvoke(kCheckSignal);
      CancelInvoke(kAcquireTarget);
      break;
    // The signal check must go on here: it returns the turret to Scanning when the spy comes back,
    // or removes it when the spy goes farther still.
    case State::Deactivated:
      CancelInvoke(kAcquireTarget);
      break;
  }
}

EnemyController* SpyTurretController::CurrentTarget() const {
  return currentTarget.get();
}

void SpyTurretController::SetCurrentTarget(EnemyController* target) {
  SetCurrentState(target ? State::Aiming : State::Scanning);
  currentTarget = target;
}

// Moves only the state and keeps currentTarget, whereas SetCurrentTarget(nullptr) clears it as
// well.
void SpyTurretController::OnTargetLost() {
  SetCurrentState(State::Scanning);
}

// Expects currentTarget to be set already; with none, the next OnUpdate of an initialized turret
// drops back to Scanning.
void SpyTurretController::OnTargetAcquired() {
  SetCurrentState(State::Aiming);
}

// ---------------------------------------------------------------- every frame

void SpyTurretController::OnUpdate() {
  if (!initialized) return;
  const float dt = engine::Time::deltaTime();
  engine::Object* head = bodyPivot.get();
  if (currentState == State::Aiming) {
    EnemyController* target = currentTarget.get();
    // The handle is empty once the enemy object is gone, so the turret resumes its search.
    if (!target) {
      SetCurrentTarget(nullptr);
    } else {
      if (head) {
        glm::vec3 bearing = target->transform().position() - head->transform().position();
        // Flattened so the head turns about the vertical axis only. A target straight above or
        // below leaves a zero vector, which gives no direction to look in, so the head stays put.
        bearing.y = 0.0f;
        if (bearing != glm::vec3(0.0f))
          head->transform().SetRotation(engine::Quat::Slerp(
              head->transform().rotation(), engine::Quat::LookRotation(bearing), lookAtSpeed * dt));
      }
      // Death and range are tested only when a shot is due: at 2 shots per second a dead enemy can
      // stay the target for up to half a second. Without stats the range is 0, so a target at any
      // distance is dropped.
      if (timeSinceLastShoot >= 1.0f) {
        const float range = stats ? stats->shootRange : 0.0f;
        if (target->currentState == EnemyController::State::Dead ||
            glm::distance(transform().position(), target->transform().position()) > range)
          SetCurrentTarget(nullptr);
        // The due shot leaves even when the target was just dropped: it goes along the old bearing.
        Shoot();
      }
    }
  } else if (currentState == State::Scanning && head) {
    // At the default 1.5 radians per second a full sweep takes 2 * pi / 1.5, about 4.2 seconds.
    // Slerp then closes part of the gap each frame, 0.1 of it at speed 6 and 60 frames per second,
    // so the head trails the sine smoothly.
    const float yaw = swipeAmplitude * std::sin(swipeFrequency * engine::Time::time());
    head->transform().SetRotation(engine::Quat::Slerp(
        head->transform().rotation(), engine::Quat::Euler(glm::vec3(0.0f, yaw, 0.0f)), lookAtSpeed * dt));
  }
  // Counts shots, not seconds: at rate 2 it gains 1 in half a second. It also grows while scanning
  // or deactivated, so a turret that has waited long enough fires on its first aiming frame.
  timeSinceLastShoot += shootRate * dt;
}

void SpyTurretController::Shoot() {
  // Reset before the checks below, so a turret without stats or muzzle also waits a full interval
  // before trying again. Any charge above 1 is discarded.
  timeSinceLastShoot = 0.0f;
  const UnitStats* kind = stats.get();
  engine::Object* muzzle = canon.get();
  if (!kind || !muzzle) return;
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->PlayOneShot(kind->shootSound);
  }
  const glm::vec3 at = muzzle->transform().position();
  // The shot follows the muzzle's present rotation, not the line to the target, so it can go wide
  // while the head is still turning.
  const glm::quat aim = muzzle->transform().rotation();
  if (engine::ParticleSystem* flash = kind->shootEffect.get()) engine::Instantiate(flash->object(), at, aim);
  BulletController::Fire(kind->bulletPrefab.get(), at, aim, kind->shootRange);
}

// ---------------------------------------------------------------- repeating calls

void SpyTurretController::AcquireTarget() {
  const UnitStats* kind = stats.get();
  if (!kind) return;
  const glm::vec3 here = transform().position();
  std::vector<EnemyController*> found;
  for (engine::Collider* collider : engine::Physics::OverlapSphere(here, kind->shootRange, targets))
    if (EnemyController* enemy = collider->GetComponent<EnemyController>()) found.push_back(enemy);
  if (found.empty()) return;
  // An enemy with several colliders may be listed more than once, which is harmless as only the
  // nearest entry is used. Equal distances keep the order of the overlap query.
  std::stable_sort(found.begin(), found.end(), [&](EnemyController* a, EnemyController* b) {
    return glm::distance(a->transform().position(), here) < glm::distance(b->transform().position(), here);
  });
  SetCurrentTarget(found.front());
}

void SpyTurretController::CheckSignal() {
  const UnitController* spy = spyController.get();
  // A spy that is gone is as far as it can be.
  const float distance =
      spy ? glm::distance(spy->transform().position(), transform().position()) : destroyRange + 1.0f;
  // With the default ranges of 8 and 14, a spy at 7 leaves the turret scanning, at 10 deactivates
  // it and at 15 removes it.
  if (distance > destroyRange) {
    // Stops the repeating calls first, so no later check can raise the event again; listeners then
    // run while the turret still exists.
    CancelInvoke();
    OnSuitcaseLost.Raise();
    engine::Destroy(&object());
  } else if (distance > deactivationRange) {
    SetCurrentState(State::Deactivated);
  } else {
    SetCurrentState(State::Scanning);
  }
}

}  // namespace game
