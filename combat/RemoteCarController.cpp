/*
 * Runs a car that chases the nearest target and blows up once. Attack starts a routine that keeps
 * steering the agent while active holds; a touch or an empty search leads to Explode, which
 * damages what hits::Overlap finds. Clearing active ends the routine and makes touches harmless,
 * and exploded_ guards against a second blast.
 */
#include "combat/RemoteCarController.h"

#include <algorithm>

#include "combat/Effects.h"
#include "combat/Hits.h"
#include "core/VibrationManager.h"
#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/nav/NavMeshAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Contact.h"

namespace game {

ENGINE_REGISTER(RemoteCarController, engine::Component, "RemoteCarController")

void RemoteCarController::Reflect(engine::FieldsBuilder<RemoteCarController>& b) {
  b.Field("agent", &RemoteCarController::agent)
      .Field("range", &RemoteCarController::range)
      .Field("explosionRange", &RemoteCarController::explosionRange)
      .Field("explosionDamage", &RemoteCarController::explosionDamage)
      .Field("explosionDamageFalloff", &RemoteCarController::explosionDamageFalloff)
      .Field("targets", &RemoteCarController::targets)
      .Field("active", &RemoteCarController::active)
      .Field("ps_explosion", &RemoteCarController::ps_explosion);
}

void RemoteCarController::OnStart() {
  collider_ = GetComponent<engine::Collider>();
}

void RemoteCarController::Attack() {
  StartRoutine(UpdateTargetPosition());
}

engine::Routine RemoteCarController::UpdateTargetPosition() {
  // The first target is picked at once, before any wait. After Deactivate the loop ends at its
  // next test, at most one retarget interval later.
  while (active) {
    if (engine::Object* prey = GetRandomClosestTarget()) {
      if (engine::NavMeshAgent* wheels = agent.get(); wheels && wheels->enabled())
        wheels->SetDestination(prey->transform().position());
    } else {
      active = false;
      Explode();
    }
    co_await engine::WaitSeconds{kRetargetSeconds};
  }
}

engine::Object* RemoteCarController::GetRandomClosestTarget() {
  const glm::vec3 here = transform().position();
  engine::Object* nearest = nullptr;
  float best = 0.0f;
  for (engine::Collider* caught : hits::Overlap(here, range, targets)) {
    const float d = glm::distance(caught->transform().position(), here);
    // The null test lets the first collider in whatever best holds; the strict comparison keeps
    // the earlier one on a tie.
    if (!nearest || d < best) {
      nearest = &caught->object();
      best = d;
    }
  }
  return nearest;
}

void RemoteCarController::OnContactEnter(const engine::Contact& contact) {
  if (active && contact.collider && contact.collider->CompareTag("Enemy")) Explode();
}

// Linear falloff, held between zero and full damage. With damage 10 and falloff 5, a target at 1 m
// takes 5 and one at 2 m or farther takes 0, even if the blast's range reaches beyond that.
float RemoteCarController::DamageAt(float distance) const {
  return std::clamp(explosionDamage - distance * explosionDamageFalloff, 0.0f, explosionDamage);
}

void RemoteCarController::Deactivate() {
  active = false;
  if (engine::NavMeshAgent* wheels = agent.get(); wheels && wheels->enabled()) wheels->isStopped = true;
  // collider_ is filled in OnStart; the lookup covers a call that comes before it.
  if (engine::Collider* body = collider_ ? collider_.get() : GetComponent<engine::Collider>())
    body->SetEnabled(false);
}

void RemoteCarController::Explode() {
  // A touch and a tick in the same frame would otherwise blow the car up twice.
  if (exploded_) return;
  exploded_ = true;
  engine::Destroy(&object());
  const glm::vec3 at = transform().position();
  effects::PlayCopy(ps_explosion.get(), at, transform().rotation());
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  const std::vector<engine::Collider*> caught = hits::Overlap(at, explosionRange, targets);
  for (engine::Collider* collider : caught)
    hits::HitEnemyOrBoss(*collider, DamageAt(glm::distance(collider->transform().position(), at)));
}

}  // namespace game
