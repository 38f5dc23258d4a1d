/*
 * Keeps a bubble over the squad's centre and ties its opacity to its scale. PopOut and PopOff only
 * animate the scale; OnUpdate turns the current scale into the shader's opacity, so the fade needs
 * no tween of its own.
 */
#include "combat/ShieldController.h"

#include <vector>

#include "engine/math/Mathf.h"
#include "engine/media/Material.h"
#include "engine/media/Renderer.h"
#include "engine/tween/TransformTweens.h"
#include "squad/RallyPointController.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(ShieldController, engine::Component, "ShieldController")

void ShieldController::Reflect(engine::FieldsBuilder<ShieldController>& b) {
  b.Field("targetScale", &ShieldController::targetScale)
      .Field("popOutDuration", &ShieldController::popOutDuration)
      .Field("popOutEase", &ShieldController::popOutEase)
      .Field("popOffDuration", &ShieldController::popOffDuration)
      .Field("popOffEase", &ShieldController::popOffEase)
      .Field("meshRenderer", &ShieldController::meshRenderer);
}

void ShieldController::OnCreate() {
  Instance = this;
  // Twice the target scale means opacity 0, so the bubble starts out invisible.
  transform().SetLocalScale(2.0f * targetScale);
}

void ShieldController::OnDestroy() {
  // Instance is cleared only if it still points here, so a newer shield stays registered.
  if (Instance.get() == this) Instance = nullptr;
}

float ShieldController::Opacity() const {
  // Avoids dividing by zero. With a target z of 0.5, a scale of 0.5 gives 1, 0.75 gives 0.5 and
  // 1.0 gives 0.
  if (targetScale.z == 0.0f) return 0.0f;
  return engine::Mathf::Lerp(1.0f, 0.0f, (transform().localScale().z - targetScale.z) / targetScale.z);
}

void ShieldController::OnUpdate() {
  // With no units the bubble stays where it last was.
  if (UnitsManager* squad = UnitsManager::Instance.get())
    if (const std::vector<glm::vec3> positions = squad->UnitPositions(); !positions.empty())
      transform().SetPosition(RallyPointController::GetCenterPoint(positions));
  if (engine::Renderer* bubble = meshRenderer.get())
    if (engine::Material* look = bubble->material()) look->SetFloat("_Globalopacity", Opacity());
}

void ShieldController::PopOut() {
  transform().SetLocalScale(2.0f * targetScale);
  engine::DOScale(transform(), targetScale, popOutDuration).SetEase(popOutEase);
}

void ShieldController::PopOff() {
  transform().SetLocalScale(targetScale);
  engine::DOScale(transform(), 2.0f * targetScale, popOffDuration).SetEase(popOffEase);
}

}  // namespace game
