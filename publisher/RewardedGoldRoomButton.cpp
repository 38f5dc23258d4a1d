/*
 * Extends the timer of the bound gold room once the shared reward step has run; with no room
 * bound, only that step happens.
 */
#include "publisher/RewardedGoldRoomButton.h"

#include "flow/GoldRoomController.h"

namespace game {

ENGINE_REGISTER(RewardedGoldRoomButton, RewardedButton, "RewardedGoldRoomButton")

void RewardedGoldRoomButton::Reflect(engine::FieldsBuilder<RewardedGoldRoomButton>& b) {
  b.Field("goldRoomController", &RewardedGoldRoomButton::goldRoomController);
}

void RewardedGoldRoomButton::CollectReward() {
  RewardedButton::CollectReward();
  if (GoldRoomController* room = goldRoomController.get()) room->ExtendTimer();
}

}  // namespace game
