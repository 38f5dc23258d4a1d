/*
 * Takes a bomb through chase, stick, countdown and blast. OnUpdate finds a target and steers at it
 * while a tween from OnStart raises the speed; Stick then moves the bomb above the target,
 * StartCountdown launches the Countdown routine, and that ends in Blast. The flags isStuck,
 * countingDown_ and exploded_ record the phase, and OnUpdate returns early on them so that
 * steering stops once a later phase owns the movement. The target can vanish at any point, so it
 * is looked up again through its Ref at each step.
 */
#include "combat/FutureSoliderBulletController.h"

#include "combat/BulletController.h"
#include "combat/Effects.h"
#include "combat/EnemyController.h"
#include "combat/Hits.h"
#include "core/VibrationManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/math/Mathf.h"
#include "engine/math/Random.h"
#include "engine/media/AudioSource.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "flow/CameraController.h"

namespace game {

ENGINE_REGISTER(FutureSoliderBulletController, engine::Component, "FutureSoliderBulletController")

void FutureSoliderBulletController::Reflect(engine::FieldsBuilder<FutureSoliderBulletController>& b) {
  b.Field("bulletController", &FutureSoliderBulletController::bulletController)
      .Field("maxSpeed", &FutureSoliderBulletController::maxSpeed)
      .Field("speedEase", &FutureSoliderBulletController::speedEase)
      .Field("speedEaseDuration", &FutureSoliderBulletController::speedEaseDuration)
      .Field("damage", &FutureSoliderBulletController::damage)
      .Field("affectedEntities", &FutureSoliderBulletController::affectedEntities)
      .Field("detectionRadius", &FutureSoliderBulletController::detectionRadius)
      .Field("explosionDelay", &FutureSoliderBulletController::explosionDelay)
      .Field("model", &FutureSoliderBulletController::model)
      .Field("ps_flare", &FutureSoliderBulletController::ps_flare)
      .Field("ps_sphere", &FutureSoliderBulletController::ps_sphere)
      .Field("ps_bip", &FutureSoliderBulletController::ps_bip)
      .Field("ps_impact", &FutureSoliderBulletController::ps_impact)
      .Field("ps_explosion", &FutureSoliderBulletController::ps_explosion)
      .Field("ps_flames", &FutureSoliderBulletController::ps_flames)
      .Field("novaSound", &FutureSoliderBulletController::novaSound)
      .Field("explosionSound", &FutureSoliderBulletController::explosionSound)
      .Field("hapticSource", &FutureSoliderBulletController::hapticSource);
}

void FutureSoliderBulletController::OnStart() {
  // A linked bullet's damage replaces the value set in the field; without a link the field's value
  // stands.
  if (BulletController* linked = bulletController.get()) damage = linked->bulletDamage;
  // The bomb starts at a tenth of full speed and the tween does the rest: with the defaults it
  // goes from 1 to 10 over 2 seconds, and InQuad keeps the gain small at first, about 3.25 after
  // one second.
  speed = maxSpeed / 10.0f;
  engine::Ref<FutureSoliderBulletController> self(this);
  engine::Tweens::ToFloat([self] { return self ? self->speed : 0.0f; },
                          [self](float v) {
                            if (FutureSoliderBulletController* bomb = self.get()) bomb->speed = v;
                          },
                          maxSpeed, speedEaseDuration)
      .SetEase(speedEase)
      .SetTarget(&object());
}

void FutureSoliderBulletController::Play(const engine::AudioClip& clip) {
  // Both sounds go through the one AudioSource on this object, so starting a clip replaces the one
  // set before it.
  if (engine::AudioSource* voice = GetComponent<engine::AudioSource>()) {
    voice->clip = clip;
    voice->Play();
  }
}

void FutureSoliderBulletController::PointDown() {
  // Looking straight down runs parallel to the usual up axis, which would leave the roll
  // undefined, so world z is given as the up direction.
  transform().SetRotation(engine::Quat::LookRotation(glm::vec3(0, -1, 0), glm::vec3(0, 0, 1)));
}

void FutureSoliderBulletController::OnUpdate() {
  if (exploded_) return;
  if (isStuck) {
    // Once parented, the bomb turns along with its target, so the downward pose is set again every
    // frame.
    if (target) PointDown();
    return;
  }
  // Covers the bomb that found nobody: it is not stuck, yet it must not start searching again
  // while its countdown runs.
  if (countingDown_) return;
  if (engine::Object* prey = target.get()) {
    const glm::vec3 above = prey->transform().position() + glm::vec3(0, 1, 0);
    const glm::vec3 toward = above - transform().position();
    // When the bomb sits exactly on the aim point there is no direction to face, so the old
    // rotation is kept.
    if (glm::length(toward) > 0.0f) transform().SetRotation(engine::Quat::LookRotation(toward));
    transform().SetPosition(transform().position() +
                            transform().forward() * speed * engine::Time::deltaTime());
    const glm::vec3 here = transform().position();
    // The target's x and z are paired with the bomb's own height, so only horizontal distance
    // counts: a bomb 1 unit above its target still sticks.
    const glm::vec3 flat(prey->transform().position().x, here.y, prey->transform().position().z);
    if (glm::distance(flat, here) < kStickDistance) Stick();
    return;
  }
  const std::vector<engine::Collider*>& near =
      hits::Overlap(transform().position(), detectionRadius, affectedEntities);
  if (!near.empty()) {
    // The choice among the colliders in range is random, not the nearest. The chase itself begins
    // on the next frame.
    target = &near[static_cast<size_t>(engine::Random::Range(0, static_cast<int>(near.size())))]->object();
    return;
  }
  StartCountdown();
}

void FutureSoliderBulletController::Stick() {
  // Set before the move starts, so OnUpdate stops steering and does not fight the tween over the
  // position.
  isStuck = true;
  if (engine::Object* shell = model.get()) shell->SetActive(false);
  engine::Object* prey = target.get();
  if (!prey) {
    StartCountdown();
    return;
  }
  engine::Ref<FutureSoliderBulletController> self(this);
  // The end point is fixed when the tween starts. Parenting waits for its completion, and from
  // then on the bomb is carried along by the target.
  engine::DOMove(transform(), prey->transform().position() + glm::vec3(0, 1, 0), kStickSeconds)
      .SetEase(engine::Ease::OutBack)
      .OnComplete([self] {
        FutureSoliderBulletController* bomb = self.get();
        if (!bomb) return;
        if (engine::Object* on = bomb->target.get()) bomb->object().SetParent(on, true);
        bomb->StartCountdown();
      });
}

void FutureSoliderBulletController::StartCountdown() {
  // Keeps a second call from starting another routine, which would run the effects and the blast
  // timing twice.
  if (countingDown_) return;
  countingDown_ = true;
  StartRoutine(Countdown());
}

engine::Routine FutureSoliderBulletController::Countdown() {
  effects::Play(ps_bip.get());
  effects::Play(ps_flare.get());
  effects::Play(ps_sphere.get());
  Play(novaSound);
  PointDown();
  if (engine::Object* prey = target.get(); prey && object().parent() != prey) object().SetParent(prey, true);
  // Chosen once, before the loop: 2 seconds by default with a target, 0.1 without. A target that
  // disappears later does not change it.
  const float growth = target ? explosionDelay : kNoTargetDelay;
  float grown = 0.0f;
  while (grown < growth) {
    // The sphere's size shows the progress: 0.5 seconds into a 2 second countdown it is at a
    // quarter of full scale.
    if (engine::ParticleSystem* ball = ps_sphere.get())
      ball->transform().SetLocalScale(glm::vec3(growth > 0.0f ? grown / growth : 1.0f));
    // A target that falls meanwhile cuts the countdown short; the bomb lets go of the body.
    if (engine::Object* prey = target.get())
      if (EnemyController* enemy = prey->GetComponent<EnemyController>(); enemy && enemy->IsDead()) {
        object().SetParent(nullptr, true);
        break;
      }
    co_await engine::NextFrame{};
    grown += engine::Time::deltaTime();
  }
  // A countdown cut short leaves the sphere partly grown, so it is put at full size before the
  // shrink begins.
  if (engine::ParticleSystem* ball = ps_sphere.get()) ball->transform().SetLocalScale(glm::vec3(1.0f));
  // The spot for the explosion effects is taken before the shrink, at the target's x and z if it
  // still exists, else at the bomb's, with the height set to 0.15.
  glm::vec3 at = transform().position();
  if (engine::Object* prey = target.get()) at = prey->transform().position();
  at.y = 0.15f;
  if (engine::ParticleSystem* ball = ps_sphere.get())
    engine::DOScale(ball->transform(), 0.0f, kShrinkSeconds).SetEase(engine::Ease::InBack);
  // Waits as long as the shrink tween runs, so the blast comes when the sphere has closed.
  co_await engine::WaitSeconds{kShrinkSeconds};
  Blast(at);
}

void FutureSoliderBulletController::Blast(const glm::vec3& at) {
  if (exploded_) return;
  exploded_ = true;
  effects::Play(ps_flames.get());
  if (VibrationManager* haptics = VibrationManager::Instance.get())
    haptics->VibrateSource(hapticSource.get());
  if (CameraController* camera = CameraController::Instance.get()) camera->ShakeCamera(kBlastShake);
  effects::PlayCopy(ps_explosion.get(), at, engine::Quat::Identity());
  Play(explosionSound);
  effects::PlayCopy(ps_impact.get(), at, engine::Quat::AngleAxis(90.0f, glm::vec3(1, 0, 0)));
  // The same radius and layers that found the target now decide who is hurt, at full damage
  // whatever the distance. The list is copied because the hits may lead to another Overlap call.
  const std::vector<engine::Collider*> caught =
      hits::Overlap(transform().position(), detectionRadius, affectedEntities);
  for (engine::Collider* collider : caught) hits::HitEnemyOrBoss(*collider, damage);
  engine::Destroy(&object());
}

}  // namespace game
