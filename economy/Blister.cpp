/*
 * Draws the content of a card pack: two currency amounts and a list of cards picked from a
 * filtered copy of the pool. DrawContent replaces the previous result, which stays on the object
 * for readers until the next draw or reset.
 */
#include "economy/Blister.h"

#include "engine/math/Random.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(Blister, engine::Component, "Blister")

void Blister::Reflect(engine::FieldsBuilder<Blister>& b) {
  b.Field("blisterName", &Blister::blisterName)
      .Field("ID", &Blister::ID)
      .Field("rarity", &Blister::rarity)
      .Field("model", &Blister::model)
      .Field("newUnitOdds", &Blister::newUnitOdds)
      .Field("unlockingDuration", &Blister::unlockingDuration)
      .Field("cardTypesCap", &Blister::cardTypesCap)
      .Field("potentialCards", &Blister::potentialCards)
      .Field("cardOdds", &Blister::cardOdds)
      .Field("cardsAmount", &Blister::cardsAmount)
      .Field("minMaxSoftCurrency", &Blister::minMaxSoftCurrency)
      .Field("minMaxHardCurrency", &Blister::minMaxHardCurrency)
      .Field("closedSprite", &Blister::closedSprite)
      .Field("openSprite", &Blister::openSprite);
}

void Blister::OnApplicationQuit() {
  ResetContent();
}

// Clears the cards only; both currency amounts keep their last roll until DrawContent runs again.
void Blister::ResetContent() {
  cards.clear();
}

void Blister::DrawContent() {
  ResetContent();
  softCurrency = RollRange(static_cast<int>(minMaxSoftCurrency.x), static_cast<int>(minMaxSoftCurrency.y));
  hardCurrency = RollRange(static_cast<int>(minMaxHardCurrency.x), static_cast<int>(minMaxHardCurrency.y));
  // Works on a copy, since the filters below narrow the list and potentialCards must survive for
  // later draws.
  CardList pool = potentialCards;
  KeepDrawable(pool, LevelManager::GetPlayerPrefCurrentTheme());
  if (engine::Random::value() <= newUnitOdds) {
    CardList unseen;
    for (const auto& ref : pool)
      if (ref->GetEXP() == 0 && ref->GetLevel() == 0) unseen.push_back(ref);
    // If each card left in the pool already has experience or a level, the pool stays as it is, so
    // a successful roll does not empty it.
    if (!unseen.empty()) pool = std::move(unseen);
  }
  DrawCards(pool, cardOdds, cardTypesCap, cardsAmount, cards);
}

}  // namespace game
