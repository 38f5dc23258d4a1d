#pragma once
// A video that gives the three treasure keys the room needs.
#include "publisher/RewardedButton.h"

namespace game {

class TR_GoToChestRoomRewardButton : public RewardedButton {
  ENGINE_TYPE(TR_GoToChestRoomRewardButton)

 public:
  void CollectReward() override;
};

}  // namespace game
