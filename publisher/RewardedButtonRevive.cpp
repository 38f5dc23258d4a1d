/*
 * Revives the run after the shared reward step, then makes the offer's buttons usable again and
 * hides its popup.
 */
#include "publisher/RewardedButtonRevive.h"

#include "flow/GameManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonRevive, RewardedButton, "RewardedButtonRevive")

void RewardedButtonRevive::Reflect(engine::FieldsBuilder<RewardedButtonRevive>& b) {
  b.Field("popUpToClose", &RewardedButtonRevive::popUpToClose);
}

void RewardedButtonRevive::CollectReward() {
  RewardedButton::CollectReward();
  if (GameManager* run = GameManager::Instance.get()) run->Revive(true);
  // This follows the base step, so both buttons end up usable whatever state that step left them
  // in.
  for (engine::Button* button : {rewaButton.get(), normalButton.get()})
    if (button != nullptr) button->interactable = true;
  if (engine::Object* popup = popUpToClose.get()) popup->SetActive(false);
}

}  // namespace game
