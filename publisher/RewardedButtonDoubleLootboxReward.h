#pragma once
// The video on the opened-pack recap that doubles one of the won entries.
#include "engine/object/Handle.h"
#include "publisher/RewardedButton.h"

namespace game {

class LootBoxRecapPopUpManager;

class RewardedButtonDoubleLootboxReward : public RewardedButton {
  ENGINE_TYPE(RewardedButtonDoubleLootboxReward)
 public:
  static void Reflect(engine::FieldsBuilder<RewardedButtonDoubleLootboxReward>& b);

  engine::Ref<LootBoxRecapPopUpManager> lootBoxRecapPopUpManager;

  void CollectReward() override;
};

}  // namespace game
