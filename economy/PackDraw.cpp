/*
 * Draws the cards of a pack at random, with replacement, each card weighted by the odds of its
 * grade and the number of different cards held under a cap. The helpers around it narrow a pool
 * beforehand and count the units in a result.
 */
#include "economy/PackDraw.h"

#include <algorithm>

#include "engine/math/Random.h"

namespace game {

namespace {

// A small pool under a tight cap could redraw for ever; past this many redraws the last pick stands.
constexpr int kMaxRedraws = 100;

bool Holds(const CardList& cards, const SquaddieCard* card) {
  return std::any_of(cards.begin(), cards.end(), [&](const auto& ref) { return ref.get() == card; });
}

// A grade beyond the end of the odds list weighs nothing.
float GradeWeight(const SquaddieCard& card, const std::vector<int>& cardOdds) {
  const auto grade = static_cast<size_t>(card.cardRarete);
  return grade < cardOdds.size() ? static_cast<float>(cardOdds[grade]) : 0.0f;
}

}  // namespace

// Each index is tested against the weight still left. With weights 1, 1, 2 the first wins 1 in 4,
// the second 1 in 3 of the rest, and the last takes what remains, half of all draws, without a
// roll.
int GetRandomWeightedIndex(const std::vector<float>& weights, int elements) {
  float remaining = 0.0f;
  for (float w : weights) remaining += w;
  for (int i = 0; i < elements - 1 && i < static_cast<int>(weights.size()); ++i) {
    const float w = weights[static_cast<size_t>(i)];
    if (engine::Random::Range(0.0f, remaining) < w) return i;
    remaining -= w;
  }
  return elements < 2 ? 0 : elements - 1;
}

void DrawCards(const CardList& pool, const std::vector<int>& cardOdds, int cardTypesCap, int cardsAmount,
               CardList& cards) {
  if (pool.empty() || cardTypesCap < 1) return;
  std::vector<float> weights;
  weights.reserve(pool.size());
  for (const auto& ref : pool) weights.push_back(ref ? GradeWeight(*ref, cardOdds) : 0.0f);
  const int elements = static_cast<int>(pool.size());
  int distinct = 0;
  for (int n = 0; n < cardsAmount; ++n) {
    SquaddieCard* picked = pool[static_cast<size_t>(GetRandomWeightedIndex(weights, elements))].get();
    if (distinct < cardTypesCap) {
      // Cards already in `cards` before the call do not use up the cap.
      if (!Holds(cards, picked)) ++distinct;
    } else {
      // Once the cap is reached, only repeats are wanted: with a cap of 2 and A and B drawn, it
      // redraws until A or B comes up.
      for (int redraw = 0; redraw < kMaxRedraws && !Holds(cards, picked); ++redraw)
        picked = pool[static_cast<size_t>(GetRandomWeightedIndex(weights, elements))].get();
    }
    cards.emplace_back(picked);
  }
}

void KeepDrawable(CardList& pool, int world) {
  // Runs backwards so that erasing does not shift entries still to be visited.
  for (size_t i = pool.size(); i-- > 0;) {
    const SquaddieCard* card = pool[i].get();
    const bool later = card && card->unitStats && world < card->unitStats->worldUnlocked;
    if (!card || later || card->cardRarete == rareteCard::Premium) pool.erase(pool.begin() + static_cast<long>(i));
  }
}

// Counts by unit, so two different cards sharing the same stats count once; null references are
// skipped.
int CardTypesAmount(const CardList& cards) {
  std::vector<const UnitStats*> units;
  for (const auto& ref : cards)
    if (const SquaddieCard* card = ref.get())
      if (std::find(units.begin(), units.end(), card->unitStats.get()) == units.end())
        units.push_back(card->unitStats.get());
  return static_cast<int>(units.size());
}

int RollRange(int min, int max) {
  return engine::Random::Range(min, max);
}

}  // namespace game
