#pragma once
// A video for a new roll of the lottery the control sits in.
#include "publisher/RewardedButton.h"

namespace game {

class LotteryManager;

class RewardedButtonReroll : public RewardedButton {
  ENGINE_TYPE(RewardedButtonReroll)
 public:
  engine::Ref<LotteryManager> lotteryManager;

  void OnCreate() override;
  void CollectReward() override;
};

}  // namespace game
