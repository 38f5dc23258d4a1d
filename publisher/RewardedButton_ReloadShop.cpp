#include "publisher/RewardedButton_ReloadShop.h"

namespace game {

ENGINE_REGISTER(RewardedButton_ReloadShop, RewardedButton, "RewardedButton_ReloadShop")

void RewardedButton_ReloadShop::CollectReward() {
  eventTODO.Raise();
  RewardedButton::CollectReward();
}

}  // namespace game
