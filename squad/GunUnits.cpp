/*
 * Builds several weapons on top of the common unit's shot, which their Shoot overrides call before
 * or after their own work. Shock and homing units spread that work over time in routines, so they
 * look up targets and distances again, or hold handles, after a pause. The minigun instead changes
 * initialShootRate, which it shares with the base class. The scientist and boomerang units create
 * one extra projectile from a template and fill in its values in the same call.
 */
#include "squad/GunUnits.h"

#include <algorithm>
#include <cmath>

#include "combat/BoomerangController.h"
#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/HomingMissile.h"
#include "combat/VialBulletController.h"
#include "core/VibrationManager.h"
#include "engine/kernel/World.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/tween/TransformTweens.h"
#include "flow/CameraController.h"

namespace game {

ENGINE_REGISTER(ShockController, UnitController, "ShockController")
ENGINE_REGISTER(IcethrowerController, UnitController, "IcethrowerController")
ENGINE_REGISTER(HomingMissileController, UnitController, "HomingMissileController")
ENGINE_REGISTER(MinigunController, UnitController, "MinigunController")
ENGINE_REGISTER(ScientistController, UnitController, "ScientistController")
ENGINE_REGISTER(BoomerangUnitController, UnitController, "BoomerangUnitController")
ENGINE_REGISTER(MolotovController, UnitController, "MolotovController")

namespace {
using effects::Play;

void VibrateMedium() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
}
// Gives null both for an empty list and for a first canon that no longer exists; callers must
// check.
engine::Object* FirstCanon(const std::vector<engine::Ref<engine::Object>>& canons) {
  return canons.empty() ? nullptr : canons.front().get();
}
}  // namespace

// ---------------------------------------------------------------- shock

void ShockController::Reflect(engine::FieldsBuilder<ShockController>& b) {
  b.Field("ps_anticipation", &ShockController::ps_anticipation)
      .Field("ps_impact", &ShockController::ps_impact)
      .Field("ps_lightning", &ShockController::ps_lightning)
      .Field("ps_lightning_ready", &ShockController::ps_lightning_ready);
}

void ShockController::OnUpdate() {
  UnitController::OnUpdate();
  const float t = timeSinceLastShoot;
  if (engine::ParticleSystem* ready = ps_lightning_ready.get(); ready && t > 0.0f && t <= kReadyAt) {
    // The rate climbs in whole steps with the clock: 0.1 s gives floor(0.5) = 0, 0.5 s gives
    // floor(2.5) = 2.
    ready->emission.rateOverTime = std::floor(t * 10.0f * 0.5f);
    if (!ready->isPlaying()) ready->Play();
  }
  // The flag lets the impact cue play once per charge; without it the cue would restart on every
  // frame past 0.8 s.
  if (t >= kReadyAt && !shownImpact) {
    shownImpact = true;
    Play(ps_impact.get());
  }
  // The clock falling back below the mark arms the cue for the next charge.
  if (t < kReadyAt) shownImpact = false;
}

void ShockController::Shoot() {
  UnitController::Shoot();
  Play(ps_anticipation.get());
  // The base shot has already gone; the routine adds the delayed volley to it.
  StartRoutine(ShotSequence());
}

engine::Routine ShockController::ShotSequence() {
  Play(ps_lightning.get());
  co_await engine::WaitSeconds{kVolleyDelay};
  Volley();
  Play(ps_anticipation.get());
}

void ShockController::Volley() {
  if (CameraController* camera = CameraController::Instance.get()) camera->ShakeCamera(kVolleyShake);
  // With the target gone meanwhile the volley flies the kind's full range.
  const float distance = TargetDistance();
  // Canons that are gone are skipped. Facing is read here and not when the shot began, so the
  // volley follows a turn made during the delay.
  for (auto& each : weaponCanons)
    if (engine::Object* canon = each.get()) {
      NewBullet(*canon, Facing(), distance);
      VibrateMedium();
    }
}

// ---------------------------------------------------------------- icethrower

void IcethrowerController::Reflect(engine::FieldsBuilder<IcethrowerController>& b) {
  b.Field("ps_icethrower", &IcethrowerController::ps_icethrower);
}

void IcethrowerController::Shoot() {
  UnitController::Shoot();
  engine::Object* canon = FirstCanon(weaponCanons);
  // The base shot has been fired by now; without a first canon only the cone, the flame and the
  // vibration are left out.
  if (!canon) return;
  SpinFlame(ps_icethrower.get());
  // The cone is given the unit's full range, not the distance to the target.
  FireFan(*canon, false, shootRange);
  VibrateMedium();
}

void IcethrowerController::StateChangedCallback(State newState) {
  UnitController::StateChangedCallback(newState);
  // Sound and ice may outlast a single shot, so they are cut when the unit rests or falls; other
  // states let them run.
  if (newState == State::Resting || newState == State::Dead) {
    if (engine::AudioSource* voice = audioSource.get()) voice->Stop();
    if (engine::ParticleSystem* ice = ps_icethrower.get()) ice->Stop();
  }
}

// ---------------------------------------------------------------- homing missiles

