#pragma once
// One slot of the squad-upgrade popup: rewards drawn at random from its own list (unit kinds the player owns,
// or squad perks), sold together once for gems. The draw is saved as positions in the slot's filtered list,
// so the same offer stays until a new run resets it or a rewarded video rerolls it.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class LotteryReward;
class PurchaseValidationController;

class UpgradeSquadButton : public engine::Component {
  ENGINE_TYPE(UpgradeSquadButton)

 public:
  static void Reflect(engine::FieldsBuilder<UpgradeSquadButton>& b);

  static constexpr const char* kBoughtKey = "HasBeenBoughtKey";
  static constexpr const char* kInitializedKey = "HasBeenInitializedKey";
  static constexpr const char* kRewardIndexKey = "RewardIndexKey";
  static constexpr const char* kUpgradesBoughtKey = "UpgradesBought";
  // A draw gives up looking for a reward no slot holds after this many picks.
  static constexpr int kMaxPicks = 500;

  std::string ID;
  int rewardsAmount = 1;
  int price = 0;
  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::Image> previewImage;
  engine::Ref<engine::Object> boughtLayout;
  engine::Ref<PurchaseValidationController> purchaseValidationController;
  std::vector<engine::Ref<LotteryReward>> potentialLotteryRewards;
  std::vector<engine::Ref<LotteryReward>> rewards;

  bool HasBeenBought() const { return hasBeenBought; }
  void SetHasBeenBought(bool value);

  void Initialize();
  // The owned unit kinds and the perks of potentialLotteryRewards, in its order.
  std::vector<LotteryReward*> GetFilteredPotentialRewards() const;
  void UpdateDisplay();
  void Reset();
  void Refresh();
  void Clear();
  void DrawContent();
  // Whether any slot of the popup offers that reward now.
  bool HasAlreadyBeenDrawn(const LotteryReward* reward) const;
  void OnClick();
  // With the gems, asks the gem confirmation, which runs Buy once the player confirms.
  void TryBuy();
  void Buy();

  std::string RewardIndexKey(int i) const { return kRewardIndexKey + ID + std::to_string(i); }

 private:
  bool hasBeenBought = false;
};

}  // namespace game
