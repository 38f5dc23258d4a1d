#pragma once
// One reward of the game, as the designers describe it: RewardManager grants it by its title.
#include <string>

#include "engine/object/Reflection.h"
#include "engine/kernel/Asset.h"
#include "squad/CollectibleController.h"

namespace game {

class LotteryReward : public engine::Asset {
  ENGINE_TYPE(LotteryReward)

 public:
  static void Reflect(engine::FieldsBuilder<LotteryReward>& b);

  // The reward's kind; None marks a unit card.
  CollectibleType type = CollectibleType::None;
  std::string title;
  std::string description;
  float weight = 1.0f;
  int price = 0;
  int quantity = 1;
  std::string renderSprite;
  std::string cardSprite;
  bool isUnique = false;
  // Run-time mark of the reels while they draw; it lives on the shared asset.
  bool hasBeenDistributed = false;
};

}  // namespace game
