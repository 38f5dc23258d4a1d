/*
 * Flies a shrinking orb with its own per-frame step in place of the base bullet's. Each frame
 * looks ahead for a wall, turns the heading if one is hit, shrinks the orb and then moves it. The
 * local scale is the shared measure: it sets the look-ahead distance, the trail width and the
 * moment the orb ends.
 */
#include "combat/TelepathBulletController.h"

#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/media/ParticleSystem.h"
#include "engine/media/TrailRenderer.h"
#include "engine/physics/Physics.h"
#include "engine/physics/SphereCollider.h"

namespace game {

ENGINE_REGISTER(TelepathBulletController, BulletController, "TelepathBulletController")

void TelepathBulletController::Reflect(engine::FieldsBuilder<TelepathBulletController>& b) {
  b.Field("sizeDecrease", &TelepathBulletController::sizeDecrease)
      .Field("bouncingOnLayers", &TelepathBulletController::bouncingOnLayers)
      .Field("ps_bounce", &TelepathBulletController::ps_bounce)
      .Field("orbTrail", &TelepathBulletController::orbTrail);
}

void TelepathBulletController::OnStart() {
  BulletController::OnStart();
  // Full width at scale 1; OnUpdate multiplies it by the scale, so it has to be read before the
  // first update.
  if (engine::TrailRenderer* t = orbTrail.get()) trailStartWidth = t->widthMultiplier;
  if (auto* sphere = GetComponent<engine::SphereCollider>()) collisionThreshold = sphere->radius;
}

void TelepathBulletController::OnUpdate() {
  const float dt = engine::Time::deltaTime();
  if (dt <= 0.0f || hasEnded()) return;
  glm::vec3 scale = transform().localScale();
  engine::RaycastHit hit;
  if (engine::Physics::Raycast(transform().position(), transform().forward(), hit,
                               collisionThreshold * scale.x, bouncingOnLayers)) {
    // Dropping the vertical part keeps a level flight level even off a sloped wall. A floor's
    // normal flattens to zero, and reflecting about zero leaves the heading unchanged.
    const glm::vec3 flat = glm::vec3(hit.normal.x, 0.0f, hit.normal.z);
    const glm::vec3 bounced =
        glm::reflect(transform().forward(), glm::length(flat) > 0.0f ? glm::normalize(flat) : flat);
    if (glm::length(bounced) > 0.0f) transform().SetForward(bounced);
    if (engine::ParticleSystem* spark = ps_bounce.get()) spark->Play();
  }
  scale -= glm::vec3(sizeDecrease * dt);
  transform().SetLocalScale(scale);
  if (engine::TrailRenderer* t = orbTrail.get()) t->widthMultiplier = trailStartWidth * scale.x;
  // From scale 1 at the default 0.05 per second, this comes after 0.99 / 0.05 = 19.8 seconds.
  if (scale.x <= 0.01f) {
    End();
    return;
  }
  transform().SetPosition(transform().position() + transform().forward() * travelSpeed * dt);
}

}  // namespace game
