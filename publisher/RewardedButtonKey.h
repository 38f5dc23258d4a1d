#pragma once
// The gold room's key video: each watched video adds one key, up to the three that open the bonus level.
// The control is never used up: it stays enabled at three keys, where the bonus level's call to action
// goes away.
#include "publisher/RewardedButton.h"

namespace game {

class BonusLevelButton;

class RewardedButtonKey : public RewardedButton {
  ENGINE_TYPE(RewardedButtonKey)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonKey>& b);

  engine::Ref<BonusLevelButton> bonusLevelButton;

  void CollectReward() override;
};

}  // namespace game
