/*
 * Connects two kinds of video to a reel, each after the shared reward step. The first looks for
 * the reel on its own object at collect time and selects its rewarded prize; the second uses a
 * reel bound in content and purchases its reward.
 */
#include "publisher/RewardedButtonRoulette.h"

#include "economy/RouletteController.h"

namespace game {

ENGINE_REGISTER(RewardedButtonRoulette, RewardedButton, "RewardedButtonRoulette")
ENGINE_REGISTER(RewardedButtonFreeReward, RewardedButton, "RewardedButtonFreeReward")

void RewardedButtonRoulette::CollectReward() {
  RewardedButton::CollectReward();
  if (RouletteController* reel = object().GetComponent<RouletteController>()) reel->SelectRewardedReward();
}

void RewardedButtonFreeReward::Reflect(engine::FieldsBuilder<RewardedButtonFreeReward>& b) {
  b.Field("rouletteController", &RewardedButtonFreeReward::rouletteController);
}

void RewardedButtonFreeReward::CollectReward() {
  RewardedButton::CollectReward();
  if (RouletteController* reel = rouletteController.get()) reel->PurchaseReward();
}

}  // namespace game
