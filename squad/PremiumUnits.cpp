/*
 * Gives each of three premium units its own attack on top of the scaled fire rate and damage. The
 * Paladin's attack is a cycle spread over several callbacks: Shoot detaches the model and starts
 * the leap, the tween's end runs SmashEffect and Smash, a delayed call sets isComingBack, and
 * OnUpdate brings the model home, after which canAttack opens again. The other two spawn a bomb or
 * a beam per shot and keep handles to them, so that the Dead state can remove those still alive.
 */
#include "squad/PremiumUnits.h"

#include <algorithm>

#include "combat/BeamController.h"
#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/EnemyController.h"
#include "combat/FutureSoliderBulletController.h"
#include "combat/Hits.h"
#include "combat/MechaController.h"
#include "core/VibrationManager.h"
#include "engine/anim/Animator.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "flow/CameraController.h"

namespace game {

ENGINE_REGISTER(PaladinController, PremiumUnitController, "PaladinController")
ENGINE_REGISTER(FutureSoldierController, PremiumUnitController, "FutureSoldierController")
ENGINE_REGISTER(SkyBeamOperatorController, PremiumUnitController, "SkyBeamOperatorController")

namespace {
using effects::Play;
using effects::PlayCopy;
using effects::Stop;

// The clip is set on the voice before playing, so the swing and the smash can share a single audio
// source.
void PlayClip(engine::AudioSource* voice, const engine::AudioClip& clip) {
  if (!voice) return;
  voice->clip = clip;
  voice->Play();
}
}  // namespace

// ---------------------------------------------------------------- Paladin

void PaladinController::Reflect(engine::FieldsBuilder<PaladinController>& b) {
  b.Field("jumpEase", &PaladinController::jumpEase)
      .Field("jumpDuration", &PaladinController::jumpDuration)
      .Field("hammerHead", &PaladinController::hammerHead)
      .Field("hammerPoof", &PaladinController::hammerPoof)
      .Field("landPoof", &PaladinController::landPoof)
      .Field("hitDecal", &PaladinController::hitDecal)
      .Field("smashGoo", &PaladinController::smashGoo)
      .Field("hammerTrail", &PaladinController::hammerTrail)
      .Field("impactRadius", &PaladinController::impactRadius)
      .Field("knockbackRadius", &PaladinController::knockbackRadius)
      .Field("swingClip", &PaladinController::swingClip)
      .Field("smashClip", &PaladinController::smashClip);
}

// Starts one leap and then ignores further calls until canAttack is true again: when the model is
// back, when the unit dies, or at once if there is no model or target.
void PaladinController::Shoot() {
  // Copied ahead of the canAttack check, so a call made during a leap still refreshes the damage
  // that Smash will deal.
  if (BulletController* shape = bulletPrefab.get()) bulletDamage = shape->bulletDamage;
  if (!canAttack) return;
  engine::Animator* body = animator.get();
  if (body) body->ResetTrigger("JUMP");
  canAttack = false;
  PlayClip(audioSource.get(), swingClip);
  UnitController::Shoot();
  if (body) {
    body->SetBool("isJumping", true);
    body->SetTrigger("JUMP");
  }
  engine::Object* hammer = model.get();
  engine::Object* aimed = nearestVisibleTarget.get();
  if (!hammer || !aimed) {
    canAttack = true;
    return;
  }
  // The model leaps without its parent, so that the unit's own movement does not drag it off the
  // path to the landing point.
  hammer->SetParent(nullptr, true);
  if (engine::TrailRenderer* trail = hammerTrail.get()) trail->emitting = true;
  // The landing point lies 2 units ahead of the target, along its facing: a target at (0, 0, 10)
  // facing (0, 0, -1) gives (0, 0, 8). It is fixed here and does not follow the target during the
  // leap.
  const glm::vec3 landing = aimed->transform().position() + 2.0f * aimed->transform().forward();
  // The tween may end after the unit is gone, so the callback holds a handle and checks it instead
  // of using a raw pointer.
  engine::Ref<PaladinController> self(this);
  leap_ = engine::DOJump(hammer->transform(), landing, kJumpHeight, 1, jumpDuration)
              .SetEase(jumpEase)
              .OnComplete([self] {
                if (PaladinController* paladin = self.get()) {
                  paladin->SmashEffect();
                  paladin->Smash();
                }
              });
}

void PaladinController::SmashEffect() {
  if (engine::Animator* body = animator.get()) body->SetBool("isJumping", false);
  Play(landPoof.get());
  engine::Object* head = hammerHead.get();
  const glm::vec3 h = head ? head->transform().position() : transform().position();
  // The effects take x and z from the hammer head but the height from the unit, which keeps them
  // level with its feet: a head at (1, 0.6, 4) over a unit at height 0 gives (1, 0, 4).
  const glm::vec3 q(h.x, transform().position().y, h.z);
  if (engine::TrailRenderer* trail = hammerTrail.get()) trail->emitting = false;
  PlayCopy(hammerPoof.get(), q);
  PlayCopy(hitDecal.get(), q);
  if (CameraController* camera = CameraController::Instance.get()) camera->ShakeCamera(kSmashShake);
  Play(hammerPoof.get());
}

// Strikes in two passes around the hammer head. With the default radii, an enemy caught only by
// the outer 2-unit circle takes half damage and a knock-back, while one caught by the inner 1-unit
// circle takes full damage and no knock-back. Bosses are hit in the inner pass only.
void PaladinController::Smash() {
  PlayClip(audioSource.get(), smashClip);
  if (VibrationManager* haptics = VibrationManager::Instance.get())
    haptics->VibrateSource(hapticSource.get());
  engine::Object* head = hammerHead.get();
  const glm::vec3 h = head ? head->transform().position() : transform().position();
  // The outer circle also covers the enemies of the inner one, so those already struck are
  // remembered here and skipped in the second pass.
  std::vector<EnemyController*> smashed;
  const std::vector<engine::Collider*> inner = hits::Overlap(h, impactRadius, targets);
  for (engine::Collider* collider : inner) {
    if (!collider->CompareTag("Enemy")) continue;
    if (EnemyController* enemy = hits::EnemyOf(*collider)) {
      enemy->GetHit(bulletDamage);
      // Death is checked after the hit, so the goo appears only where an enemy is dead once the
      // blow has landed.
      if (enemy->IsDead()) PlayCopy(smashGoo.get(), enemy->transform().position());
      smashed.push_back(enemy);
    } else if (MechaController* boss = hits::BossOf(*collider)) {
      boss->GetHit(bulletDamage);
    }
  }
  const BulletController* shape = bulletPrefab.get();
  const float strength = shape ? shape->knockBackStrength : 0.0f;
  const std::vector<engine::Collider*> outer = hits::Overlap(h, knockbackRadius, targets);
  for (engine::Collider* collider : outer) {
    if (!collider->CompareTag("Enemy")) continue;
    EnemyController* enemy = hits::EnemyOf(*collider);
    if (!enemy || std::find(smashed.begin(), smashed.end(), enemy) != smashed.end()) continue;
    enemy->KnockBack(strength, h);
    enemy->GetHit(0.5f * bulletDamage);
  }
  engine::Ref<PaladinController> self(this);
  // The name lets Die cancel the pending return.
  Invoke("ComeBack", kComeBackDelay, [self] {
    if (PaladinController* paladin = self.get()) paladin->isComingBack = true;
  });
}

void PaladinController::OnUpdate() {
  PremiumUnitController::OnUpdate();
  engine::Object* hammer = model.get();
  if (!isComingBack || !hammer) return;
  hammer->transform().SetRotation(transform().rotation());
  const glm::vec3 at = hammer->transform().position();
  // The model covers a share of the remaining gap in each frame, so it slows down as it nears:
  // 0.02 s at an initialSpeed of 5 closes a tenth of it. The clamp keeps a long frame from
  // overshooting the unit.
  const float share = engine::Mathf::Clamp(engine::Time::deltaTime() * initialSpeed, 0.0f, 1.0f);
  hammer->transform().SetPosition(at + (transform().position() - at) * share);
  // Closing a share of the gap never quite reaches the unit, so within kHomeDistance the model is
  // reattached and a short tween covers the rest.
  if (glm::distance(hammer->transform().position(), transform().position()) >= kHomeDistance) return;
  isComingBack = false;
  hammer->transform().SetRotation(transform().rotation());
  hammer->SetParent(&object(), true);
  engine::Ref<PaladinController> self(this);
  engine::DOLocalMove(hammer->transform(), glm::vec3(0.0f), kReattachSeconds).OnComplete([self] {
    // Attacking opens only after this last move, so a new leap cannot detach the model while it is
    // still settling.
    if (PaladinController* paladin = self.get()) paladin->canAttack = true;
  });
}

void PaladinController::Die(bool shallSave) {
  // A Paladin that falls mid-leap gets its model back at once, ready for a revive.
  leap_.Kill();
  // Without this, a return already scheduled would set isComingBack after the model has been put
  // back.
  CancelInvoke("ComeBack");
  isComingBack = false;
  // Only a model that is away from the unit is put back; one still attached keeps its local
  // position.
  if (engine::Object* hammer = model.get(); hammer && hammer->parent() != &object()) {
    hammer->SetParent(&object(), true);
    hammer->transform().SetLocalPosition(glm::vec3(0.0f));
    hammer->transform().SetRotation(transform().rotation());
  }
  if (engine::TrailRenderer* trail = hammerTrail.get()) trail->emitting = false;
  canAttack = true;
  PremiumUnitController::Die(shallSave);
}

// ---------------------------------------------------------------- Future soldier

void FutureSoldierController::Reflect(engine::FieldsBuilder<FutureSoldierController>& b) {
  b.Field("futureSoldierBulletPrefab", &FutureSoldierController::futureSoldierBulletPrefab)
      .Field("ps_nova", &FutureSoldierController::ps_nova)
      .Field("ps_propulsors", &FutureSoldierController::ps_propulsors);
}

// The ordinary shot comes first, then a bomb leaves the first canon. Without a bomb template or a
// canon, only the ordinary shot is fired.
void FutureSoldierController::Shoot() {
  UnitController::Shoot();
  FutureSoliderBulletController* shape = futureSoldierBulletPrefab.get();
  engine::Object* canon = weaponCanons.empty() ? nullptr : weaponCanons.front().get();
  if (!shape || !canon) return;
  FutureSoliderBulletController* bomb =
      engine::InstantiateComponent(*shape, canon->transform().position(), canon->transform().rotation());
  // Handles of bombs that are already gone are dropped at each shot, so the list does not grow
  // through a long run.
  std::erase_if(missiles, [](const engine::Ref<FutureSoliderBulletController>& m) { return !m; });
  missiles.emplace_back(bomb);
  if (engine::ParticleSystem* nova = ps_nova.get()) PlayCopy(nova, nova->transform().position());
  bomb->target = GetNearestVisibleTarget(0);
}

// The first propulsor runs while the unit rests and stops while it aims. Death goes straight to
// Die instead of the base callback, then stops every propulsor and destroys the bombs still alive.
void FutureSoldierController::StateChangedCallback(State newState) {
  engine::ParticleSystem* first = ps_propulsors.empty() ? nullptr : ps_propulsors.front().get();
  switch (newState) {
    case State::Aiming:
      Stop(first);
      UnitController::StateChangedCallback(newState);
      break;
    case State::Resting:
      UnitController::StateChangedCallback(newState);
      Play(first);
      break;
    case State::Dead:
      Die(false);
      for (auto& each : ps_propulsors) Stop(each.get());
      for (auto& bomb : missiles)
        if (FutureSoliderBulletController* live = bomb.get()) engine::Destroy(&live->object());
      missiles.clear();
      break;
    case State::None:
      break;
  }
}

// ---------------------------------------------------------------- Sky beam operator

void SkyBeamOperatorController::Reflect(engine::FieldsBuilder<SkyBeamOperatorController>& b) {
  b.Field("beam", &SkyBeamOperatorController::beam)
      .Field("ps_charge", &SkyBeamOperatorController::ps_charge)
      .Field("chargeTime", &SkyBeamOperatorController::chargeTime);
}

void SkyBeamOperatorController::Shoot() {
  UnitController::Shoot();
  engine::Object* aimed = nearestVisibleTarget.get();
  if (!aimed) return;
  // The spot is worked out now, one unit ahead of the target, so the beam falls there even if the
  // target moves during the charge.
  StartRoutine(CallBeam(aimed->transform().position() + aimed->transform().forward()));
}

// Runs as a coroutine across the charge time. The spot is taken by value because the caller's
// temporary is gone by the time the wait ends.
engine::Routine SkyBeamOperatorController::CallBeam(glm::vec3 spot) {
  if (engine::ParticleSystem* charge = ps_charge.get()) {
    // The charge effect starts at zero size and grows to 0.3 over exactly the time waited below,
    // so it is full when the beam comes.
    charge->transform().SetLocalScale(glm::vec3(0.0f));
    charge->Play();
    engine::DOScale(charge->transform(), 0.3f, chargeTime);
  }
  co_await engine::WaitSeconds{chargeTime};
  BeamController* shape = beam.get();
  if (!shape) co_return;
  BeamController* called = engine::InstantiateComponent(*shape, spot, shape->transform().rotation());
  std::erase_if(beams, [](const engine::Ref<BeamController>& b) { return !b; });
  // The beam is recorded before it is activated, so the Dead state can find and destroy it.
  beams.emplace_back(called);
  Stop(ps_charge.get());
  called->Activate();
}

void SkyBeamOperatorController::StateChangedCallback(State newState) {
  if (newState != State::Dead) {
    UnitController::StateChangedCallback(newState);
    return;
  }
  Die(false);
  for (auto& each : beams)
    if (BeamController* live = each.get()) engine::Destroy(&live->object());
  beams.clear();
}

}  // namespace game
