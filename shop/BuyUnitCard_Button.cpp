/*
 * Runs a daily card slot from draw to sale. A fresh card goes through EditPlayerPerfs, which
 * stores its kind and count, while the other InitCard reads them back. Both then call InitDataCard
 * before InitButton, because the price needs the count that InitDataCard loads. InitButton ends in
 * EditInfo, which shows the slot as sold, free or priced. BuyItem turns the copies into experience
 * and stores the sale, so a reloaded slot stays sold until the flag is cleared.
 */
#include "shop/BuyUnitCard_Button.h"

#include <algorithm>
#include <memory>

#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "engine/store/SettingsStore.h"
#include "engine/tween/Tweens.h"
#include "shop/ShopManager_Game.h"
#include "squad/SquadManager.h"
#include "squad/SquaddieCard.h"
#include "squad/UnitStats.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BuyUnitCard_Button, ButtonShop, "BuyUnitCard_Button")

void BuyUnitCard_Button::Reflect(engine::FieldsBuilder<BuyUnitCard_Button>& b) {
  b.Field("index", &BuyUnitCard_Button::index)
      .Field("countCards_Text", &BuyUnitCard_Button::countCards_Text)
      .Field("textXp", &BuyUnitCard_Button::textXp)
      .Field("sliderXP", &BuyUnitCard_Button::sliderXP)
      .Field("unit_Image", &BuyUnitCard_Button::unit_Image)
      .Field("soldOutObj", &BuyUnitCard_Button::soldOutObj)
      .Field("PriceObj", &BuyUnitCard_Button::PriceObj);
}

namespace {

std::string XpText(int exp) {
  return std::to_string(exp);
}

}  // namespace

void BuyUnitCard_Button::InitCard(SquaddieCard& card) {
  cardUnit = &card;
  EditPlayerPerfs(card);
  InitDataCard();
  InitButton();
}

// The sold flag is left alone here, so a slot sold earlier needs Reset or SetAlreadyBought(false)
// before its new card can be bought.
void BuyUnitCard_Button::EditPlayerPerfs(SquaddieCard& card) {
  const ShopManager_Game* shop = ShopManager_Game::Instance.get();
  const int drawn = shop ? shop->GetCountCards(card.cardRarete) : 0;
  // Integer division rounds the draw down to a multiple of 5: 17 gives 17 / 5 * 5 = 15, and 4
  // gives 0.
  ZqPlayerPrefs::SetInt(CountKey(), drawn / 5 * 5);
  engine::SettingsStore::Current().SetString(KindKey(), UnitTypeName(card.typeUnit));
}

void BuyUnitCard_Button::InitCard() {
  const std::string stored = engine::SettingsStore::Current().GetString(KindKey(), "Rifle");
  UnitType kind = ParseUnitType(stored).value_or(UnitType::Rifle);
  // The shop never sells the VIP unit; a reset slot reads as the first unit.
  if (kind == UnitType::None || kind == UnitType::Shock) kind = UnitType::Rifle;
  SquadManager* squad = SquadManager::Instance.get();
  SquaddieCard* card = squad ? squad->GetCard(kind) : nullptr;
  // When the squad has no card of the stored kind, an unlockable one stands in; the stored kind is
  // not rewritten.
  if (card == nullptr && squad != nullptr) card = squad->GetUnlockableCardNewOrOld(false);
  cardUnit = card;
  InitDataCard();
  InitButton();
}

void BuyUnitCard_Button::InitDataCard() {
  const SquaddieCard* card = cardUnit.get();
  if (engine::TextBase* titleText = itemTitle.get())
    titleText->text = card && card->unitStats ? card->unitStats->title : std::string();
  if (engine::Image* picture = unit_Image.get()) picture->sprite = card ? card->previewSprite : std::string();
  // A damaged count must not turn into a negative price.
  itemAmount = std::max(0, ZqPlayerPrefs::GetInt(CountKey(), 0));
  if (engine::TextBase* count = countCards_Text.get()) count->text = "x" + std::to_string(itemAmount);
}

