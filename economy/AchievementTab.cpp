/*
 * Builds the rows of one panel tab, fills them and scrolls to a chosen one. Initialize has to come
 * before Setup, because Setup just fills rows that exist, and both should get the same list so
 * that row and achievement numbers agree. Selection goes through the panel: a press calls the
 * panel, and Select and Unselect switch this tab's own look and page.
 */
#include "economy/AchievementTab.h"

#include "economy/AchievementDisplay.h"
#include "economy/AchievementsPanel.h"
#include "engine/kernel/World.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/LayoutRebuilder.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/ScrollRect.h"

namespace game {

ENGINE_REGISTER(AchievementTab, engine::Component, "AchievementTab")
ENGINE_OPERATIONS(AchievementTab, ENGINE_OP(Clic))

void AchievementTab::Reflect(engine::FieldsBuilder<AchievementTab>& b) {
  b.Field("disabled", &AchievementTab::disabled);
  b.Field("content", &AchievementTab::content);
  b.Field("scrollRect", &AchievementTab::scrollRect);
  b.Field("achievementDisplayPrefab", &AchievementTab::achievementDisplayPrefab);
}

void AchievementTab::Initialize(const std::vector<Achievement*>& list) {
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* rows = scroll ? scroll->content.get() : nullptr;
  if (rows == nullptr) return;
  for (engine::Object* child : rows->object().children()) engine::Destroy(child);
  // The handles go together with the old rows, before the prefab check, so a missing prefab leaves
  // an empty tab and no handles to destroyed rows.
  displays.clear();
  const AchievementDisplay* prefab = achievementDisplayPrefab.get();
  if (prefab == nullptr) return;
  for (size_t i = 0; i < list.size(); ++i) {
    engine::Object* row = engine::Instantiate(prefab->object(), &rows->object());
    displays.emplace_back(row->GetComponent<AchievementDisplay>());
  }
}

void AchievementTab::Setup(const std::vector<Achievement*>& list) {
  // Stops at the shorter of the two lists: with 5 achievements and 3 rows, the last 2 achievements
  // are not shown.
  for (size_t i = 0; i < list.size() && i < displays.size(); ++i)
    if (AchievementDisplay* row = displays[i].get()) row->Setup(*list[i]);
}

void AchievementTab::Clic() {
  if (AchievementsPanel* panel = object().GetComponentInParent<AchievementsPanel>(true)) panel->Select(*this);
}

void AchievementTab::Select() {
  if (engine::Object* look = disabled.get()) look->SetActive(false);
  if (engine::Object* page = content.get()) page->SetActive(true);
}

void AchievementTab::Unselect() {
  if (engine::Object* look = disabled.get()) look->SetActive(true);
  if (engine::Object* page = content.get()) page->SetActive(false);
}

void AchievementTab::SnapTo(AchievementDisplay& target, glm::vec2 offset, bool startFromTop) {
  // The routine gets a handle instead of the reference, because the row may be destroyed during
  // the delay.
  StartRoutine(Snap(engine::Ref<AchievementDisplay>(&target), offset, startFromTop));
}

engine::Routine AchievementTab::Snap(engine::Ref<AchievementDisplay> target, glm::vec2 offset,
                                     bool startFromTop) {
  co_await engine::WaitSeconds{kSnapDelay};
  // The scroll view and the row are looked up after the wait, and the routine ends quietly if
  // either is gone by then.
  engine::ScrollRect* scroll = scrollRect.get();
  engine::RectTransform* rows = scroll ? scroll->content.get() : nullptr;
  AchievementDisplay* row = target.get();
  if (rows == nullptr || row == nullptr) co_return;
  // The layout has to be rebuilt and the moved content synced before the positions below are read,
  // or the distance would be measured on old ones.
  engine::LayoutRebuilder::ForceRebuildLayoutImmediate(*rows);
  if (startFromTop) rows->anchoredPosition = glm::vec2(0.0f);
  rows->SyncChain();
  const engine::Transform& view = scroll->transform();
  // Both heights are taken in the scroll view's space, so their difference is the row's distance
  // below the content's origin. Content at 0 and a row at -300 give a target of 300, or 280 with
  // an offset of 20. The horizontal part of the offset is not used.
  const float contentY = view.InverseTransformPoint(rows->transform().position()).y;
  const float rowY = view.InverseTransformPoint(row->transform().position()).y;
  engine::DOAnchorPos(*rows, glm::vec2(0.0f, contentY - rowY - offset.y), kSnapSeconds)
      .SetEase(engine::Ease::OutCubic);
}

}  // namespace game
