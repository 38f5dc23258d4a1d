#include "squad/SquadManager.h"

#include <algorithm>
#include <string>

#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "flow/LevelManager.h"

namespace game {

ENGINE_REGISTER(SquadManager, engine::Component, "SquadManager")

void SquadManager::Reflect(engine::FieldsBuilder<SquadManager>& b) {
  b.Field("cards", &SquadManager::cards);
}

namespace {

bool Reachable(const SquaddieCard& card, int world) {
  const int unlock = card.unitStats ? card.unitStats->worldUnlocked : 0;
  return unlock <= world && card.cardRarete != rareteCard::Premium;
}

bool Owned(const SquaddieCard& card) {
  return card.lvl > 0 || card.exp > 0;
}

template <class T>
T* Pick(const std::vector<T*>& from) {
  return from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

}  // namespace

void SquadManager::OnCreate() {
  if (SquadManager* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void SquadManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void SquadManager::UpdateCardsInfos() {
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get()) card->UpdateCardInfos();
}

SquaddieCard* SquadManager::GetCardByString(std::string_view stringType) const {
  for (const auto& ref : cards) {
    SquaddieCard* card = ref.get();
    if (card && UnitTypeName(card->typeUnit) == stringType) return card;
  }
  return nullptr;
}

SquaddieCard* SquadManager::GetCard(UnitType type) const {
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get(); card && card->typeUnit == type) return card;
  engine::Log::Error("Pas de " + std::string(UnitTypeName(type)) + " dans la liste ! ");
  return nullptr;
}

std::optional<std::vector<SquaddieCard*>> SquadManager::GetRandomCards(int count, float chancesForNewUnit) {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  std::vector<SquaddieCard*> reachable, owned, unowned;
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get(); card && Reachable(*card, world)) reachable.push_back(card);
  if (static_cast<int>(reachable.size()) < count) {
    engine::Log::Error("You are asking for too much cards !");
    return std::nullopt;
  }
  for (SquaddieCard* card : reachable) (Owned(*card) ? owned : unowned).push_back(card);
  engine::Random::Shuffle(owned);
  engine::Random::Shuffle(unowned);
  std::vector<SquaddieCard*> result;
  for (SquaddieCard* card : owned)
    if (static_cast<int>(result.size()) < count) result.push_back(card);
  std::size_t nextUnowned = 0;
  while (static_cast<int>(result.size()) < count && nextUnowned < unowned.size())
    result.push_back(unowned[nextUnowned++]);
  std::vector<SquaddieCard*> left(unowned.begin() + static_cast<std::ptrdiff_t>(nextUnowned), unowned.end());
  if (!result.empty() && !left.empty() && engine::Random::Range(0.0f, 1.0f) <= chancesForNewUnit)
    result.back() = Pick(left);
  return result;
}

SquaddieCard* SquadManager::GetUnlockableCardNewOrOld(bool isNewCard) const {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  std::vector<SquaddieCard*> owned, fresh;
  for (const auto& ref : cards) {
    SquaddieCard* card = ref.get();
    if (card == nullptr || !Reachable(*card, world)) continue;
    (Owned(*card) ? owned : fresh).push_back(card);
  }
  if (isNewCard && !fresh.empty()) return Pick(fresh);
  return owned.empty() ? nullptr : Pick(owned);
}

}  // namespace game
