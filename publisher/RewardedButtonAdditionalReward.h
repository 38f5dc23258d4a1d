#pragma once
// A video for one more lottery: the listed lotteries open on the draw they hold instead of rolling again.
#include <vector>

#include "publisher/RewardedButton.h"

namespace game {

class LotteryManager;

class RewardedButtonAdditionalReward : public RewardedButton {
  ENGINE_TYPE(RewardedButtonAdditionalReward)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonAdditionalReward>& b);

  std::vector<engine::Ref<LotteryManager>> lotteries;

  void CollectReward() override;
};

}  // namespace game
