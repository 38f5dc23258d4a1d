#pragma once
// The videos of the reels: a lottery reel's pick past the free one, and a free stand reel's reward.
#include "publisher/RewardedButton.h"

namespace game {

class RouletteController;

// On the lottery reel itself: the watched video selects that reel's reward.
class RewardedButtonRoulette : public RewardedButton {
  ENGINE_TYPE(RewardedButtonRoulette)
 public:
  void CollectReward() override;
};

// A free stand reel's video: the watched video takes the reel's reward for free.
class RewardedButtonFreeReward : public RewardedButton {
  ENGINE_TYPE(RewardedButtonFreeReward)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonFreeReward>& b);

  engine::Ref<RouletteController> rouletteController;

  void CollectReward() override;
};

}  // namespace game
