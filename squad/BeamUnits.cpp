/*
 * Runs four weapons that stay on over several frames. In each kind Shoot starts a coroutine, and
 * for the vacuum, the telepath and the cyclop a flag (canAttack or canShoot) tells its loop
 * whether to go on. Those three also watch state changes: a new state other than None silences the
 * sound and, depending on the kind, shuts the weapon down, while death goes through Die(false)
 * instead of the base handler. The railgun has no such loop and plays out a timed sequence.
 */
#include "squad/BeamUnits.h"

#include "combat/Effects.h"
#include "combat/Hits.h"
#include "combat/LaserController.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/TransformTweens.h"
#include "squad/UnitsManager.h"
#include "squad/WeaponSupport.h"

namespace game {

ENGINE_REGISTER(LifeVacuumController, UnitController, "LifeVacuumController")
ENGINE_REGISTER(TelepathController, UnitController, "TelepathController")
ENGINE_REGISTER(CyclopController, UnitController, "CyclopController")
ENGINE_REGISTER(RailgunController, UnitController, "RailgunController")

namespace {
constexpr float kPuffSeconds = 2.0f;

using effects::Stop;

void StopSound(engine::AudioSource* voice) {
  if (voice) voice->Stop();
}
// Sets the shot sound and plays it unless it is already playing.
void KeepSounding(engine::AudioSource* voice, const engine::AudioClip& clip) {
  if (!voice) return;
  voice->clip = clip;
  if (!voice->isPlaying()) voice->Play();
}
// A null laser is accepted, so callers can pass an unset reference straight through.
void ShowLaser(LaserController* laser, bool on) {
  if (!laser) return;
  if (on)
    laser->Show();
  else
    laser->Hide();
}
}  // namespace

// ---------------------------------------------------------------- life vacuum

void LifeVacuumController::Reflect(engine::FieldsBuilder<LifeVacuumController>& b) {
  b.Field("attackRadius", &LifeVacuumController::attackRadius)
      .Field("attackSphereOffset", &LifeVacuumController::attackSphereOffset)
      .Field("lifeNeeded", &LifeVacuumController::lifeNeeded)
      .Field("ps_vacuum", &LifeVacuumController::ps_vacuum);
}

void LifeVacuumController::Shoot() {
  damage = weapons::CardDamage(*this);
  for (engine::Animator* controller : Animators()) controller->SetTrigger("shoot");
  if (engine::ParticleSystem* flash = shootEffect.get())
    for (auto& canonRef : weaponCanons)
      if (engine::Object* canon = canonRef.get())
        // Each shot leaves its own puff; it clears itself away.
        engine::Destroy(engine::Instantiate(flash->object(), canon->transform().position(),
                                            flash->transform().rotation()),
                        kPuffSeconds);
  KeepSounding(audioSource.get(), shootSound);
  if (engine::ParticleSystem* cloud = ps_vacuum.get()) cloud->Play();
  canAttack = true;
  // canAttack must be true before the routine starts, or its loop would end at once; stopping the
  // old routine keeps two drains from hitting the same targets.
  StopRoutine(drain_);
  drain_ = StartRoutine(Drain());
}

engine::Routine LifeVacuumController::Drain() {
  while (canAttack) {
    DrainOnce();
    co_await engine::NextFrame{};
  }
}

void LifeVacuumController::DrainOnce() {
  engine::Object* canon = weaponCanons.empty() ? nullptr : weaponCanons.front().get();
  if (!canon) return;
  // The sphere sits ahead of the first canon: with the default offset of 1 and radius of 1.5 it
  // reaches from 0.5 behind the canon's position to 2.5 in front.
  const glm::vec3 centre = canon->transform().position() + attackSphereOffset * canon->transform().forward();
  // Every collider that HitEnemyOrBoss accepts adds the damage once, so a frame with 3 hits at 4
  // raises lifeCaught by 12. From 95 that makes 107, which heals 1 and restarts the count from 0.
  for (engine::Collider* caught : hits::Overlap(centre, attackRadius, engine::Physics::AllLayers))
    if (hits::HitEnemyOrBoss(*caught, damage)) lifeCaught += damage;
  if (lifeCaught < lifeNeeded) return;
  // The excess over the threshold is dropped.
  lifeCaught = 0.0f;
  if (UnitsManager* squad = UnitsManager::Instance.get())
    squad->SetHealthPoints(squad->HealthPoints() + 1.0f);
}

void LifeVacuumController::StopDrain() {
  Stop(ps_vacuum.get());
  canAttack = false;
  StopSound(audioSource.get());
  StopRoutine(drain_);
}

void LifeVacuumController::StateChangedCallback(State newState) {
  if (newState == State::Dead) {
    Die(false);
    StopDrain();
    return;
  }
  UnitController::StateChangedCallback(newState);
  if (newState != State::None) StopDrain();
}

// ---------------------------------------------------------------- telepath

void TelepathController::Reflect(engine::FieldsBuilder<TelepathController>& b) {
  b.Field("laserRight", &TelepathController::laserRight).Field("laserLeft", &TelepathController::laserLeft);
}

void TelepathController::OnStart() {
  UnitController::OnStart();
  if (UnitsManager* squad = UnitsManager::Instance.get()) squad->UseTelepathShield();
}

void TelepathController::Shoot() {
  // A call during a burst only renews canShoot and the sound. During the short pause isShooting is
  // already false, so a call then drops the waiting routine and starts a new burst.
  canShoot = true;
  if (!isShooting) {
    UnitController::Shoot();
    StopRoutine(burst_);
    burst_ = StartRoutine(Burst());
  }
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->pitch = 1.0f;
    KeepSounding(voice, shootSound);
  }
}

