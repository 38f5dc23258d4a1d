/*
 * Runs the shared reward step first and then tells the bound popup to open now; when the popup
 * reference is empty, the shared step is all that happens.
 */
#include "publisher/RewardedButtonOpenNow.h"

#include "economy/LootboxPopupManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonOpenNow, RewardedButton, "RewardedButtonOpenNow")

void RewardedButtonOpenNow::Reflect(engine::FieldsBuilder<RewardedButtonOpenNow>& b) {
  b.Field("lootboxPopupManager", &RewardedButtonOpenNow::lootboxPopupManager);
}

void RewardedButtonOpenNow::CollectReward() {
  RewardedButton::CollectReward();
  if (LootboxPopupManager* popup = lootboxPopupManager.get()) popup->OpenNow();
}

}  // namespace game
