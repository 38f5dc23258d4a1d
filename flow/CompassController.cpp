/*
 * Eases this object toward the rally point and turns the arrow along its motion. The rally point
 * is looked up once at start, and without it the updates do nothing.
 */
#include "flow/CompassController.h"

#include "engine/kernel/Find.h"
#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "squad/RallyPointController.h"

namespace game {

ENGINE_REGISTER(CompassController, engine::Component, "CompassController")

void CompassController::Reflect(engine::FieldsBuilder<CompassController>& b) {
  b.Field("smoothSpeed", &CompassController::smoothSpeed)
      .Field("directionalArrow", &CompassController::directionalArrow);
}

void CompassController::OnStart() {
  rallyPointController = engine::FindObjectOfType<RallyPointController>();
}

void CompassController::OnUpdate() {
  RallyPointController* rally = rallyPointController.get();
  if (!rally) return;
  // At speed 10 a frame of 0.02 s covers a fifth of the gap; the clamp stops frames longer than
  // 0.1 s from overshooting.
  transform().SetPosition(
      engine::Vec::Lerp(transform().position(), rally->transform().position(),
                        engine::Mathf::Clamp(smoothSpeed * engine::Time::deltaTime(), 0.0f, 1.0f)));
  // A zero vector has no direction, so the arrow keeps its last heading at rest.
  if (engine::Object* arrow = directionalArrow.get(); arrow && rally->moveVector != glm::vec3(0.0f))
    arrow->transform().SetRotation(engine::Quat::LookRotation(rally->moveVector));
}

}  // namespace game
