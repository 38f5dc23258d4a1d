#pragma once
// The persistent keeper of the loot boxes: the four box definitions, the designers' scripted contents of
// the first openings of each size, and the records of the menu's four loot slots.
#include <string>
#include <vector>

#include "economy/LootBoxController.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class LootBoxesManager : public engine::Component {
 public:
  ENGINE_TYPE(LootBoxesManager)

 public:
  static void Reflect(engine::FieldsBuilder<LootBoxesManager>& b);

  static inline engine::Ref<LootBoxesManager> instance;
  static constexpr int slotsCount = 4;
  static constexpr const char* Key_ContenuIndex = "Key_Contenu_Index_lootBOX";

  engine::Ref<LootBoxController> ftueLootBoxController;
  engine::Ref<LootBoxController> smallLootBoxController;
  engine::Ref<LootBoxController> mediumLootBoxController;
  engine::Ref<LootBoxController> bigLootBoxController;
  std::vector<LootBox_Template> contenuControlMetal;
  std::vector<LootBox_Template> contenuControlGold;
  std::vector<LootBox_Template> contenuControlCarbon;

  // The first manager stays across scene loads; a later copy removes itself.
  void OnCreate() override;
  void OnDestroy() override;

  // The record key of a loot slot: "Slot_<index>_ID" in the engine's settings store.
  static std::string SlotKey(int slot);
  // The scripted-openings counter of a size.
  static std::string ContenuIndexKey(LootBoxController::Size size);

  // Big and Medium have their own definitions; every other size opens as the small box.
  LootBoxController* FindLootbox(LootBoxController::Size size) const;
  // The next scripted content of the box's size while some is left (counted per size for good), else a
  // random draw.
  LootBoxController* SetContenuLootBox(LootBoxController& lootbox) const;
  // Distinct units among the cards.
  static int CardTypesAmount(const CardList& cards);
};

}  // namespace game
