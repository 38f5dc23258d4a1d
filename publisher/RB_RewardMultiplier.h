#pragma once
// A video control whose reward is still to be written: watching only logs that it grants nothing.
#include "publisher/RewardedButton.h"

namespace game {

class RB_RewardMultiplier : public RewardedButton {
  ENGINE_TYPE(RB_RewardMultiplier)
 public:
  void CollectReward() override;
};

}  // namespace game
