/*
 * Turns a watched video into a refresh of the bound squad-upgrade popup, after the shared reward
 * step; if the popup reference is empty, the video still counts as collected but nothing is
 * refreshed.
 */
#include "publisher/RewardedButtonRefreshUpgradeSquadPanel.h"

#include "squad/Popup_UpgradeSquad.h"

namespace game {

ENGINE_REGISTER(RewardedButtonRefreshUpgradeSquadPanel, RewardedButton, "RewardedButtonRefreshUpgradeSquadPanel")

void RewardedButtonRefreshUpgradeSquadPanel::Reflect(
    engine::FieldsBuilder<RewardedButtonRefreshUpgradeSquadPanel>& b) {
  b.Field("upgradeSquadPanel", &RewardedButtonRefreshUpgradeSquadPanel::upgradeSquadPanel);
}

void RewardedButtonRefreshUpgradeSquadPanel::CollectReward() {
  RewardedButton::CollectReward();
  if (Popup_UpgradeSquad* popup = upgradeSquadPanel.get()) popup->Refresh();
}

}  // namespace game
