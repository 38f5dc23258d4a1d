#pragma once
// A loot box (briefcase) definition: the designers' ranges and pools, and the content drawn for the
// opening under way. Every slot, button and reward naming a size shares one definition, so each opening
// overwrites the previous one's content.
#include <string>
#include <vector>

#include "economy/PackDraw.h"
#include "engine/object/Component.h"
#include "engine/object/Reflection.h"
#include "squad/UnitsManager.h"

namespace game {

// One fixed part of a scripted opening: copies of a unit's card, gold or gems.
struct ContenuLootBox {
  enum class ContenuType { Cards = 0, Gold = 1, Gem = 2 };
  ContenuType type = ContenuType::Cards;
  UnitType cardType = UnitType::None;
  int amount = 0;
  static void Reflect(engine::FieldsBuilder<ContenuLootBox>& b);
};

// The fixed content of one scripted opening.
struct LootBox_Template {
  std::vector<ContenuLootBox> contenu;
  static void Reflect(engine::FieldsBuilder<LootBox_Template>& b);
};

class LootBoxController : public engine::Component {
 public:
  ENGINE_TYPE(LootBoxController)

 public:
  // Reward titles: "METAL BRIEFCASE", "GOLD BRIEFCASE", "CARBON BRIEFCASE"; FTUE is the box of the first run.
  enum class Size { Small = 0, Medium = 1, Big = 2, FTUE = 3 };

  static void Reflect(engine::FieldsBuilder<LootBoxController>& b);

  std::string nameCase;
  Size size = Size::Small;
  std::string ID;
  int unlockingDuration = 0;  // seconds
  int minCardsAmount = 0;
  int maxCardsAmount = 0;  // exclusive
  int cardTypesCap = 1;
  CardList potentialCards;
  CardList assuredCards;
  std::vector<int> cardOdds;  // by grade: Common, Rare, Epic, Legendary
  int minSoftCurrency = 0;
  int maxSoftCurrency = 0;
  int minHardCurrency = 0;
  int maxHardCurrency = 0;
  std::string closedSprite;
  std::string openSprite;
  // One entry per card copy.
  CardList cards;
  int cardsAmount = 0;
  int softCurrency = 0;
  int hardCurrency = 0;

  void OnApplicationQuit() override;

  void DrawContent();
  void SetContent(const LootBox_Template& scripted);
  void ResetContent();

 private:
  // The collection's card of a kind.
  SquaddieCard* CardOf(UnitType type) const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::LootBoxController::Size, {"Small", game::LootBoxController::Size::Small},
                  {"Medium", game::LootBoxController::Size::Medium},
                  {"Big", game::LootBoxController::Size::Big}, {"FTUE", game::LootBoxController::Size::FTUE})
ENGINE_ENUM_NAMES(game::ContenuLootBox::ContenuType, {"Cards", game::ContenuLootBox::ContenuType::Cards},
                  {"Gold", game::ContenuLootBox::ContenuType::Gold}, {"Gem", game::ContenuLootBox::ContenuType::Gem})
