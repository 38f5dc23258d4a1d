#pragma once
// The video on the won-box preview popup that takes the box and leaves for the menu.
#include "engine/object/Handle.h"
#include "publisher/RewardedButton.h"

namespace game {

class LootboxPopupManager;

class RewardedButtonOpenNow : public RewardedButton {
  ENGINE_TYPE(RewardedButtonOpenNow)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonOpenNow>& b);

  engine::Ref<LootboxPopupManager> lootboxPopupManager;

  void CollectReward() override;
};

}  // namespace game
