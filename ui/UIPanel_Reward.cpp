/*
 * Runs the claim press as a fixed sequence in which each manager is looked up separately, so a
 * missing one skips only its own step.
 */
#include "ui/UIPanel_Reward.h"

#include "core/AudioManager.h"
#include "economy/LotteryManager.h"
#include "economy/RewardManager.h"
#include "engine/ui/PersistentCall.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Reward, UIPanel, "UIPanel_Reward")
ENGINE_OPERATIONS(UIPanel_Reward, ENGINE_OP(Get))

void UIPanel_Reward::Get() {
  // Switched off before the claim, so a second press cannot claim the reward again.
  if (engine::Button* button = getButton.get()) button->interactable = false;
  if (RewardManager* rewards = RewardManager::Instance.get()) rewards->ClaimReward(true);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (UIController* ui = UIController::Instance.get()) ui->HidePanel(PanelName);
  if (LotteryManager* lottery = lotteryManager.get()) lottery->CheckIfObtainedFull();
}

}  // namespace game
