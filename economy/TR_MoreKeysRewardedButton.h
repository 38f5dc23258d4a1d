#pragma once
// A video for three more treasure keys, once the room's keys have run out.
#include "publisher/RewardedButton.h"

namespace game {

class TR_MoreKeysRewardedButton : public RewardedButton {
  ENGINE_TYPE(TR_MoreKeysRewardedButton)

 public:
  void CollectReward() override;
};

}  // namespace game