void BuyUnitCard_Button::InitButton() {
  ButtonShop::InitButton();
  alreadyBought = ZqPlayerPrefs::GetInt(BoughtKey(), 0) == 1;
  typeBuy = index > kLastGoldSlot ? CurrencyType::Hard : CurrencyType::Soft;
  int price = 0;
  // Slot 0 skips the calculation and keeps price 0. In slot 2, 15 copies at 20 gold each would
  // cost 300.
  if (index != 0) {
    const ShopManager_Game* shop = ShopManager_Game::Instance.get();
    const SquaddieCard* card = cardUnit.get();
    // A missing card is priced as Common, and without the shop a default RareteInfoCard is used.
    rarete = shop ? shop->GetCardInfos(card ? card->cardRarete : rareteCard::Common) : RareteInfoCard{};
    price = itemAmount * (typeBuy == CurrencyType::Hard ? rarete.priceCardHard : rarete.priceCardSoft);
  }
  SetPrice(price, typeBuy);
  EditInfo();
}

void BuyUnitCard_Button::EditInfo() {
  SetShown(soldOutObj, alreadyBought);
  if (engine::Button* button = buttonItem.get()) button->interactable = !alreadyBought;
  // Free is judged by the price and not by the slot's index.
  const bool priced = priceItem != 0;
  if (priced) {
    SetShown(freeObj, false);
    SetShown(PriceObj, !alreadyBought);
  } else {
    SetShown(freeObj, !alreadyBought);
    SetShown(PriceObj, false);
  }
}

void BuyUnitCard_Button::EditCards() {
  SquaddieCard* card = cardUnit.get();
  if (card == nullptr) return;
  const int exp = card->GetEXP();
  if (engine::TextBase* text = textXp.get()) text->text = XpText(exp);
}

void BuyUnitCard_Button::Reset() {
  engine::SettingsStore::Current().SetString(KindKey(), "None");
  ZqPlayerPrefs::SetInt(CountKey(), 0);
  ZqPlayerPrefs::SetInt(BoughtKey(), 0);
}

void BuyUnitCard_Button::SetAlreadyBought(bool bought) {
  alreadyBought = bought;
  ZqPlayerPrefs::SetInt(BoughtKey(), bought ? 1 : 0);
}

bool BuyUnitCard_Button::IsBuyable() const {
  return !alreadyBought && ButtonShop::IsBuyable();
}

void BuyUnitCard_Button::TryBuyItem() {
  if (alreadyBought) return;
  ButtonShop::TryBuyItem();
}

void BuyUnitCard_Button::BuyItem() {
  ButtonShop::BuyItem();
  ZqPlayerPrefs::SetInt(kSquadPackBoughtKey, ZqPlayerPrefs::GetInt(kSquadPackBoughtKey, 0) + 1);
  SquaddieCard* card = cardUnit.get();
  if (card != nullptr) {
    // The experience held before the purchase is the base of both the new total and the count-up:
    // from 30 with 15 copies, the text runs from 30 to 45.
    const int before = card->GetEXP();
    card->UpdateCardInfos();
    // Level 0 without experience marks a card as newly unlocked, which can only be seen before
    // SetExp adds the copies.
    if (card->lvl == 0 && card->exp == 0 && card->unitStats)
      engine::SettingsStore::Current().SetString(kLastUnlockedUnitKey, card->unitStats->title);
    card->SetExp(before + itemAmount);
    if (engine::TextBase* text = textXp.get()) {
      engine::Ref<engine::TextBase> shown(text);
      auto value = std::make_shared<int>(before);
      // The tween shares ownership of its counter and checks its own reference to the label at
      // each step, so it depends on neither this button nor the label staying alive.
      engine::Tweens::To([value] { return *value; },
                         [value, shown](int v) {
                           *value = v;
                           if (engine::TextBase* t = shown.get()) t->text = XpText(v);
                         },
                         before + itemAmount, kBarSeconds);
    }
  }
  SetAlreadyBought(true);
  EditInfo();
  if (AchievementsManager* achievements = AchievementsManager::Instance.get())
    achievements->AddAchievementProgress(kBoughtAchievement, 1);
}

}  // namespace game
