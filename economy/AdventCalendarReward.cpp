/*
 * Turns a dated cell's saved flag and the current time into what the player sees, and pays out the
 * cell's rewards. Initialize has to run first, since it converts the date that IsUnlocked compares
 * with and reads the saved flag. Initialize and SetHasBeenClaimed both end in OnStateChanged,
 * which writes the flag to the preferences and then redraws. A click runs Claim, which passes each
 * reward to the wallet, the reward manager or the gold room keys and sets the flag last.
 */
#include "economy/AdventCalendarReward.h"

#include <cstdio>
#include <string>

#include "core/AudioManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/GoldRoomKeys.h"
#include "economy/RewardManager.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/VQToolTimeManager.h"
#include "squad/CollectibleController.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(AdventCalendarReward, engine::Component, "AdventCalendarReward")
ENGINE_OPERATIONS(AdventCalendarReward, ENGINE_OP(OnClick))

void AdventCalendarReward::RewardPreview::Reflect(engine::FieldsBuilder<RewardPreview>& b) {
  b.Field("reward", &RewardPreview::reward)
      .Field("iconImage", &RewardPreview::iconImage)
      .Field("quantityText", &RewardPreview::quantityText);
}

void AdventCalendarReward::Reflect(engine::FieldsBuilder<AdventCalendarReward>& b) {
  b.Field("unlockingDate", &AdventCalendarReward::unlockingDate)
      .Field("scaleFactor", &AdventCalendarReward::scaleFactor)
      .Field("button", &AdventCalendarReward::button)
      .Field("dayText", &AdventCalendarReward::dayText)
      .Field("claimedLayer", &AdventCalendarReward::claimedLayer)
      .Field("lockedLayer", &AdventCalendarReward::lockedLayer)
      .Field("rewardLayer", &AdventCalendarReward::rewardLayer)
      .Field("snowEffect", &AdventCalendarReward::snowEffect)
      .Field("rewardPreviews", &AdventCalendarReward::rewardPreviews);
}

// The remainders bound the digits of each part, so the date fits the buffer: 5 December 2024
// becomes "20241205". Two cells with the same date would share one key, and so one claimed state.
std::string AdventCalendarReward::Key() const {
  char date[16];
  std::snprintf(date, sizeof date, "%04d%02d%02d", unlockingDate.year % 10000, unlockingDate.month % 100,
                unlockingDate.day % 100);
  return std::string(AdventCalendarRewardStateKey) + date;
}

void AdventCalendarReward::SetHasBeenClaimed(bool value) {
  hasBeenClaimed = value;
  OnStateChanged();
}

void AdventCalendarReward::Initialize() {
  // Must precede OnStateChanged, because the redraw asks IsUnlocked, which reads this value.
  unlockingDateTime = unlockingDate.ToDateTime();
  // A cell with no saved entry reads as 0 and starts unclaimed.
  hasBeenClaimed = ZqPlayerPrefs::GetInt(Key(), 0) == 1;
  OnStateChanged();
}

// Initialize comes through here too, so merely loading a cell writes its key, with 0 while it is
// unclaimed.
void AdventCalendarReward::OnStateChanged() {
  ZqPlayerPrefs::SetInt(Key(), hasBeenClaimed ? 1 : 0);
  UpdateDisplay();
}

bool AdventCalendarReward::IsUnlocked() const {
  return VQToolTimeManager::Now() > unlockingDateTime;
}

void AdventCalendarReward::UpdateDisplay() {
  for (const RewardPreview& preview : rewardPreviews) {
    const LotteryReward* reward = preview.reward.get();
    if (engine::Image* icon = preview.iconImage.get()) {
      // A preview without a reward gets an empty sprite and text, so nothing from the layout
      // remains.
      icon->sprite = reward ? reward->renderSprite : std::string();
      icon->transform().SetLocalScale(glm::vec3(scaleFactor));
    }
    if (engine::TextBase* quantity = preview.quantityText.get())
      quantity->text = reward && reward->quantity >= 2 ? std::to_string(reward->quantity) : std::string();
  }
  engine::Button* control = button.get();
  // The claimed state wins over the date: this branch returns before the clock is read.
  if (hasBeenClaimed) {
    if (control) control->object().SetActive(false);
    SetShown(claimedLayer, true);
    SetShown(rewardLayer, false);
    SetShown(snowEffect, false);
    SetShown(lockedLayer, false);
    return;
  }
  SetShown(claimedLayer, false);
  SetShown(rewardLayer, true);
  // Read once, so that button, lock and snow agree. The reward layer stays on even while the cell
  // is locked.
  const bool unlocked = IsUnlocked();
  if (control) control->object().SetActive(unlocked);
  SetShown(lockedLayer, !unlocked);
  SetShown(snowEffect, !unlocked);
}

void AdventCalendarReward::OnClick() {
  Claim();
}

void AdventCalendarReward::Claim() {
  // Tested again here because the button only reflects the last redraw; a second call after a
  // claim pays nothing.
  if (hasBeenClaimed || !IsUnlocked()) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  for (const RewardPreview& preview : rewardPreviews) {
    LotteryReward* reward = preview.reward.get();
    if (reward == nullptr) continue;
    switch (reward->type) {
      case CollectibleType::Coin:
      case CollectibleType::gem:
      case CollectibleType::SeasonalCurrency: {
        const CurrencyType currency = reward->type == CollectibleType::Coin  ? CurrencyType::Soft
                                      : reward->type == CollectibleType::gem ? CurrencyType::Hard
                                                                             : CurrencyType::Seasonal;
        if (wallet) wallet->AddCurrency(reward->quantity, 0, currency, false, &object(), true);
        break;
      }
      case CollectibleType::Lootbox:
      case CollectibleType::Blister:
        if (RewardManager* rewards = RewardManager::Instance.get()) {
          // ClaimReward is given no reward of its own, so each one is set and claimed before the
          // next preview.
          rewards->SetReward(reward, false);
          rewards->ClaimReward(false);
        }
        break;
      case CollectibleType::Key:
        GoldRoomKeys::Add(reward->quantity);
          break;
      default:
        break;
    }
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUnlockSound();
  SetHasBeenClaimed(true);
}

}  // namespace game
