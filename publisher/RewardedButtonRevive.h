#pragma once
// A video for a revive: the squad comes back with the revive blast and the offer closes.
#include "engine/object/Object.h"
#include "publisher/RewardedButton.h"

namespace game {

class RewardedButtonRevive : public RewardedButton {
  ENGINE_TYPE(RewardedButtonRevive)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonRevive>& b);

  engine::Ref<engine::Object> popUpToClose;

  void CollectReward() override;
};

}  // namespace game
