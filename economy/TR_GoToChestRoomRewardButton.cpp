/*
 * Runs the base button's reward step, then adds three keys, which the manager caps at its maximum.
 */
#include "economy/TR_GoToChestRoomRewardButton.h"

#include "economy/TR_KeyManager.h"

namespace game {

ENGINE_REGISTER(TR_GoToChestRoomRewardButton, RewardedButton, "TR_GoToChestRoomRewardButton")

void TR_GoToChestRoomRewardButton::CollectReward() {
  RewardedButton::CollectReward();
  TR_KeyManager::Instance()->AddKey(3);
}

}  // namespace game
