#pragma once
// A video for more time in the gold room: its clock runs again from the full time.
#include "publisher/RewardedButton.h"

namespace game {

class GoldRoomController;

class RewardedGoldRoomButton : public RewardedButton {
  ENGINE_TYPE(RewardedGoldRoomButton)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedGoldRoomButton>& b);

  engine::Ref<GoldRoomController> goldRoomController;

  void CollectReward() override;
};

}  // namespace game
