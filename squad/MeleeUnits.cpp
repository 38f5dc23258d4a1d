/*
 * These units strike by sending their model out to the target while the unit itself stays with the
 * squad. Shoot starts the Swing routine, which detaches the model, dashes, strikes, chains on to
 * further visible targets and brings the model home. The ninja runs the same routine and replaces
 * the dashes, the strike and the damage. canAttack blocks a new swing until the model is back, and
 * Die has to restore by hand what an interrupted swing leaves open.
 */
#include "squad/MeleeUnits.h"

#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/EnemyController.h"
#include "combat/Hits.h"
#include "combat/MechaController.h"
#include "engine/anim/Animator.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "squad/WeaponSupport.h"

namespace game {

ENGINE_REGISTER(MetalArmsController, UnitController, "MetalArmsController")
ENGINE_REGISTER(NinjaController, MetalArmsController, "NinjaController")

void MetalArmsController::Reflect(engine::FieldsBuilder<MetalArmsController>& b) {
  b.Field("swingRange", &MetalArmsController::swingRange)
      .Field("affectedEntities", &MetalArmsController::affectedEntities)
      .Field("katana", &MetalArmsController::katana)
      .Field("swordSlash", &MetalArmsController::swordSlash)
      .Field("punchSound", &MetalArmsController::punchSound)
      .Field("movementTrail", &MetalArmsController::movementTrail);
}

void NinjaController::Reflect(engine::FieldsBuilder<NinjaController>& b) {
  b.Field("slashSound", &NinjaController::slashSound);
}

namespace {
using effects::Play;
using effects::Stop;

void Show(engine::Object* shown, bool on) {
  if (shown) shown->SetActive(on);
}
}  // namespace

void MetalArmsController::SetTriggers(const char* name) {
  for (engine::Animator* controller : Animators()) controller->SetTrigger(name);
}

// The bullet prefab supplies the figure, so a unit without one strikes for 0.
float MetalArmsController::ShotDamage() {
  BulletController* shape = bulletPrefab.get();
  return shape ? shape->GetBulletDamage() : 0.0f;
}

float NinjaController::ShotDamage() {
  return weapons::CardDamage(*this);
}

void MetalArmsController::Shoot() {
  // Refreshed even while a swing is under way, so the later strikes of a chain use the newest
  // damage.
  damage = ShotDamage();
  if (!canAttack) return;
  // Chained strikes lower the volume to 0.7, so each new swing starts again at full.
  if (engine::AudioSource* voice = audioSource.get()) voice->volume = 1.0f;
  UnitController::Shoot();
  StopRoutine(swing_);
  swing_ = StartRoutine(Swing());
}

void MetalArmsController::FirstDash(engine::Object& body, engine::Object& target) {
  // The body lands one unit in front of the target, face to face. A target at z = 10 that looks
  // along -Z is met at z = 9, with the body looking along +Z.
  body.transform().SetRotation(engine::Quat::LookRotation(-target.transform().forward()));
  currentMove = engine::DOMove(body.transform(), target.transform().position() + target.transform().forward(),
                               kDashSeconds);
}

// Same landing point as the base dash, but the body keeps its rotation.
void NinjaController::FirstDash(engine::Object& body, engine::Object& target) {
  currentMove = engine::DOMove(body.transform(), target.transform().position() + target.transform().forward(),
                               kDashSeconds);
}

void MetalArmsController::ChainDash(engine::Object& body, engine::Object& target) {
  const glm::vec3 to = target.transform().position();
  const glm::vec3 d = engine::Vec::Normalized(to - body.transform().position());
  // Half a unit short of the target along the approach, plus half a unit toward its front. Coming
  // from the origin to a target at (0, 0, 10) that faces +X, the body stops at (0.5, 0, 9.5).
  currentMove =
      engine::DOMove(body.transform(), to - 0.5f * d + 0.5f * target.transform().forward(), kDashSeconds)
          .SetEase(engine::Ease::OutQuad);
  body.transform().LookAt(to);
}

void NinjaController::ChainDash(engine::Object& body, engine::Object& target) {
  const glm::vec3 to = target.transform().position();
  currentMove = engine::DOMove(body.transform(), to + target.transform().forward(), kDashSeconds)
                    .SetEase(engine::Ease::OutQuad);
  // The turn is spread over 0.1 seconds, where the base snaps round at once.
  engine::DOLookAt(body.transform(), to, 0.1f);
}

void MetalArmsController::Strike(engine::Object& target) {
  engine::Object* body = model.get();
  // The strike is centred on the model, because during a swing it is away from the unit.
  const glm::vec3 p = body ? body->transform().position() : transform().position();
  const BulletController* shape = bulletPrefab.get();
  const float strength = shape ? shape->knockBackStrength : 0.0f;
  bool somethingElse = false;
  const std::vector<engine::Collider*> caught = hits::Overlap(p, swingRange, affectedEntities);
  for (engine::Collider* collider : caught) {
    if (EnemyController* enemy = hits::EnemyOf(*collider)) {
      enemy->GetHit(damage);
      enemy->KnockBack(strength, p);
    } else {
      // The boss is looked up from the aimed target, not from this collider, so other objects
      // caught around an ordinary enemy take no damage.
      somethingElse = true;
    }
  }
  // However many of the boss's parts the strike finds, the boss takes one hit.
  if (somethingElse)
    if (MechaController* boss = weapons::BossOf(target)) boss->GetHit(damage);
}

// Hits the aimed target alone, with no area around it; an enemy is also shocked, while a boss only
// takes the damage.
void NinjaController::Strike(engine::Object& target) {
  if (EnemyController* enemy = target.GetComponent<EnemyController>()) {
    enemy->GetHit(damage);
    enemy->Shock(kShock);
  } else if (MechaController* boss = weapons::BossOf(target)) {
    boss->GetHit(damage);
  }
}

engine::Routine MetalArmsController::Swing() {
  canAttack = false;
  Play(movementTrail.get());
  Show(katana.get(), true);
  engine::Object* body = model.get();
  // Detached with its world pose kept, so the unit's own movement does not drag the model along
  // during the dash.
  if (body) body->SetParent(nullptr, true);
  // Held as a handle because the target may be destroyed during the wait; it is checked again
  // before the strike.
  engine::Ref<engine::Object> aimed(GetNearestVisibleTarget(0));
  currentMove.Kill();
  if (body && aimed) FirstDash(*body, *aimed);
  SetTriggers("jump");
  co_await engine::WaitSeconds{kStrikeWait};

  Stop(movementTrail.get());
  Play(swordSlash.get());
  if (engine::AudioSource* voice = audioSource.get()) {
    voice->clip = StrikeClip();
    voice->pitch = engine::Random::Range(0.9f, 1.1f);
    voice->Play();
  }
  if (weapons::StillThere(aimed.get())) {
    Strike(*aimed);
    co_await engine::WaitSeconds{kStrikeWait};
  }

  // The chain goes on for as long as a target is visible, and nothing here rules out the one just
  // struck.
  while (canJumpCloseEnemies) {
    engine::Ref<engine::Object> next(GetNearestVisibleTarget(0));
    if (!next) {
      canJumpCloseEnemies = false;
      break;
    }
    const glm::vec3 toward = engine::Vec::Normalized(next->transform().position() - transform().position());
    for (engine::Animator* controller : Animators()) {
      controller->SetFloat("dirX", toward.x);
      controller->SetFloat("dirZ", toward.z);
    }
    // The previous dash is ended first, so two tweens never pull the model at once.
    currentMove.Kill();
    body = model.get();
    if (body) ChainDash(*body, *next);
    SetTriggers("jump");
    SetTriggers("shoot");
    if (engine::AudioSource* voice = audioSource.get()) {
      voice->volume = 0.7f;
      // Replays the clip and pitch chosen for the first strike.
      voice->Play();
    }
    co_await engine::WaitSeconds{kStrikeWait};
    Stop(movementTrail.get());
    Play(swordSlash.get());
    if (weapons::StillThere(next.get())) {
      Strike(*next);
      co_await engine::WaitSeconds{kStrikeWait};
    }
  }

  ReturnModel();
  // As long as the return tween, so the unit can attack again only once the model is home.
  co_await engine::WaitSeconds{kReturnSeconds};
  Show(katana.get(), false);
  // The chain loop ends by clearing this flag; without the reset the next swing would stop after
  // its first strike.
  canJumpCloseEnemies = true;
  Stop(movementTrail.get());
  canAttack = true;
}

void MetalArmsController::ReturnModel() {
  engine::Object* body = model.get();
  currentMove.Kill();
  if (!body) return;
  // Back under the unit with the world pose kept, then moved to local zero, so the model still
  // arrives if the unit walks on meanwhile. The rotation snaps at once.
  body->SetParent(&object(), true);
  currentMove = engine::DOLocalMove(body->transform(), glm::vec3(0.0f), kReturnSeconds);
  body->transform().SetRotation(transform().rotation());
}

void MetalArmsController::StateChangedCallback(State newState) {
  switch (newState) {
    case State::Resting:
    case State::Aiming:
      for (engine::Animator* controller : Animators()) {
        controller->SetBool("isAiming", newState == State::Aiming);
        // A leftover jump trigger would otherwise set off a leap after the state has changed.
        controller->ResetTrigger("jump");
      }
      break;
    case State::Dead:
      SetTriggers("die");
      Die(false);
      break;
    case State::None:
      break;
  }
}

void MetalArmsController::Die(bool shallSave) {
  // The routine stops before the model returns, so it cannot start another dash. Its closing steps
  // will not run any more, which is why the katana, the trail and both flags are reset below; with
  // canAttack left false, Shoot would never start a swing again.
  StopRoutine(swing_);
  ReturnModel();
  Stop(swordSlash.get());
  for (engine::Animator* controller : Animators()) {
    controller->ResetTrigger("shoot");
    controller->ResetTrigger("jump");
    controller->SetBool("isAiming", false);
    controller->SetTrigger("die");
  }
  Show(katana.get(), false);
  canJumpCloseEnemies = true;
  Stop(movementTrail.get());
  canAttack = true;
  UnitController::Die(shallSave);
}

}  // namespace game
