/*
 * Rewards the video by switching off the linked lotteries' roll on enable and then opening the
 * lottery panel.
 */
#include "publisher/RewardedButtonAdditionalReward.h"

#include "economy/LotteryManager.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(RewardedButtonAdditionalReward, RewardedButton, "RewardedButtonAdditionalReward")

void RewardedButtonAdditionalReward::Reflect(engine::FieldsBuilder<RewardedButtonAdditionalReward>& b) {
  b.Field("lotteries", &RewardedButtonAdditionalReward::lotteries);
}

void RewardedButtonAdditionalReward::CollectReward() {
  RewardedButton::CollectReward();
  for (const auto& ref : lotteries)
    if (LotteryManager* lottery = ref.get()) lottery->shallRollOnEnable = false;
  // Comes after the loop so that a lottery enabled by the panel finds its flag already off.
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanelInstantly(UIPanelName::LOTTERY);
}

}  // namespace game
