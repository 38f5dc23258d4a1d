#pragma once
// A video for a new stock of a shop part: eventTODO carries the reload the scene binds to it.
#include <vector>

#include "engine/kernel/Event.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RewardedButton.h"

namespace game {

class RewardedButton_ReloadShop : public RewardedButton {
  ENGINE_TYPE(RewardedButton_ReloadShop)
 public:
  // The shop reload: code subscribers, then the calls the scene binds ("eventTODO" in content).
  engine::Event<> eventTODO;
  std::vector<engine::PersistentCall> boundEventTODO;

  static void Reflect(engine::FieldsBuilder<RewardedButton_ReloadShop>& b);

  void CollectReward() override;
};

}  // namespace game