void HomingMissileController::Reflect(engine::FieldsBuilder<HomingMissileController>& b) {
  b.Field("launchers", &HomingMissileController::launchers)
      .Field("pauseBetweenLaunches", &HomingMissileController::pauseBetweenLaunches)
      .Field("homingMisilePrefab", &HomingMissileController::homingMisilePrefab);
}

void HomingMissileController::Shoot() {
  UnitController::Shoot();
  StartRoutine(Launch());
}

engine::Routine HomingMissileController::Launch() {
  // The targets are kept as handles because the routine pauses between launches and any of them
  // may be destroyed meanwhile.
  std::vector<engine::Ref<engine::Object>> chosen;
  for (engine::Object* each : GetNearestVisibleTargets()) chosen.emplace_back(each);
  if (chosen.empty()) co_return;
  for (size_t i = 0; i < launchers.size(); ++i) {
    engine::Object* launcher = launchers[i].get();
    HomingMissile* shape = homingMisilePrefab.get();
    // Targets destroyed since the list was taken are passed over.
    std::erase_if(chosen, [](const engine::Ref<engine::Object>& t) { return !t; });
    // Ends the salvo early, which also keeps the random pick below from running on an empty list.
    if (chosen.empty()) co_return;
    if (launcher && shape) {
      if (engine::AudioSource* voice = audioSource.get()) {
        voice->clip = shootSound;
        voice->pitch = engine::Random::Range(0.9f, 1.1f);
        voice->Play();
      }
      const BulletController* bullets = bulletPrefab.get();
      HomingMissile* missile = engine::InstantiateComponent(
          *shape, launcher->transform().position(),
          bullets ? bullets->transform().rotation() : launcher->transform().rotation());
      // Relies on Range leaving out its upper bound: with three targets the index must be 0, 1 or
      // 2. The draw is made anew per launcher, so several missiles may share a target.
      missile->Shoot(*chosen[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(chosen.size())))]);
    }
    // The pause also follows a missing launcher, which keeps the rhythm. With four launchers at
    // 0.05 s the last fires about 0.15 s after the first.
    co_await engine::WaitSeconds{pauseBetweenLaunches};
  }
}

// ---------------------------------------------------------------- minigun

void MinigunController::Reflect(engine::FieldsBuilder<MinigunController>& b) {
  b.Field("minigunTurret", &MinigunController::minigunTurret).Field("ramp", &MinigunController::ramp);
}

void MinigunController::OnStart() {
  UnitController::OnStart();
  // The wind-up overwrites initialShootRate, so this copy holds the full rate that serves as both
  // cap and base.
  originalShootRate = initialShootRate;
}

void MinigunController::StateChangedCallback(State newState) {
  UnitController::StateChangedCallback(newState);
  // With a ramp of 0.2 and a full rate of 1, a new aim starts again at 0.2.
  if (newState == State::Aiming) initialShootRate = ramp * originalShootRate;
}

void MinigunController::Shoot() {
  // Raised before the base shot, so that shot already sees the new rate. From 0.2 it goes 0.24,
  // 0.288 and so on, and the cap of 1 is reached on the ninth shot.
  initialShootRate = std::min(initialShootRate * (1.0f + ramp), originalShootRate);
  // The step is added to the barrel's present angle; at 30 degrees, twelve shots make a full turn.
  if (engine::Object* barrel = minigunTurret.get())
    engine::DOLocalRotate(barrel->transform(), glm::vec3(0, 0, kBarrelStep), 0.1f,
                          engine::RotateMode::LocalAxisAdd);
  UnitController::Shoot();
}

// ---------------------------------------------------------------- scientist

void ScientistController::Reflect(engine::FieldsBuilder<ScientistController>& b) {
  b.Field("vialBulletController", &ScientistController::vialBulletController);
}

void ScientistController::Shoot() {
  UnitController::Shoot();
  VialBulletController* shape = vialBulletController.get();
  engine::Object* canon = FirstCanon(weaponCanons);
  // The base shot does not depend on these; only the vial needs both a template and a first canon.
  if (!shape || !canon) return;
  VialBulletController* vial =
      engine::InstantiateComponent(*shape, canon->transform().position(), shape->transform().rotation());
  vial->SetVialType(VialBulletController::VialType::Poison);
  // The vial is created with the template's rotation and then turned to the unit's facing; its
  // travel is set to the target's distance at this moment.
  vial->transform().SetRotation(Facing());
  vial->distanceToTravel = TargetDistance();
  VibrateMedium();
}

// ---------------------------------------------------------------- boomerang

void BoomerangUnitController::Reflect(engine::FieldsBuilder<BoomerangUnitController>& b) {
  b.Field("boomerang", &BoomerangUnitController::boomerang);
}

void BoomerangUnitController::Shoot() {
  UnitController::Shoot();
  BoomerangController* shape = boomerang.get();
  if (!shape) return;
  // Starts 0.9 above the unit's position, so from the ground it leaves at height 0.9.
  BoomerangController* thrown = engine::InstantiateComponent(
      *shape, transform().position() + glm::vec3(0, kThrowHeight, 0), transform().rotation());
  thrown->unit = this;
  // Without a bullet template the boomerang keeps the damage of its own template.
  if (BulletController* bullets = bulletPrefab.get()) thrown->damage = bullets->GetBulletDamage();
}

}  // namespace game
