#pragma once
// A video for a premium unit lent for the next run: one kind the player does not own yet, drawn with equal
// chances, then the run starts.
#include "publisher/RewardedButton.h"

namespace game {

class RewardedButtonStartSupply : public RewardedButton {
  ENGINE_TYPE(RewardedButtonStartSupply)
 public:
  void CollectReward() override;
};

}  // namespace game
