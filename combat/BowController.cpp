/*
 * Two components that are posed anew each frame: the bow swaps its rope and arrow objects by its
 * unit's state, and the levitating object derives its height from the clock.
 */
#include "combat/BowController.h"

#include <cmath>

#include "engine/kernel/Time.h"
#include "engine/math/Mathf.h"
#include "squad/UnitController.h"

namespace game {

ENGINE_REGISTER(BowController, engine::Component, "BowController")
ENGINE_REGISTER(LevitationController, engine::Component, "LevitationController")
ENGINE_REGISTER(CommandoController, engine::Component, "CommandoController")

void BowController::Reflect(engine::FieldsBuilder<BowController>& b) {
  b.Field("bowman", &BowController::bowman)
      .Field("restingRope", &BowController::restingRope)
      .Field("tightRope", &BowController::tightRope)
      .Field("arrow", &BowController::arrow);
}

namespace {
// This is called every frame, so it touches the object only when its state has to change. A
// missing part is passed over.
void Show(const engine::Ref<engine::Object>& part, bool shown) {
  if (engine::Object* o = part.get(); o && o->activeSelf() != shown) o->SetActive(shown);
}
}  // namespace

void BowController::OnUpdate() {
  const UnitController* unit = bowman.get();
  // Without a bowman the bow counts as slack.
  const bool drawn = unit && unit->CurrentState() == UnitController::State::Aiming;
  Show(restingRope, !drawn);
  Show(tightRope, drawn);
  Show(arrow, drawn);
}

void LevitationController::Reflect(engine::FieldsBuilder<LevitationController>& b) {
  b.Field("levitationOffset", &LevitationController::levitationOffset)
      .Field("levitationAmplitude", &LevitationController::levitationAmplitude)
      .Field("levitationSpeed", &LevitationController::levitationSpeed)
      .Field("rotationSpeed", &LevitationController::rotationSpeed);
}

void LevitationController::OnUpdate() {
  const float t = engine::Time::time();
  // Height comes from absolute time, so it cannot drift. The defaults swing 0.1 either side of the
  // offset about every 3.14 s. Local x and z are forced to 0, so a sideways offset must come from
  // the parent.
  transform().SetLocalPosition(
      glm::vec3(0.0f, levitationOffset + levitationAmplitude * std::sin(levitationSpeed * t), 0.0f));
  // Spin, by contrast, accumulates: 90 degrees per second adds 1.8 degrees in a 0.02 s frame.
  transform().SetLocalRotation(transform().localRotation() *
                               engine::Quat::AngleAxis(rotationSpeed * engine::Time::deltaTime(), glm::vec3(0, 1, 0)));
}

}  // namespace game
