#pragma once
// The wheel's video: the wheel spins again (to the same sector). Not offered at the first level.
#include "publisher/RewardedButton.h"

namespace game {

class WheelController;

class RewardedButtonRespin : public RewardedButton {
  ENGINE_TYPE(RewardedButtonRespin)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonRespin>& b);

  engine::Ref<WheelController> wheelController;

  void OnCreate() override;
  void CollectReward() override;
};

}  // namespace game