engine::Routine TelepathController::Burst() {
  const float d = weapons::CardDamage(*this);
  const float t0 = engine::Time::time();
  while (canShoot) {
    isShooting = true;
    for (LaserController* each : {laserRight.get(), laserLeft.get()})
      if (each) each->damage = d;
    engine::Object* first = GetNearestVisibleTarget(0);
    engine::Object* second = secondNearestVisibleTarget.get();
    // With a single target both lasers converge on it; with neither target set, both are hidden.
    if (!second) second = first;
    const struct {
      LaserController* laser;
      engine::Object* aim;
    } pairs[] = {{laserRight.get(), first}, {laserLeft.get(), second}};
    for (const auto& pair : pairs) {
      if (!pair.laser) continue;
      if (!pair.aim) {
        pair.laser->Hide();
        continue;
      }
      // The turn is asked for again each frame, so the 0.3 s swing keeps following a moving
      // target.
      engine::DOLookAt(pair.laser->transform(), pair.aim->transform().position() + glm::vec3(0, 0.5f, 0),
                       0.3f);
      pair.laser->Show();
    }
    // Clearing the flag does not leave the loop here; it takes effect at the loop's next test, a
    // frame later.
    if (engine::Time::time() - t0 > kBurstSeconds || !first) canShoot = false;
    co_await engine::NextFrame{};
  }
  isShooting = false;
  HideLasers();
  co_await engine::WaitSeconds{kPauseSeconds};
  canShoot = true;
}

void TelepathController::HideLasers() {
  ShowLaser(laserRight.get(), false);
  ShowLaser(laserLeft.get(), false);
}

void TelepathController::StateChangedCallback(State newState) {
  switch (newState) {
    case State::Aiming:
      UnitController::StateChangedCallback(newState);
      StopSound(audioSource.get());
      break;
    case State::Resting:
      HideLasers();
      UnitController::StateChangedCallback(newState);
      StopSound(audioSource.get());
      break;
    case State::Dead:
      Die(false);
      StopSound(audioSource.get());
      HideLasers();
      StopRoutine(burst_);
      // Stopping the routine skips the lines after its loop, so both flags are put back here; with
      // isShooting left true, Shoot would never start another burst.
      isShooting = false;
      canShoot = true;
      break;
    case State::None:
      break;
  }
}

// ---------------------------------------------------------------- cyclop

void CyclopController::Reflect(engine::FieldsBuilder<CyclopController>& b) {
  b.Field("laser", &CyclopController::laser);
}

void CyclopController::Shoot() {
  UnitController::Shoot();
  KeepSounding(audioSource.get(), shootSound);
  canAttack = true;
  if (LaserController* beam = laser.get()) beam->damage = weapons::CardDamage(*this);
  StopRoutine(track_);
  track_ = StartRoutine(Track());
}

engine::Routine CyclopController::Track() {
  ShowLaser(laser.get(), true);
  while (true) {
    // The reference is read again on each pass because the laser may be gone after a frame's wait.
    LaserController* beam = laser.get();
    if (!canAttack) {
      ShowLaser(beam, false);
      co_return;
    }
    engine::Object* first = nearestVisibleTarget.get();
    if (beam && first) beam->transform().LookAt(first->transform().position() + glm::vec3(0, 0.7f, 0));
    // Losing the target ends the track on the next pass, where the laser is hidden and the routine
    // returns.
    if (!first) canAttack = false;
    co_await engine::NextFrame{};
  }
}

void CyclopController::StopBeam() {
  canAttack = false;
  StopSound(audioSource.get());
  // The laser is hidden here because a stopped routine does not get to its own hiding branch.
  ShowLaser(laser.get(), false);
  StopRoutine(track_);
}

void CyclopController::StateChangedCallback(State newState) {
  if (newState == State::Dead)
    Die(false);
  else
    UnitController::StateChangedCallback(newState);
  if (newState != State::None) StopBeam();
}

// ---------------------------------------------------------------- railgun

void RailgunController::Reflect(engine::FieldsBuilder<RailgunController>& b) {
  b.Field("ps_charge", &RailgunController::ps_charge).Field("laser", &RailgunController::laser);
}

void RailgunController::Shoot() {
  UnitController::Shoot();
  StartRoutine(Fire());
}

engine::Routine RailgunController::Fire() {
  if (engine::ParticleSystem* charge = ps_charge.get()) charge->Play();
  // The aim is taken once, before the charge, so this routine does not follow a target that moves
  // meanwhile. Counted from the shot, the charge runs to 2.0 s and the laser is on from 2.0 to 2.5
  // s.
  if (LaserController* beam = laser.get())
    if (engine::Object* first = nearestVisibleTarget.get())
      beam->transform().LookAt(first->transform().position());
  co_await engine::WaitSeconds{kChargeSeconds};
  Stop(ps_charge.get());
  ShowLaser(laser.get(), true);
  co_await engine::WaitSeconds{kFireSeconds};
  ShowLaser(laser.get(), false);
}

}  // namespace game
