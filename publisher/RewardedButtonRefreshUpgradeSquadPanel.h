#pragma once
// A video for new offers in the squad-upgrade popup: every slot draws again.
#include "publisher/RewardedButton.h"

namespace game {

class Popup_UpgradeSquad;

class RewardedButtonRefreshUpgradeSquadPanel : public RewardedButton {
  ENGINE_TYPE(RewardedButtonRefreshUpgradeSquadPanel)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonRefreshUpgradeSquadPanel>& b);

  engine::Ref<Popup_UpgradeSquad> upgradeSquadPanel;

  void CollectReward() override;
};

}  // namespace game
