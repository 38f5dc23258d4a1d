#pragma once
// The popup for a won loot box that found all four slots taken: the box can be opened at once, for one gem
// per started ten minutes of its full countdown or, the small box only, for a video. Closing the popup
// without opening loses the box. In the run recap it also marks the recap's reward as dealt with.
#include <string>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class LootBoxController;
class PurchaseValidationController;
class RewardedButtonOpenNowLootbox;
class UIPanel_WorldProgress;

class SlotsFullPopUpManager : public engine::Component {
  ENGINE_TYPE(SlotsFullPopUpManager)
 public:
  static void Reflect(engine::FieldsBuilder<SlotsFullPopUpManager>& b);

  // The title of a won box waiting for the popup; empty once it was opened or lost.
  static constexpr const char* kExtraLootBox = "ExtraLootBox";
  static constexpr float kRecheckSeconds = 0.5f;

  // Set when the popup belongs to the run recap; absent in the menu.
  engine::Ref<UIPanel_WorldProgress> worldProgressPanel;
  engine::Ref<engine::TextBase> gemsOpeningPriceText;
  engine::Ref<engine::Image> lootboxPreview;
  engine::Ref<engine::Button> openNowButtonGems;
  engine::Ref<RewardedButtonOpenNowLootbox> openNowButtonRewarded;
  engine::Ref<engine::Object> openNowButtonRewardedLoading;
  engine::Ref<engine::Object> openNowButtonRewardedDescription;
  // The scene's confirmation when not set.
  engine::Ref<PurchaseValidationController> purchaseValidationController;
  int gemsOpeningPrice = 0;
  engine::Ref<LootBoxController> lootBox;

  void OnEnable() override;

  void CheckIfRewardedReady();
  void TryOpenNowGems();
  // Pays the price, then opens the box; confirmed by the gem confirmation.
  void OpenNowGems();
  void OpenNow();
  void Close();

  // One gem per started ten minutes of a box's full countdown, whatever the VIP state.
  static int OpeningPrice(const LootBoxController& box);

 private:
  void ShowPrice();
};

}  // namespace game
