#pragma once
// The achievements window of the menu: three tabs (all-time, daily, event) of achievement rows, scaled in
// over a dimmed background and out again. Opening it always shows the all-time tab.
#include "economy/AchievementData.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace engine {
class Image;
}  // namespace engine

namespace game {

class AchievementTab;

class AchievementsPanel : public engine::Component {
  ENGINE_TYPE(AchievementsPanel)

 public:
  static void Reflect(engine::FieldsBuilder<AchievementsPanel>& b);

  static constexpr const char* kOpenedKey = "HasOpenedAchievementsPanel";
  static constexpr float kBackgroundAlpha = 0.5f;

  static inline engine::Ref<AchievementsPanel> Instance;

  engine::Ref<AchievementTab> allTime_Tab;
  engine::Ref<AchievementTab> daily_Tab;
  engine::Ref<AchievementTab> event_Tab;
  // The window that scales in and out, and the dimming image behind it.
  engine::Ref<engine::Object> panel;
  engine::Ref<engine::Image> background;

  void OnCreate() override;
  void OnDestroy() override;

  void Open();
  // Bound to the panel's close control.
  void Close();
  void Select(AchievementTab& tab);
  // New rows on every tab from the achievements manager's lists; Setup refreshes them.
  void Initialize();
  void Setup();
  // The tab that lists achievements of that category.
  AchievementTab* TabOf(AchievementData::Achievement::Category category) const;

  bool IsOpen() const { return object().activeSelf(); }

 private:
  // Each tab with the manager's list of its category.
  template <class Visit>
  void ForEachTab(Visit visit) const;
};

}  // namespace game
