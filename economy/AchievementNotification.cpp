/*
 * Shows achievement banners one after another and leads from a banner to the matching row of the
 * panel. AddToQueue either fills and starts the banner at once or, while a sequence is active,
 * stores the achievement; the end of a sequence takes the next one from the queue. The shown and
 * the queued achievements are pointers into the manager's list, which must therefore stay in place
 * while banners wait.
 */
#include "economy/AchievementNotification.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/AchievementDisplay.h"
#include "economy/AchievementTab.h"
#include "economy/AchievementsPanel.h"
#include "engine/kernel/Find.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(AchievementNotification, engine::Component, "AchievementNotification")
ENGINE_OPERATIONS(AchievementNotification, ENGINE_OP(GoToAchievement), ENGINE_OP(OnClick))

void AchievementNotification::Reflect(engine::FieldsBuilder<AchievementNotification>& b) {
  b.Field("icon", &AchievementNotification::icon);
  b.Field("title", &AchievementNotification::title);
  b.Field("description", &AchievementNotification::description);
  b.Field("reward", &AchievementNotification::reward);
  b.Field("rewardAmount", &AchievementNotification::rewardAmount);
  b.Field("rt", &AchievementNotification::rt);
}

void AchievementNotification::OnCreate() {
  if (!rt) rt = GetComponent<engine::RectTransform>();
  object().SetActive(false);
}

void AchievementNotification::AddToQueue(Achievement& queued) {
  if (IsPopping()) {
    // Just the pointer is stored, and Setup runs when the banner's turn comes. The text and reward
    // then match the step that is current at that moment, which may be a later one if the player
    // has collected in between.
    achievementQueue.push_back(&queued);
    return;
  }
  Setup(queued);
  Pop();
}

void AchievementNotification::Setup(Achievement& shown) {
  achievement = &shown;
  currentStep = &shown.CurrentStep();
  if (engine::Image* picture = icon.get()) picture->sprite = shown.icon;
  if (engine::TextBase* text = title.get()) text->text = shown.TitleText();
  if (engine::Image* picture = reward.get()) picture->sprite = currentStep->reward.icon;
  if (engine::TextBase* text = rewardAmount.get())
    text->text = AchievementData::AmountText(currentStep->reward.amount);
  if (engine::TextBase* text = description.get()) text->text = shown.DescriptionText(currentStep->goal);
}

void AchievementNotification::Pop() {
  engine::RectTransform* rect = rt.get();
  // Without a rect no sequence is started, so nothing is left active that would make later banners
  // queue up.
  if (rect == nullptr) return;
  const float height = rect->rect().height;
  // With a height of 200 the banner starts at y 200, slides to -100, waits and leaves towards 400.
  // With 0.3 s for each slide and 4 s of waiting, one banner takes 4.6 s.
  rect->anchoredPosition.y = height;
  object().SetActive(true);
  popSequence = engine::Tweens::NewSequence();
  popSequence.Append(engine::DOAnchorPosY(*rect, kShownHeight, kSlideSeconds).SetEase(engine::Ease::OutExpo))
      .AppendCallback([] {
        if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
        if (AudioManager* sounds = AudioManager::Instance.get()) sounds->PlayButtonUnlockSound();
      })
      .AppendInterval(kShownSeconds)
      .Append(engine::DOAnchorPosY(*rect, 2.0f * height, kSlideSeconds).SetEase(engine::Ease::OutQuint))
      .OnComplete([this] {
        // The object is hidden before the queue is looked at, so an empty queue leaves it hidden,
        // while Pop turns it on again for the next banner.
        object().SetActive(false);
        if (achievementQueue.empty()) return;
        Achievement* next = achievementQueue.front();
        achievementQueue.pop_front();
        Setup(*next);
        Pop();
      })
      .SetUpdate(true)
      .SetTarget(this);
}

void AchievementNotification::GoToAchievement() {
  AchievementsPanel* panel = AchievementsPanel::Instance.get();
  // A panel that has not registered itself as the instance can still be found by a search.
  if (panel == nullptr) panel = engine::FindObjectOfType<AchievementsPanel>(true);
  if (achievement == nullptr || panel == nullptr) return;
  panel->Open();
  AchievementTab* tab = panel->TabOf(achievement->category);
  if (tab == nullptr) return;
  panel->Select(*tab);
  AchievementDisplay* row = nullptr;
  // Rows and banner point at the same objects in the manager's list, so comparing addresses is
  // enough. If no row matches, the panel still stays open on the right tab, just without
  // scrolling.
  for (const auto& display : tab->displays)
    if (display && display->achievement == achievement) row = display.get();
  if (row != nullptr) tab->SnapTo(*row, glm::vec2(0.0f), true);
}

}  // namespace game
