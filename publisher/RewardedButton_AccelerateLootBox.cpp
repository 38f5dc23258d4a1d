/*
 * Ends the countdown of the parent slot, looked up at each collect, and runs the shared reward
 * step after it.
 */
#include "publisher/RewardedButton_AccelerateLootBox.h"

#include "economy/LootSlotController.h"

namespace game {

ENGINE_REGISTER(RewardedButton_AccelerateLootBox, RewardedButton, "RewardedButton_AccelerateLootBox")

void RewardedButton_AccelerateLootBox::CollectReward() {
  if (LootSlotController* slot = object().GetComponentInParent<LootSlotController>(true)) slot->Accelerate();
  RewardedButton::CollectReward();
}

}  // namespace game
