/*
 * Stores one more key for the watched video, then redraws the bonus level button if there is one.
 */
#include "publisher/RewardedButtonKey.h"

#include "economy/GoldRoomKeys.h"
#include "ui/BonusLevelButton.h"

namespace game {

ENGINE_REGISTER(RewardedButtonKey, RewardedButton, "RewardedButtonKey")

void RewardedButtonKey::Reflect(engine::FieldsBuilder<RewardedButtonKey>& b) {
  b.Field("bonusLevelButton", &RewardedButtonKey::bonusLevelButton);
}

void RewardedButtonKey::CollectReward() {
  const int keys = GoldRoomKeys::Store(1);
  if (BonusLevelButton* bonus = bonusLevelButton.get()) {
    bonus->UpdateDisplay();
    // The call to action goes only once the count Store returned has reached kMax.
    if (keys >= GoldRoomKeys::kMax) bonus->DisplayCTA(false);
  }
}

}  // namespace game
