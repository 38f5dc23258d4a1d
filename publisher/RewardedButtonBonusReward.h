#pragma once
// A video for the level recap's bonus: the recap's random bonus reward is granted and marked collected.
#include "publisher/RewardedButton.h"

namespace game {

class UIPanel_WorldProgress;

class RewardedButtonBonusReward : public RewardedButton {
  ENGINE_TYPE(RewardedButtonBonusReward)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonBonusReward>& b);

  engine::Ref<UIPanel_WorldProgress> levelSuccesPanel;

  void CollectReward() override;
};

}  // namespace game
