/*
 * Searches and draws from the list of unit cards, reading the level and experience each card last
 * loaded. The random draws first narrow the list to the cards of the worlds reached, then split it
 * into owned and new ones. From OnStart to OnDestroy the collection also listens to the VIP state
 * and grants or withdraws the VIP unit when it changes.
 */
#include "squad/SquadManager.h"

#include "core/Extender.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "engine/math/Random.h"
#include "flow/LevelManager.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(SquadManager, engine::Component, "SquadManager")

void SquadManager::Reflect(engine::FieldsBuilder<SquadManager>& b) {
  b.Field("cards", &SquadManager::cards);
}

namespace {

// A card without stats counts as unlocked from world 0. Premium cards are refused whatever the
// world.
bool Reachable(const SquaddieCard& card, int world) {
  const int unlock = card.unitStats ? card.unitStats->worldUnlocked : 0;
  return unlock <= world && card.cardRarete != rareteCard::Premium;
}

template <class T>
T* Pick(const std::vector<T*>& from) {
  // The list must not be empty, and the draw relies on Range leaving out its upper bound.
  return from[static_cast<std::size_t>(engine::Random::Range(0, static_cast<int>(from.size())))];
}

}  // namespace

void SquadManager::OnCreate() {
  Instance = this;
}

void SquadManager::OnStart() {
  if (VIPManager* vip = VIPManager::Instance.get())
    vipChanged_ = vip->OnVIPStateChanged.Add([this](bool state) { UnlockVIPUnit(state); }, this);
}

void SquadManager::OnDestroy() {
  if (VIPManager* vip = VIPManager::Instance.get()) vip->OnVIPStateChanged.Remove(vipChanged_);
  // A collection created later may already have taken Instance, so only its current holder clears
  // it.
  if (Instance.get() == this) Instance = nullptr;
}

void SquadManager::UpdateCardsInfos() {
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get()) card->UpdateCardInfos();
}

SquaddieCard* SquadManager::GetCard(UnitType type) const {
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get(); card && card->typeUnit == type) return card;
  engine::Log::Error("Pas de " + std::string(UnitTypeName(type)) + " dans la liste ! ");
  return nullptr;
}

SquaddieCard* SquadManager::GetCardByString(std::string_view stringType) const {
  for (const auto& ref : cards) {
    SquaddieCard* card = ref.get();
    if (card && UnitTypeName(card->typeUnit) == stringType) return card;
  }
  return nullptr;
}

// IsUpgradable refreshes and redraws each card that has stats, so this count is more than a plain
// read.
int SquadManager::GetAllUpgradableUnits() const {
  int count = 0;
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get(); card && card->IsUpgradable()) ++count;
  return count;
}

std::optional<std::vector<SquaddieCard*>> SquadManager::GetRandomCards(int count, float chancesForNewUnit) {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  listAvailableWorld.clear();
  for (const auto& ref : cards)
    if (SquaddieCard* card = ref.get(); card && Reachable(*card, world)) listAvailableWorld.push_back(card);

  // Only the experience tells owned from unowned here: a card whose copies all went into levels counts as
  // unowned and may be offered again.
  std::vector<SquaddieCard*> owned, unowned;
  for (SquaddieCard* card : listAvailableWorld) (card->exp <= 0 ? unowned : owned).push_back(card);
  std::erase_if(owned, [](const SquaddieCard* card) { return card->lvl >= card->MaxLevel(); });
  Extender::Shuffle(owned);
  // New cards only fill the places that owned ones leave open. With count 3, one owned and four
  // new cards, two new ones move over and two stay for the swap at the end.
  while (static_cast<int>(owned.size()) < count && !unowned.empty()) {
    Extender::Shuffle(unowned);
    owned.push_back(unowned.front());
    unowned.erase(unowned.begin());
  }

  // This counts all reachable cards, including owned ones dropped for being at their top level, so
  // a draw that passes can still return fewer than count.
  if (static_cast<int>(listAvailableWorld.size()) < count) {
    engine::Log::Error("You are asking for too much cards !");
    engine::Log::Error("Cards Ask : " + std::to_string(count));
    engine::Log::Error("Cards Availables : " + std::to_string(listAvailableWorld.size()));
    return std::nullopt;
  }

  std::vector<SquaddieCard*> result;
  while (static_cast<int>(result.size()) < count && !owned.empty()) {
    const int i = engine::Random::Range(0, static_cast<int>(owned.size()));
    result.push_back(owned[static_cast<std::size_t>(i)]);
    owned.erase(owned.begin() + i);
  }
  // Cards moved over above have left the unowned list, so the swap cannot bring in a duplicate.
  const float r = engine::Random::Range(0.0f, 1.0f);
  // An empty draw has no last entry to swap.
  if (chancesForNewUnit >= r && !unowned.empty() && !result.empty()) result.back() = Pick(unowned);
  return result;
}

// Here a level above 0 also makes a card owned, even with no experience left. Asking for an owned
// card never yields a new one.
SquaddieCard* SquadManager::GetUnlockableCardNewOrOld(bool isNewCard) const {
  const int world = LevelManager::GetPlayerPrefCurrentTheme();
  std::vector<SquaddieCard*> owned, fresh;
  for (const auto& ref : cards) {
    SquaddieCard* card = ref.get();
    if (card == nullptr || !Reachable(*card, world)) continue;
    (card->lvl > 0 || card->exp > 0 ? owned : fresh).push_back(card);
  }
  if (isNewCard && !fresh.empty()) return Pick(fresh);
  return owned.empty() ? nullptr : Pick(owned);
}

void SquadManager::UnlockVIPUnit(bool newState) {
  SquaddieCard* card = GetCard(kVIPUnit);
  if (newState) {
    if (card) {
      // AddExp adds to the value in memory, so the stored experience is loaded first.
      card->UpdateCardInfos();
      card->AddExp(1, nullptr);
    }
    ZqPlayerPrefs::SetInt(UnitsManager::CountKey(kVIPUnit), 1);
  } else {
    // Only the experience is cleared; the card's level stays.
    if (card) card->SetExp(0);
    ZqPlayerPrefs::SetInt(UnitsManager::CountKey(kVIPUnit), 0);
  }
}

}  // namespace game
