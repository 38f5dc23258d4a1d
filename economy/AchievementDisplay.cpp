/*
 * Fills one achievement row from the manager's working copy and passes a press of its claim
 * control back to the manager. Setup has to run before Collect, since it stores the achievement
 * and the step that Collect hands over. Both are plain pointers, so the row owns nothing and
 * relies on the manager's list staying in place. Linked widgets are optional: a missing one is
 * skipped and the rest of the row is still filled.
 */
#include "economy/AchievementDisplay.h"

#include <string>

#include "economy/AchievementStepIndicator.h"
#include "economy/AchievementsManager.h"
#include "engine/media/ParticleSystem.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/TextBase.h"

namespace game {

ENGINE_REGISTER(AchievementDisplay, engine::Component, "AchievementDisplay")
ENGINE_OPERATIONS(AchievementDisplay, ENGINE_OP(Collect))

void AchievementDisplay::Reflect(engine::FieldsBuilder<AchievementDisplay>& b) {
  b.Field("icon", &AchievementDisplay::icon);
  b.Field("title", &AchievementDisplay::title);
  b.Field("description", &AchievementDisplay::description);
  b.Field("progressSlider", &AchievementDisplay::progressSlider);
  b.Field("progressText", &AchievementDisplay::progressText);
  b.Field("rewardPreview", &AchievementDisplay::rewardPreview);
  b.Field("rewardAmount", &AchievementDisplay::rewardAmount);
  b.Field("incomplete", &AchievementDisplay::incomplete);
  b.Field("complete", &AchievementDisplay::complete);
  b.Field("ps_claim", &AchievementDisplay::ps_claim);
  b.Field("stepsIndicators", &AchievementDisplay::stepsIndicators);
}

void AchievementDisplay::ShowClaim(bool shown) {
  if (engine::Button* claim = complete.get()) claim->object().SetActive(shown);
}

void AchievementDisplay::Setup(Achievement& shown) {
  // A row can be set up again, so marks left on by an earlier achievement with more steps have to
  // go off first.
  for (const auto& indicator : stepsIndicators)
    if (indicator) indicator->object().SetActive(false);
  achievement = &shown;
  currentStep = &shown.CurrentStep();
  const int stepIndex = shown.CurrentStepIndex();
  const size_t steps = shown.steps.size();
  for (size_t i = 0; i < steps && i < stepsIndicators.size(); ++i) {
    if (AchievementStepIndicator* indicator = stepsIndicators[i].get()) {
      indicator->object().SetActive(true);
      // With 3 steps and the first collected, the step index is 1 and just mark 0 is lit. An
      // unlocked achievement lights all its marks, even while rewards are still waiting to be
      // collected.
      indicator->Set(shown.unlocked || static_cast<int>(i) < stepIndex);
    }
  }

  if (engine::Image* picture = icon.get()) picture->sprite = shown.icon;
  if (engine::TextBase* text = description.get()) text->text = shown.DescriptionText(currentStep->goal);
  if (engine::TextBase* text = title.get()) text->text = shown.TitleText();
  if (engine::Image* picture = rewardPreview.get()) picture->sprite = currentStep->reward.icon;
  if (engine::TextBase* text = rewardAmount.get())
    text->text = AchievementData::AmountText(currentStep->reward.amount);

  // A single-step achievement counts towards its whole goal, a stepped one towards its current step.
  const int target = steps > 1 ? currentStep->goal : shown.goalProgress;
  if (engine::TextBase* text = progressText.get())
    text->text = std::to_string(shown.currentProgress) + "/" + std::to_string(target);
  // A target of 0 or less shows a full bar instead of dividing by zero.
  if (engine::Image* bar = progressSlider.get())
    bar->SetFillAmount(target > 0 ? static_cast<float>(shown.currentProgress) / static_cast<float>(target)
                                  : 1.0f);

  // The claim control starts hidden and comes back just for a reached step that is still
  // uncollected. With goals 10 and 25 and a progress of 12, it shows for the first step; once that
  // is collected the goal is 25 and it stays hidden.
  ShowClaim(false);
  if (shown.currentProgress < currentStep->goal) return;
  // Collected steps form a prefix, so the last one being collected means that they all are.
  if (shown.steps.back().collected) {
    if (engine::TextBase* text = progressText.get()) text->text = kComplete;
  } else {
    ShowClaim(true);
  }
}

void AchievementDisplay::Collect() {
  ShowClaim(false);
  if (engine::ParticleSystem* burst = ps_claim.get()) burst->Play();
  AchievementsManager* manager = AchievementsManager::Instance.get();
  // The manager checks the step again, so a step pointer that has fallen behind the achievement's
  // current step is refused there.
  if (manager == nullptr || achievement == nullptr || currentStep == nullptr) return;
  engine::Object* from = rewardPreview ? &rewardPreview->object() : &object();
  manager->CollectStep(*currentStep, from, *achievement);
}

}  // namespace game
