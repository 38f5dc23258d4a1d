#pragma once
// How many copies of a card of one rarity the daily shop sells, and the price of a copy in gold and gems.
#include "engine/object/Reflection.h"
#include "squad/Card.h"

namespace game {

struct RareteInfoCard {
  rareteCard type = rareteCard::Common;
  // Smallest and largest number of copies, both included.
  glm::vec2 rangeCards{5.0f, 5.0f};
  int priceCardSoft = 0;
  int priceCardHard = 0;

  static void Reflect(engine::FieldsBuilder<RareteInfoCard>& b) {
    b.Field("type", &RareteInfoCard::type)
        .Field("rangeCards", &RareteInfoCard::rangeCards)
        .Field("priceCardSoft", &RareteInfoCard::priceCardSoft)
        .Field("priceCardHard", &RareteInfoCard::priceCardHard);
  }
};

}  // namespace game
