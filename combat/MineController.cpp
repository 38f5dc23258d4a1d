/*
 * Turns an enemy's touch into one delayed blast: OnContactEnter starts Countdown, which waits and
 * then calls Explode. Explode can also be called directly, and exploded_ keeps the blast to a
 * single one.
 */
#include "combat/MineController.h"

#include "combat/Effects.h"
#include "combat/Hits.h"
#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"
#include "flow/CameraController.h"

namespace game {

ENGINE_REGISTER(MineController, engine::Component, "MineController")

void MineController::Reflect(engine::FieldsBuilder<MineController>& b) {
  b.Field("explosionRadius", &MineController::explosionRadius)
      .Field("damage", &MineController::damage)
      .Field("damageFalloffFactor", &MineController::damageFalloffFactor)
      .Field("countdown", &MineController::countdown)
      .Field("affectedEntities", &MineController::affectedEntities)
      .Field("ps_explosion", &MineController::ps_explosion)
      .Field("ps_poof", &MineController::ps_poof);
}

void MineController::OnContactEnter(const engine::Contact& contact) {
  // Each enemy touch starts its own countdown, so a second touch neither restarts nor lengthens
  // the first wait; the earliest to end sets off the mine.
  if (contact.collider && contact.collider->CompareTag("Enemy")) StartRoutine(Countdown());
}

engine::Routine MineController::Countdown() {
  co_await engine::WaitSeconds{countdown};
  Explode();
}

void MineController::Poof() {
  effects::Play(ps_poof.get());
}

void MineController::Explode() {
  // A second countdown ending in the same frame finds the mine already spent.
  if (exploded_) return;
  exploded_ = true;
  const glm::vec3 at = transform().position();
  effects::PlayCopy(ps_explosion.get(), at);
  const std::vector<engine::Collider*> caught = hits::Overlap(at, explosionRadius, affectedEntities);
  CameraController* camera = CameraController::Instance.get();
  for (engine::Collider* collider : caught) {
    const glm::vec3 d = collider->transform().position() - at;
    // The falloff takes the squared distance, which spares a square root: a collider offset by (1,
    // 0, 2) passes 5, not 2.24.
    hits::HitEnemyOrBoss(*collider, hits::SquaredFalloffDamage(damage, damageFalloffFactor, glm::dot(d, d)));
    if (camera) camera->ShakeCamera(kShakePerCollider);
  }
  engine::Destroy(&object());
}

}  // namespace game
