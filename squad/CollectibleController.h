#pragma once
// A floating pickup of a level: coins, heals, gems, perks, keys and seasonal currency. So far what a cleared
// room and the hero's touch need of it: its kind, its perk, its value, the unit it flies to and whether it was
// taken.
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class UnitController;

enum class CollectibleType {
  None = 0,
  Coin = 1,
  Heal = 2,
  Lootbox = 3,
  gem = 4,
  Perk = 5,
  Key = 6,
  Blister = 7,
  SeasonalCurrency = 8
};

enum class CollectiblePerk { Drone = 0, FireRate = 1, Shield = 2, Damage = 3, Speed = 4 };

class CollectibleController : public engine::Component {
 public:
  ENGINE_TYPE(CollectibleController)

 public:
  static void Reflect(engine::FieldsBuilder<CollectibleController>& b);

  CollectibleType type = CollectibleType::Coin;
  CollectiblePerk perk = CollectiblePerk::Drone;
  int value = 10;
  bool isFromChest = false;
  bool isFromPerks = false;
  // The unit the pickup is flying to, or none.
  engine::Ref<UnitController> targetUnit;
  // Its effect was granted: a second touch grants nothing.
  bool hasBeenPickedUp = false;

  // Which perk a perk pickup grants.
  void SetPerk(CollectiblePerk newPerk) { perk = newPerk; }
};

}  // namespace game

ENGINE_ENUM_NAMES(game::CollectibleType, {"None", game::CollectibleType::None},
                  {"Coin", game::CollectibleType::Coin}, {"Heal", game::CollectibleType::Heal},
                  {"Lootbox", game::CollectibleType::Lootbox}, {"gem", game::CollectibleType::gem},
                  {"Perk", game::CollectibleType::Perk}, {"Key", game::CollectibleType::Key},
                  {"Blister", game::CollectibleType::Blister},
                  {"SeasonalCurrency", game::CollectibleType::SeasonalCurrency})
ENGINE_ENUM_NAMES(game::CollectiblePerk, {"Drone", game::CollectiblePerk::Drone},
                  {"FireRate", game::CollectiblePerk::FireRate}, {"Shield", game::CollectiblePerk::Shield},
                  {"Damage", game::CollectiblePerk::Damage}, {"Speed", game::CollectiblePerk::Speed})
