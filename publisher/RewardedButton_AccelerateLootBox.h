#pragma once
// The video that opens a counting small box early: the slot it sits in ends its countdown.
#include "publisher/RewardedButton.h"

namespace game {

class RewardedButton_AccelerateLootBox : public RewardedButton {
  ENGINE_TYPE(RewardedButton_AccelerateLootBox)
 public:
  void CollectReward() override;
};

}  // namespace game
