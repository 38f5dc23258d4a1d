/*
 * Shows and hides a panel through its canvas group and the global time scale, without changing the
 * object's active state.
 */
#include "publisher/RUZURE/UIBase.h"

#include "engine/kernel/Time.h"
#include "engine/ui/CanvasGroup.h"

namespace game::RUZURE {

ENGINE_REGISTER(UIBase, engine::Component, "UIBase")

engine::CanvasGroup* UIBase::canvasGroup() {
  if (engine::CanvasGroup* group = canvasGroup_.get()) return group;
  engine::CanvasGroup* group = GetComponent<engine::CanvasGroup>();
  if (group == nullptr) group = object().AddComponent<engine::CanvasGroup>();
  canvasGroup_ = group;
  return group;
}

void UIBase::Show() {
  // The scale is set outright, not counted, so the latest Show or Hide of any panel decides
  // whether time runs.
  engine::Time::SetTimeScale(0);
  engine::CanvasGroup* group = canvasGroup();
  group->alpha = 1;
  group->interactable = true;
  group->blocksRaycasts = true;
  isEnable = true;
}

void UIBase::Hide() {
  engine::Time::SetTimeScale(1);
  engine::CanvasGroup* group = canvasGroup();
  group->alpha = 0;
  group->interactable = false;
  group->blocksRaycasts = false;
  isEnable = false;
}

}  // namespace game::RUZURE
