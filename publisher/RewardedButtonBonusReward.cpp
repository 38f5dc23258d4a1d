/*
 * Claims the bonus reward held by the linked progress panel, then switches that panel to its
 * collected look.
 */
#include "publisher/RewardedButtonBonusReward.h"

#include "economy/LotteryReward.h"
#include "economy/RewardManager.h"
#include "ui/UIPanel_WorldProgress.h"

namespace game {

ENGINE_REGISTER(RewardedButtonBonusReward, RewardedButton, "RewardedButtonBonusReward")

void RewardedButtonBonusReward::Reflect(engine::FieldsBuilder<RewardedButtonBonusReward>& b) {
  b.Field("levelSuccesPanel", &RewardedButtonBonusReward::levelSuccesPanel);
}

void RewardedButtonBonusReward::CollectReward() {
  RewardedButton::CollectReward();
  UIPanel_WorldProgress* recap = levelSuccesPanel.get();
  // Without a panel there is nothing to claim, but the base has already disabled the control and
  // counted the use.
  if (recap == nullptr) return;
  if (RewardManager* rewards = RewardManager::Instance.get(); rewards && recap->bonusReward) {
    rewards->SetReward(recap->bonusReward.get(), false);
    rewards->ClaimReward(false);
  }
  // EnableButton returns early from now on, so the control stays off even when multiple use is
  // allowed.
  shallReactivateByHimself = false;
  for (engine::Object* shown : {recap->bonusRewardCollected.get(), recap->fxCard.get(), recap->fxGlow.get()})
    if (shown != nullptr) shown->SetActive(true);
  if (engine::Object* loading = recap->loading.get()) loading->SetActive(false);
}

}  // namespace game
