#pragma once
// One squad-card slot of the daily shop: copies of one unit card, each worth one experience point. Slot 0
// is free, slots 1 to 3 cost gold and the others gems, at the copies times the rarity's price per copy.
// The slot keeps its kind, copies and sold state for the day under keys named after its index.
#include <string>

#include "engine/ui/Slider.h"
#include "shop/ButtonShop.h"
#include "shop/RareteInfoCard.h"

namespace game {

class SquaddieCard;

class BuyUnitCard_Button : public ButtonShop {
  ENGINE_TYPE(BuyUnitCard_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyUnitCard_Button>& b);

  static constexpr const char* kSquadPackBoughtKey = "SquadPackBought";
  static constexpr const char* kLastUnlockedUnitKey = "LastUnlockedUnit";
  static constexpr const char* kBoughtAchievement = "SQUAD_CARDS_BOUGHT";
  static constexpr int kLastGoldSlot = 3;
  static constexpr float kBarSeconds = 0.2f;

  int index = 0;
  bool alreadyBought = false;
  engine::Ref<SquaddieCard> cardUnit;
  engine::Ref<engine::TextBase> countCards_Text;
  engine::Ref<engine::TextBase> textXp;
  engine::Ref<engine::Slider> sliderXP;
  engine::Ref<engine::Image> unit_Image;
  engine::Ref<engine::Object> soldOutObj;
  engine::Ref<engine::Object> PriceObj;
  RareteInfoCard rarete;

  std::string KindKey() const { return "EnumUnit_" + std::to_string(index); }
  std::string CountKey() const { return "CountCard_" + std::to_string(index); }
  std::string BoughtKey() const { return "AlreadyBought_" + std::to_string(index); }

  // Restores the slot from its keys.
  void InitCard();
  // Puts a freshly drawn card in the slot.
  void InitCard(SquaddieCard& card);
  void EditPlayerPerfs(SquaddieCard& card);
  void InitDataCard();
  void InitButton() override;
  void EditInfo();
  void EditCards();
  void Reset();
  void SetAlreadyBought(bool bought);

  void TryBuyItem() override;
  void BuyItem() override;
  bool IsBuyable() const override;
};

}  // namespace game
