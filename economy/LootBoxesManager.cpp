#include "economy/LootBoxesManager.h"

#include <set>

#include "core/ZqPlayerPrefs.h"
#include "engine/kernel/World.h"

namespace game {

ENGINE_REGISTER(LootBoxesManager, engine::Component, "LootBoxesManager")

void LootBoxesManager::Reflect(engine::FieldsBuilder<LootBoxesManager>& b) {
  b.Field("ftueLootBoxController", &LootBoxesManager::ftueLootBoxController)
      .Field("smallLootBoxController", &LootBoxesManager::smallLootBoxController)
      .Field("mediumLootBoxController", &LootBoxesManager::mediumLootBoxController)
      .Field("bigLootBoxController", &LootBoxesManager::bigLootBoxController)
      .Field("contenuControlMetal", &LootBoxesManager::contenuControlMetal)
      .Field("contenuControlGold", &LootBoxesManager::contenuControlGold)
      .Field("contenuControlCarbon", &LootBoxesManager::contenuControlCarbon);
}

void LootBoxesManager::OnCreate() {
  if (LootBoxesManager* live = instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  instance = this;
  engine::KeepAcrossLoads(&object());
}

void LootBoxesManager::OnDestroy() {
  if (instance.get() == this) instance = nullptr;
}

std::string LootBoxesManager::SlotKey(int slot) {
  return "Slot_" + std::to_string(slot) + "_ID";
}

std::string LootBoxesManager::ContenuIndexKey(LootBoxController::Size size) {
  for (const auto& [name, value] : engine::EnumNames<LootBoxController::Size>::Names())
    if (value == size) return std::string(Key_ContenuIndex) + "_" + name;
  return Key_ContenuIndex;
}

LootBoxController* LootBoxesManager::FindLootbox(LootBoxController::Size size) const {
  switch (size) {
    case LootBoxController::Size::Big:
      return bigLootBoxController.get();
    case LootBoxController::Size::Medium:
      return mediumLootBoxController.get();
    default:
      return smallLootBoxController.get();
  }
}

LootBoxController* LootBoxesManager::SetContenuLootBox(LootBoxController& lootbox) const {
  static const std::vector<LootBox_Template> none;
  const std::vector<LootBox_Template>& scripted = lootbox.size == LootBoxController::Size::Small  ? contenuControlMetal
                                                  : lootbox.size == LootBoxController::Size::Medium ? contenuControlGold
                                                  : lootbox.size == LootBoxController::Size::Big    ? contenuControlCarbon
                                                                                                    : none;
  const std::string key = ContenuIndexKey(lootbox.size);
  const int used = ZqPlayerPrefs::GetInt(key, 0);
  if (used >= 0 && used < static_cast<int>(scripted.size())) {
    lootbox.SetContent(scripted[static_cast<size_t>(used)]);
    ZqPlayerPrefs::SetInt(key, used + 1);
  } else {
    lootbox.DrawContent();
  }
  return &lootbox;
}

int LootBoxesManager::CardTypesAmount(const CardList& cards) {
  std::set<const UnitStats*> units;
  for (const auto& ref : cards)
    if (const SquaddieCard* card = ref.get()) units.insert(card->unitStats.get());
  return static_cast<int>(units.size());
}

}  // namespace game
