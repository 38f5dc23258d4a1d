#include "squad/SquadManager.h"

namespace game {

ENGINE_REGISTER(SquadManager, engine::Component, "SquadManager")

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

}  // namespace game
