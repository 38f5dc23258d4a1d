#pragma once
// The video on the full-slots popup that opens the won small box at once.
#include "engine/object/Handle.h"
#include "publisher/RewardedButton.h"

namespace game {

class LootBoxController;
class SlotsFullPopUpManager;

class RewardedButtonOpenNowLootbox : public RewardedButton {
  ENGINE_TYPE(RewardedButtonOpenNowLootbox)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonOpenNowLootbox>& b);

  engine::Ref<SlotsFullPopUpManager> slotsFullPopUpManager;
  engine::Ref<LootBoxController> lootboxToOpen;

  void CollectReward() override;
  // The control stays in place, only no longer usable: the popup closes around it.
  void DisableButton() override;
};

}  // namespace game
