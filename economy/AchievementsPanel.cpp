/*
 * Runs the achievements window: it animates the window in and out, switches between the three tabs
 * and hands each tab its list from the achievements manager. Initialize and Setup both go through
 * ForEachTab, which pairs tab and list, so the panel holds no achievement data itself. Opening
 * resets the visuals, activates the object, refreshes the rows and then selects a tab. Closing
 * plays the reverse animation and deactivates the object only when that has finished.
 */
#include "economy/AchievementsPanel.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementTab.h"
#include "economy/AchievementsManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/DurodHTPanel.h"

namespace game {

ENGINE_REGISTER(AchievementsPanel, engine::Component, "AchievementsPanel")
ENGINE_OPERATIONS(AchievementsPanel, ENGINE_OP(Open), ENGINE_OP(Close))

using Category = AchievementData::Achievement::Category;

namespace {

constexpr float kFadeSeconds = 0.2f;
constexpr float kOpenScaleSeconds = 0.3f;
constexpr float kCloseScaleSeconds = 0.2f;

void SelectionFeedback() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
}

}  // namespace

void AchievementsPanel::Reflect(engine::FieldsBuilder<AchievementsPanel>& b) {
  b.Field("allTime_Tab", &AchievementsPanel::allTime_Tab);
  b.Field("daily_Tab", &AchievementsPanel::daily_Tab);
  b.Field("event_Tab", &AchievementsPanel::event_Tab);
  b.Field("panel", &AchievementsPanel::panel);
  b.Field("background", &AchievementsPanel::background);
}

void AchievementsPanel::OnCreate() {
  Instance = this;
}

// A panel clears Instance only while it is still the registered one, so destroying an older panel
// does not unregister a newer one.
void AchievementsPanel::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Gives null both for a tab that is not assigned and for a value outside the three categories.
AchievementTab* AchievementsPanel::TabOf(Category category) const {
  switch (category) {
    case Category::AllTime:
      return allTime_Tab.get();
    case Category::Daily:
      return daily_Tab.get();
    case Category::Event:
      return event_Tab.get();
  }
  return nullptr;
}

template <class Visit>
void AchievementsPanel::ForEachTab(Visit visit) const {
  // Without a manager no tab is visited; a tab that is not assigned is skipped and the others are
  // still served.
  AchievementsManager* manager = AchievementsManager::Instance.get();
  if (manager == nullptr) return;
  if (AchievementTab* tab = allTime_Tab.get()) visit(*tab, manager->allTimeAchievements);
  if (AchievementTab* tab = daily_Tab.get()) visit(*tab, manager->dailyAchievements);
  if (AchievementTab* tab = event_Tab.get()) visit(*tab, manager->eventAchievements);
}

void AchievementsPanel::Initialize() {
  ForEachTab([](AchievementTab& tab, const std::vector<AchievementData::Achievement*>& list) {
    tab.Initialize(list);
  });
}

void AchievementsPanel::Setup() {
  ForEachTab(
      [](AchievementTab& tab, const std::vector<AchievementData::Achievement*>& list) { tab.Setup(list); });
}

void AchievementsPanel::Open() {
  ZqPlayerPrefs::SetInt(kOpenedKey, 1);
  engine::Object* window = panel.get();
  engine::Image* dim = background.get();
  // Scale and alpha go to zero before the object is activated, so the window does not appear at
  // full size before its tween begins.
  if (window) window->transform().SetLocalScale(glm::vec3(0.0f));
  if (dim) {
    dim->SetAlpha(0.0f);
    engine::DOFade(*dim, kBackgroundAlpha, kFadeSeconds).SetUpdate(true);
  }
  if (window)
    engine::DOScale(window->transform(), 1.0f, kOpenScaleSeconds)
        .SetEase(engine::Ease::OutBack)
        .SetUpdate(true);
  object().SetActive(true);
  Setup();
  SelectionFeedback();
  // Select adds its own vibration and button sound to the feedback of opening.
  if (AchievementTab* tab = allTime_Tab.get()) Select(*tab);
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayPanelOpenSound();
  if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
}

void AchievementsPanel::Select(AchievementTab& tab) {
  // All three tabs are unselected first, the chosen one included, so exactly one is left selected
  // whichever was shown before.
  for (const auto* each : {&allTime_Tab, &daily_Tab, &event_Tab})
    if (AchievementTab* t = each->get()) t->Unselect();
  tab.Select();
  SelectionFeedback();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonSubmitSound();
}

void AchievementsPanel::Close() {
  if (engine::Image* dim = background.get()) engine::DOFade(*dim, 0.0f, kFadeSeconds).SetUpdate(true);
  SelectionFeedback();
  if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayPanelClosedSound();
  // Runs after the shrink tween, since deactivating the object earlier would hide the animation.
  // It also turns back on the HT state that Open turned off.
  auto closed = [this] {
    object().SetActive(false);
    if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(true);
  };
  engine::Object* window = panel.get();
  // With no window there is no tween to wait for, so the closing steps run at once.
  if (window == nullptr) return closed();
  engine::DOScale(window->transform(), 0.0f, kCloseScaleSeconds)
      .SetEase(engine::Ease::InBack)
      .SetUpdate(true)
      .OnComplete(closed);
}

}  // namespace game
