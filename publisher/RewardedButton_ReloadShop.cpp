/*
 * Announces the reload to code subscribers first, then to the calls bound in content, and runs the
 * shared reward step last.
 */
#include "publisher/RewardedButton_ReloadShop.h"

namespace game {

ENGINE_REGISTER(RewardedButton_ReloadShop, RewardedButton, "RewardedButton_ReloadShop")

void RewardedButton_ReloadShop::Reflect(engine::FieldsBuilder<RewardedButton_ReloadShop>& b) {
  b.Field("eventTODO", &RewardedButton_ReloadShop::boundEventTODO);
}

void RewardedButton_ReloadShop::CollectReward() {
  eventTODO.Raise();
  for (const engine::PersistentCall& call : boundEventTODO) call.Invoke();
  RewardedButton::CollectReward();
}

}  // namespace game
