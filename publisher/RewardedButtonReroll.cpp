/*
 * Finds its lottery among the parents on creation, then rolls it again after the shared reward
 * step of each watched video.
 */
#include "publisher/RewardedButtonReroll.h"

#include "economy/LotteryManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonReroll, RewardedButton, "RewardedButtonReroll")

void RewardedButtonReroll::OnCreate() {
  lotteryManager = object().GetComponentInParent<LotteryManager>(true);
}

void RewardedButtonReroll::CollectReward() {
  RewardedButton::CollectReward();
  if (LotteryManager* lottery = lotteryManager.get()) lottery->Roll();
}

}  // namespace game
