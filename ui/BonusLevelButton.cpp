/*
 * Draws the stored key count as icons and picks between the play control and its not-enough-keys
 * counterpart. UpdateDisplay reads the count afresh from the store, so it has to run again after
 * the count changes. OnStart runs it once, hides the call to action until DisplayCTA shows it, and
 * settles whether the video control appears.
 */
#include "ui/BonusLevelButton.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/ui/PersistentCall.h"
#include "publisher/RUZURE/AdManager.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BonusLevelButton, engine::Component, "BonusLevelButton")
ENGINE_OPERATIONS(BonusLevelButton, ENGINE_OP(ResetKeys))

void BonusLevelButton::Reflect(engine::FieldsBuilder<BonusLevelButton>& b) {
  b.Field("availableKeys", &BonusLevelButton::availableKeys)
      .Field("availableKeysCTA", &BonusLevelButton::availableKeysCTA)
      .Field("availableKeysNumber", &BonusLevelButton::availableKeysNumber)
      .Field("playLevel", &BonusLevelButton::playLevel)
      .Field("playLevel_NotEnoughKey", &BonusLevelButton::playLevel_NotEnoughKey)
      .Field("CTABonusLevel", &BonusLevelButton::CTABonusLevel)
      .Field("rewardedButton", &BonusLevelButton::rewardedButton);
}

namespace {

// Shows the first count icons and hides the rest: of three icons, a count of 2 shows two, 5 shows
// them all, and 0 none.
void ShowFirst(const std::vector<engine::Ref<engine::Object>>& icons, int count) {
  for (std::size_t i = 0; i < icons.size(); ++i) SetShown(icons[i], static_cast<int>(i) < count);
}

}  // namespace

void BonusLevelButton::OnStart() {
  UpdateDisplay();
  SetShown(CTABonusLevel, false);
  RUZURE::AdManager& ads = RUZURE::AdManager::Instance();
  SetShown(rewardedButton, ads.IsAdReady(ads.GetAdName("AddOneKey")));
}

void BonusLevelButton::UpdateDisplay() {
  const int keys = ZqPlayerPrefs::GetInt(kKeysKey, 0);
  engine::Log::Info("Gold-room keys: " + std::to_string(keys));
  availableKeysNumber = keys;
  ShowFirst(availableKeys, keys);
  ShowFirst(availableKeysCTA, keys);
  // The two conditions are opposites, so one control shows: 2 keys give the second, 3 or more the
  // first.
  SetShown(playLevel, keys >= kKeysToPlay);
  SetShown(playLevel_NotEnoughKey, keys < kKeysToPlay);
  // The event widget this control drives belongs to the event screens, which this build does not have.
}

void BonusLevelButton::DisplayCTA(bool display) {
  SetShown(CTABonusLevel, display);
}

void BonusLevelButton::ResetKeys() {
  ZqPlayerPrefs::SetInt(kKeysKey, 0);
  ZqPlayerPrefs::SetInt(kPreviousKeysKey, 0);
}

}  // namespace game
