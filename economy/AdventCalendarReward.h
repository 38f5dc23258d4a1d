#pragma once
// One dated cell of the advent calendar: locked until its date, then claimable once. Its state is kept under
// "AdventCalendarRewardState" + the cell's date as yyyyMMdd, so the next year's calendar starts unclaimed.
#include <string>
#include <vector>

#include "economy/LotteryReward.h"
#include "economy/SeasonalEventManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class AdventCalendarReward : public engine::Component {
  ENGINE_TYPE(AdventCalendarReward)
 public:
  static constexpr const char* AdventCalendarRewardStateKey = "AdventCalendarRewardState";

  struct RewardPreview {
    static void Reflect(engine::FieldsBuilder<RewardPreview>& b);
    engine::Ref<LotteryReward> reward;
    engine::Ref<engine::Image> iconImage;
    engine::Ref<engine::TextBase> quantityText;
  };

  static void Reflect(engine::FieldsBuilder<AdventCalendarReward>& b);

  SeasonalEventManager::Date unlockingDate;
  engine::DateTime unlockingDateTime;
  bool hasBeenClaimed = false;
  float scaleFactor = 1.0f;
  engine::Ref<engine::Button> button;
  engine::Ref<engine::TextBase> dayText;
  engine::Ref<engine::Object> claimedLayer, lockedLayer, rewardLayer, snowEffect;
  std::vector<RewardPreview> rewardPreviews;

  void SetHasBeenClaimed(bool value);
  void Initialize();
  void UpdateDisplay();
  // Strictly after the cell's date.
  bool IsUnlocked() const;
  void OnStateChanged();
  void OnClick();
  void Claim();
  std::string Key() const;
};

}  // namespace game
