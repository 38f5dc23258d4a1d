/*
 * Finishes a watched video by running the shared reward step and then asking the bound recap to
 * pick one of its entries at random; with no recap, only the shared step runs.
 */
#include "publisher/RewardedButtonDoubleLootboxReward.h"

#include "economy/LootBoxRecapPopUpManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonDoubleLootboxReward, RewardedButton, "RewardedButtonDoubleLootboxReward")

void RewardedButtonDoubleLootboxReward::Reflect(engine::FieldsBuilder<RewardedButtonDoubleLootboxReward>& b) {
  b.Field("lootBoxRecapPopUpManager", &RewardedButtonDoubleLootboxReward::lootBoxRecapPopUpManager);
}

void RewardedButtonDoubleLootboxReward::CollectReward() {
  RewardedButton::CollectReward();
  if (LootBoxRecapPopUpManager* recap = lootBoxRecapPopUpManager.get()) recap->SelectRandomRecapElement();
}

}  // namespace game
