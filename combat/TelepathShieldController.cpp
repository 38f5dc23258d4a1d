/*
 * Runs a bubble that pulses over the squad. Activate wakes the object and starts the Life routine,
 * which alternates swelling and resting, while OnUpdate steers towards the squad's middle; both
 * depend on isActive. Deactivate stops the routine and lets the bubble shrink.
 */
#include "combat/TelepathShieldController.h"

#include <vector>

#include "engine/tween/TransformTweens.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(TelepathShieldController, engine::Component, "TelepathShieldController")

void TelepathShieldController::Reflect(engine::FieldsBuilder<TelepathShieldController>& b) {
  b.Field("duration", &TelepathShieldController::duration)
      .Field("frequency", &TelepathShieldController::frequency);
}

void TelepathShieldController::OnCreate() {
  object().SetActive(false);
}

engine::Object* TelepathShieldController::Bubble() const {
  const auto& children = object().children();
  return children.empty() ? nullptr : children.front();
}

void TelepathShieldController::Activate() {
  if (isActive) return;
  isActive = true;
  // Zeroed before the object is shown, so the bubble does not appear at an old size.
  transform().SetLocalScale(glm::vec3(0.0f));
  object().SetActive(true);
  lifeRoutine = StartRoutine(Life());
}

void TelepathShieldController::Deactivate() {
  isActive = false;
  // Stopped before shrinking, so the routine cannot start another pulse.
  StopRoutine(lifeRoutine);
  ShrinkAway();
}

void TelepathShieldController::ShrinkAway() {
  engine::Ref<TelepathShieldController> self(this);
  // Hides only the child: the object itself stays active so that Life and OnUpdate keep running
  // between pulses.
  engine::DOScale(transform(), 0.0f, 0.4f).SetEase(engine::Ease::InBack).OnComplete([self] {
    if (TelepathShieldController* shield = self.get())
      if (engine::Object* bubble = shield->Bubble()) bubble->SetActive(false);
  });
}

engine::Routine TelepathShieldController::Life() {
  while (isActive) {
    transform().SetLocalScale(glm::vec3(0.0f));
    if (engine::Object* bubble = Bubble()) bubble->SetActive(true);
    const UnitsManager* squad = UnitsManager::Instance.get();
    engine::DOScale(transform(), PulseScale(squad ? squad->units.size() : 0), 0.4f)
        .SetEase(engine::Ease::OutBack);
    // The hold includes the 0.4 seconds of swelling. By default the rest is 1 / 0.05 = 20 seconds,
    // shrinking included, so pulses start 25 seconds apart. A zero frequency means no added rest.
    co_await engine::WaitSeconds{duration};
    ShrinkAway();
    co_await engine::WaitSeconds{frequency > 0.0f ? 1.0f / frequency : 0.0f};
  }
}

void TelepathShieldController::OnUpdate() {
  if (!isActive) return;
  const UnitsManager* squad = UnitsManager::Instance.get();
  if (!squad) return;
  const std::vector<glm::vec3> positions = squad->UnitPositions();
  if (positions.empty()) return;
  glm::vec3 sum(0.0f);
  for (const glm::vec3& p : positions) sum += p;
  target = sum / static_cast<float>(positions.size());
  // A new follow every frame; the newest writes last, so the bubble heads for the latest middle.
  engine::DOMove(transform(), target, 0.3f);
}

}  // namespace game
