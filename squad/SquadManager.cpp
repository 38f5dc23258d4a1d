#include "squad/SquadManager.h"

#include <string>

#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(SquadManager, engine::Component, "SquadManager")

void SquadManager::Reflect(engine::FieldsBuilder<SquadManager>& b) {
  b.Field("cards", &SquadManager::cards);
}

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

}  // namespace game
