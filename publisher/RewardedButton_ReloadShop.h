#pragma once
// A video for a new stock of a shop part: eventTODO carries the reload the scene binds to it.
#include "engine/kernel/Event.h"
#include "publisher/RewardedButton.h"

namespace game {

class RewardedButton_ReloadShop : public RewardedButton {
  ENGINE_TYPE(RewardedButton_ReloadShop)
 public:
  engine::Event<> eventTODO;

  void CollectReward() override;
};

}  // namespace game
