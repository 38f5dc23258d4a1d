#pragma once
// One season of the season pass, as the designers describe it: the track of steps with a free and a
// premium reward each, the season's length and the jackpot portions past the last step. The manager runs
// on a copy, so the collected flags of the copy are the running state and the asset itself never changes.
#include <string>
#include <vector>

#include "economy/Blister.h"
#include "economy/CurrencyManager.h"
#include "economy/LootBoxController.h"
#include "engine/kernel/Asset.h"
#include "engine/object/Reflection.h"
#include "squad/SkinScript_Hero.h"

namespace game {

// The season's content, copyable so the manager can run on its own copy.
class BattlePassData {
 public:
  class Item {
   public:
    enum class RewardType { NONE = 0, KEY = 1, GEMS = 2, GOLD = 3, SKIN = 4, BLISTER = 5, LOOTBOX = 6 };
    static void Reflect(engine::FieldsBuilder<Item>& b);

    RewardType type = RewardType::NONE;
    LootBoxController::Size lootboxType = LootBoxController::Size::Small;
    Blister::Type blisterType = Blister::Type::Common;
    ::game::skinType skinType = ::game::skinType::Normal;
    std::string icon;
    // Counts for keys, gems and gold only.
    int quantity = 0;
    bool isCollected = false;
  };

  class Step {
   public:
    static void Reflect(engine::FieldsBuilder<Step>& b);

    // Experience that opens this step from the previous one.
    int requiredXP = 100;
    int unlockPrice = 30;
    // Soft: gold, Hard: gems; Seasonal offers no skip.
    CurrencyType unlockCurrency = CurrencyType::Hard;
    Item premiumItem;
    Item freeItem;
  };

  std::string cover;
  // Days, counted from the player's own start of the season.
  int duration = 30;
  // Position among the premium pass offers.
  int seasonIndex = 0;
  // Names the season's file and its jackpot key.
  std::string id;
  std::vector<Step> steps;
  int extraStepsRequiredXP = 100;
  int extraStepsGoldsReward = 1000;

  int StepCount() const { return static_cast<int>(steps.size()); }
};

class BattlePass : public engine::Asset, public BattlePassData {
  ENGINE_TYPE(BattlePass)

 public:
  static void Reflect(engine::FieldsBuilder<BattlePass>& b);
  void OnLoaded(engine::LoadContext& ctx) override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::BattlePassData::Item::RewardType, {"NONE", game::BattlePassData::Item::RewardType::NONE},
                  {"KEY", game::BattlePassData::Item::RewardType::KEY},
                  {"GEMS", game::BattlePassData::Item::RewardType::GEMS},
                  {"GOLD", game::BattlePassData::Item::RewardType::GOLD},
                  {"SKIN", game::BattlePassData::Item::RewardType::SKIN},
                  {"BLISTER", game::BattlePassData::Item::RewardType::BLISTER},
                  {"LOOTBOX", game::BattlePassData::Item::RewardType::LOOTBOX})
