/*
 * Lets the base class do its reward step, then adds three keys, limited by the manager's maximum.
 */
#include "economy/TR_MoreKeysRewardedButton.h"

#include "economy/TR_KeyManager.h"

namespace game {

ENGINE_REGISTER(TR_MoreKeysRewardedButton, RewardedButton, "TR_MoreKeysRewardedButton")

void TR_MoreKeysRewardedButton::CollectReward() {
  RewardedButton::CollectReward();
  TR_KeyManager::Instance()->AddKey(3);
}

}  // namespace game
