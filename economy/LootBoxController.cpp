/*
 * Holds what one opening of a loot box gives: the card copies, the gold and the gems. DrawContent
 * rolls it from the designers' ranges: ResetContent rolls the amounts, the assured cards go in
 * first, and DrawCards fills the rest from a filtered pool. SetContent writes fixed parts instead
 * and rolls nothing. Both write the same fields, so the content has to be read before the box is
 * filled again.
 */
#include "economy/LootBoxController.h"

#include "engine/log/Log.h"
#include "flow/LevelManager.h"
#include "squad/SquadManager.h"

namespace game {

ENGINE_REGISTER(LootBoxController, engine::Component, "LootBoxController")

void ContenuLootBox::Reflect(engine::FieldsBuilder<ContenuLootBox>& b) {
  b.Field("type", &ContenuLootBox::type)
      .Field("cardType", &ContenuLootBox::cardType)
      .Field("amount", &ContenuLootBox::amount);
}

void LootBox_Template::Reflect(engine::FieldsBuilder<LootBox_Template>& b) {
  b.Field("contenu", &LootBox_Template::contenu);
}

void LootBoxController::Reflect(engine::FieldsBuilder<LootBoxController>& b) {
  b.Field("nameCase", &LootBoxController::nameCase)
      .Field("size", &LootBoxController::size)
      .Field("ID", &LootBoxController::ID)
      .Field("unlockingDuration", &LootBoxController::unlockingDuration)
      .Field("minCardsAmount", &LootBoxController::minCardsAmount)
      .Field("maxCardsAmount", &LootBoxController::maxCardsAmount)
      .Field("cardTypesCap", &LootBoxController::cardTypesCap)
      .Field("potentialCards", &LootBoxController::potentialCards)
      .Field("assuredCards", &LootBoxController::assuredCards)
      .Field("cardOdds", &LootBoxController::cardOdds)
      .Field("minSoftCurrency", &LootBoxController::minSoftCurrency)
      .Field("maxSoftCurrency", &LootBoxController::maxSoftCurrency)
      .Field("minHardCurrency", &LootBoxController::minHardCurrency)
      .Field("maxHardCurrency", &LootBoxController::maxHardCurrency)
      .Field("closedSprite", &LootBoxController::closedSprite)
      .Field("openSprite", &LootBoxController::openSprite);
}

void LootBoxController::OnApplicationQuit() {
  ResetContent();
}

void LootBoxController::ResetContent() {
  cards.clear();
  softCurrency = RollRange(minSoftCurrency, maxSoftCurrency);
  hardCurrency = RollRange(minHardCurrency, maxHardCurrency);
  // This is the whole budget of copies; DrawContent takes the assured cards out of it before the
  // random draw.
  cardsAmount = RollRange(minCardsAmount, maxCardsAmount);
}

void LootBoxController::DrawContent() {
  ResetContent();
  for (const auto& card : assuredCards) {
    cards.push_back(card);
    // With 8 rolled and 2 assured cards, 6 copies are left for the pool.
    --cardsAmount;
  }
  // Filtering works on a copy, since erasing from potentialCards itself would narrow the
  // designers' pool for later openings.
  CardList pool = potentialCards;
  // A box set up without a pool ends here with its assured cards and rolled currency, and gets
  // none of the compensation below.
  if (pool.empty()) return;
  KeepDrawable(pool, LevelManager::GetPlayerPrefCurrentTheme());
  // Units at their top level gain nothing from more copies.
  for (size_t i = pool.size(); i-- > 0;) {
    // The loop runs from the back, so an erase shifts just the entries that were already examined.
    SquaddieCard& card = *pool[i];
    card.UpdateCardInfos();
    if (card.lvl >= card.MaxLevel()) pool.erase(pool.begin() + static_cast<long>(i));
  }
  if (pool.empty()) {
    // The box pays for the cards it could not hold.
    softCurrency += (cardsAmount / 2) * 20;
    // The division is whole and pays by pairs: 7 remaining cards give 7 / 2 = 3, so 60 gold and 6
    // gems, and the odd card adds nothing.
    hardCurrency += (cardsAmount / 2) * 2;
    return;
  }
  DrawCards(pool, cardOdds, cardTypesCap, cardsAmount, cards);
}

// The squad's own card is preferred and the box's pools are the fallback. When neither has the
// unit, the error is logged and the result is null, which callers must test.
SquaddieCard* LootBoxController::CardOf(UnitType type) const {
  if (const SquadManager* squad = SquadManager::Instance.get())
    if (SquaddieCard* card = squad->GetCard(type)) return card;
  // Outside the squad screens the box's own pools hold the same cards (their state lives in the keys).
  for (const CardList* list : {&potentialCards, &assuredCards})
    for (const auto& ref : *list)
      if (SquaddieCard* card = ref.get(); card && card->typeUnit == type) return card;
  engine::Log::Error("No card of this kind for the scripted content");
  return nullptr;
}

// Parts of the same kind add up, so two gold parts of 100 and 50 give 150. Card levels and pools
// are not consulted for the amounts.
void LootBoxController::SetContent(const LootBox_Template& scripted) {
  cards.clear();
  softCurrency = hardCurrency = cardsAmount = 0;
  for (const ContenuLootBox& part : scripted.contenu) {
    switch (part.type) {
      case ContenuLootBox::ContenuType::Gem:
        hardCurrency += part.amount;
        break;
      case ContenuLootBox::ContenuType::Gold:
        softCurrency += part.amount;
        break;
      case ContenuLootBox::ContenuType::Cards: {
        SquaddieCard* card = CardOf(part.cardType);
        // A part with amount 3 puts the same card in the list three times. The test on card keeps
        // an unknown unit from adding null entries.
        for (int copy = 0; card && copy < part.amount; ++copy) cards.emplace_back(card);
        cardsAmount += part.amount;
        break;
      }
    }
  }
}

}  // namespace game
