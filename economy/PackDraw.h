#pragma once
// The card draw shared by loot boxes and card packs: a weighted pick by card grade over a pool, with a cap
// on the number of distinct units of one opening.
#include <vector>

#include "engine/object/Handle.h"
#include "squad/SquaddieCard.h"

namespace game {

using CardList = std::vector<engine::Ref<SquaddieCard>>;

// Each step rolls anew in [0, remaining total] against the weight still in play, which gives every index
// the chance of its weight; the last index when no step took (and with every weight 0).
int GetRandomWeightedIndex(const std::vector<float>& weights, int elements);

// Appends `cardsAmount` picks from `pool` to `cards`, weighted by `cardOdds` per grade. Once `cardTypesCap`
// distinct units are in, only units already in `cards` are kept (a pick of another is drawn again). The
// pool must hold no card without a grade weight.
void DrawCards(const CardList& pool, const std::vector<int>& cardOdds, int cardTypesCap, int cardsAmount,
               CardList& cards);

// Drops the cards of units unlocked in a later world than `world` and the premium cards (premium units are
// never drawn: packs have no weight for them), walking from the last card to the first.
void KeepDrawable(CardList& pool, int world);

// Distinct units among the cards.
int CardTypesAmount(const CardList& cards);

// Designers' ranges: an integer in [min, max), min when the range is empty.
int RollRange(int min, int max);

}  // namespace game
