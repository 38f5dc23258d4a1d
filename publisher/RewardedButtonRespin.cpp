/*
 * Spins the bound wheel after the shared reward step, and hides itself on creation when the player
 * has no level progress yet.
 */
#include "publisher/RewardedButtonRespin.h"

#include "economy/WheelController.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonRespin, RewardedButton, "RewardedButtonRespin")

void RewardedButtonRespin::Reflect(engine::FieldsBuilder<RewardedButtonRespin>& b) {
  b.Field("wheelController", &RewardedButtonRespin::wheelController);
}

void RewardedButtonRespin::OnCreate() {
  // From cumulative level 1 on, the control stays as the scene set it up.
  if (LevelManager::GetPlayerPrefCumulativeLevel() != 0) return;
  shallReactivateByHimself = false;
  object().SetActive(false);
}

void RewardedButtonRespin::CollectReward() {
  RewardedButton::CollectReward();
  if (WheelController* wheel = wheelController.get()) wheel->SpinWheel();
}

}  // namespace game
