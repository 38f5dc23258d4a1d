#pragma once
// The mystery gift's video control: a watched video unlocks the gift the gauge has filled up to.
#include "publisher/RewardedButton.h"

namespace game {

class RB_UnlockDance : public RewardedButton {
  ENGINE_TYPE(RB_UnlockDance)
 public:
  void CollectReward() override;
};

}  // namespace game
