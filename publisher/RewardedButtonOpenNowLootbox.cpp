/*
 * Opens the won box through the full-slots popup, then disables the control and counts the use
 * itself, because the base CollectReward is not called here.
 */
#include "publisher/RewardedButtonOpenNowLootbox.h"

#include "economy/SlotsFullPopUpManager.h"

namespace game {

ENGINE_REGISTER(RewardedButtonOpenNowLootbox, RewardedButton, "RewardedButtonOpenNowLootbox")

void RewardedButtonOpenNowLootbox::Reflect(engine::FieldsBuilder<RewardedButtonOpenNowLootbox>& b) {
  b.Field("slotsFullPopUpManager", &RewardedButtonOpenNowLootbox::slotsFullPopUpManager);
}

void RewardedButtonOpenNowLootbox::CollectReward() {
  if (SlotsFullPopUpManager* popup = slotsFullPopUpManager.get()) popup->OpenNow();
  DisableButton();
  ++timesUsed;
}

void RewardedButtonOpenNowLootbox::DisableButton() {
  // Only one button is switched off: selfButton is the fallback when rewaButton is empty.
  if (engine::Button* video = rewaButton.get())
    video->interactable = false;
  else if (engine::Button* own = selfButton.get())
    own->interactable = false;
}

}  // namespace game
