/*
 * Each physics step first draws the line between t1 and t2, then casts the ray and moves t2 onto
 * the hit, so the line shows the end left by the step before. A hit also turns the sparks against
 * the surface normal and passes the damage on; a miss stops the sparks and leaves t2 where it was.
 * A looping tween on the line's width runs beside this from the start.
 */
#include "combat/LaserController.h"

#include "combat/Hits.h"
#include "engine/math/Mathf.h"
#include "engine/media/LineRenderer.h"
#include "engine/media/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(LaserController, engine::Component, "LaserController")

void LaserController::Reflect(engine::FieldsBuilder<LaserController>& b) {
  b.Field("t1", &LaserController::t1)
      .Field("t2", &LaserController::t2)
      .Field("damage", &LaserController::damage)
      .Field("contactOffset", &LaserController::contactOffset)
      .Field("line", &LaserController::line)
      .Field("ps_sparks", &LaserController::ps_sparks)
      .Field("affectedEntities", &LaserController::affectedEntities);
}

void LaserController::OnStart() {
  engine::LineRenderer* drawn = line.get();
  if (!drawn) return;
  startWidth_ = drawn->widthMultiplier;
  engine::Ref<engine::LineRenderer> ref(drawn);
  // The width runs from startWidth_ to 0.8 of it in 0.2 seconds and then restarts, from 0.5 to 0.4
  // for example. The lambdas hold a Ref and test it, since the line may be gone while the tween
  // still runs.
  flicker_ = engine::Tweens::To([ref] { return ref ? ref->widthMultiplier : 0.0f; },
                                [ref](float w) {
                                  if (engine::LineRenderer* l = ref.get()) l->widthMultiplier = w;
                                },
                                0.8f * startWidth_, 0.2f)
                 .SetLoops(-1, engine::LoopType::Restart)
                 .SetTarget(&object());
}

void LaserController::OnFixedUpdate() {
  engine::Object* from = t1.get();
  engine::Object* to = t2.get();
  if (!from || !to) return;
  if (engine::LineRenderer* drawn = line.get()) {
    if (drawn->positionCount() != 2) drawn->SetPositionCount(2);
    drawn->SetPosition(0, from->transform().position());
    drawn->SetPosition(1, to->transform().position());
  }
  engine::RaycastHit hit;
  engine::ParticleSystem* sparks = ps_sparks.get();
  if (!engine::Physics::Raycast(transform().position(), transform().forward(), hit, engine::Physics::Infinity,
                                affectedEntities)) {
    if (sparks) sparks->Stop();
    return;
  }
  // The direction is taken before t2 moves; pulling back along it by contactOffset keeps the end
  // just short of the contact point.
  const glm::vec3 along = engine::Vec::Normalized(to->transform().position() - from->transform().position());
  to->transform().SetPosition(hit.point - along * contactOffset);
  to->transform().SetRotation(transform().rotation());
  if (sparks) {
    sparks->transform().SetForward(-hit.normal);
    if (!sparks->isPlaying()) sparks->Play();
  }
  hits::HitEnemyOrBoss(*hit.collider, damage);
}

}  // namespace game
