#pragma once
// A video for free gold: CoinRewardAmount gold once the video was watched.
#include "engine/ui/TextBase.h"
#include "publisher/RewardedButton.h"

namespace game {

class RB_FreeCurrency : public RewardedButton {
  ENGINE_TYPE(RB_FreeCurrency)
 public:
  static void Reflect(engine::FieldsBuilder<RB_FreeCurrency>& b);

  int CoinRewardAmount = 100;
  engine::Ref<engine::TextBase> RewardAmountDisplayer;

  void OnStart() override;
  void CollectReward() override;
};

}  // namespace game
