/*
 * Gives the icon a canvas group at start and sets its alpha from the icon manager every frame, so
 * a late switch answer still reaches it; without a manager it shows.
 */
#include "publisher/IsAdVideoImage.h"

#include "publisher/IsAdVidieoManager.h"

namespace game {

ENGINE_REGISTER(IsAdVideoImage, engine::Component, "IsAdVideoImage")

void IsAdVideoImage::OnStart() {
  startScale = transform().localScale();
  canvasGroup = object().AddComponent<engine::CanvasGroup>();
}

void IsAdVideoImage::OnUpdate() {
  engine::CanvasGroup* group = canvasGroup.get();
  if (group == nullptr) return;
  const IsAdVidieoManager* icons = IsAdVidieoManager::Instance.get();
  group->alpha = icons == nullptr || icons->isSwitch ? 1.0f : 0.0f;
}

}  // namespace game
