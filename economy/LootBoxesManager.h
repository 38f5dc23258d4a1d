#pragma once
// The persistent keeper of the loot boxes: the four box definitions, the designers' scripted contents of
// the first openings of each size, and the records of the menu's four loot slots.
#include <map>
#include <string>
#include <vector>

#include "economy/LootBoxController.h"
#include "economy/PackOpeningShow.h"
#include "engine/kernel/Event.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class LootSlotController;

class LootBoxesManager : public PackOpeningShow {
 public:
  ENGINE_TYPE(LootBoxesManager)

 public:
  static void Reflect(engine::FieldsBuilder<LootBoxesManager>& b);

  static inline engine::Ref<LootBoxesManager> instance;
  static constexpr int slotsCount = 4;
  static constexpr const char* Key_ContenuIndex = "Key_Contenu_Index_lootBOX";

  std::vector<engine::Ref<LootSlotController>> slots;  // in slot order
  engine::Ref<LootBoxController> ftueLootBoxController;
  engine::Ref<LootBoxController> smallLootBoxController;
  engine::Ref<LootBoxController> mediumLootBoxController;
  engine::Ref<LootBoxController> bigLootBoxController;
  std::vector<LootBox_Template> contenuControlMetal;
  std::vector<LootBox_Template> contenuControlGold;
  std::vector<LootBox_Template> contenuControlCarbon;
  // The animated model of each box size.
  struct TypeLootBoxUnBoxing {
    LootBoxController::Size type = LootBoxController::Size::Small;
    engine::Ref<LootboxAnimationEvents> lootBox;
    static void Reflect(engine::FieldsBuilder<TypeLootBoxUnBoxing>& b);
  };
  std::vector<TypeLootBoxUnBoxing> LootBoxUI;
  std::map<LootBoxController::Size, engine::Ref<LootboxAnimationEvents>> dicoLootBoxUI;
  engine::Ref<LootBoxController> lootboxUnboxing;

  // The first manager stays across scene loads; a later copy removes itself.
  void OnCreate() override;
  void OnStart() override;
  void OnUpdate() override;
  void OnDestroy() override;

  // The record key of a loot slot: "Slot_<index>_ID" in the engine's settings store.
  static std::string SlotKey(int slot);
  static std::string SizeName(LootBoxController::Size size);
  // The scripted-openings counter of a size.
  static std::string ContenuIndexKey(LootBoxController::Size size);

  // Big and Medium have their own definitions; every other size opens as the small box.
  LootBoxController* FindLootbox(LootBoxController::Size size) const;
  // The next scripted content of the box's size while some is left (counted per size for good), else a
  // random draw.
  LootBoxController* SetContenuLootBox(LootBoxController& lootbox) const;
  // Distinct units among the cards.
  static int CardTypesAmount(const CardList& cards);
  LootboxAnimationEvents* GetlootBoxUI(LootBoxController::Size size) const;
  // Restores every slot from its record.
  void Initialize();
  // Plays the arrival of the box waiting under "LastLootSlotFilled" once the menu is free.
  void CheckForSlotAnimation();
  void PlaceLootboxInSlot(LootSlotController& slot);
  bool AreSlotsFull() const;
  void AddLootBox(LootBoxController* lootBox, int stateToGive);
  // Shows (filled with the box) or hides the box information panel of the scene.
  void DisplayPopUP(bool display, LootBoxController* lootBox);
  // Opens a box now: the size's next scripted content with useTemplate, else a fresh draw.
  void ShowOpenLootBoxPopup(LootBoxController* lootbox, bool useTemplate);

 protected:
  CardList& Cards() override;
  int SoftCurrency() const override;
  int HardCurrency() const override;
  bool IsLootBox() const override { return true; }
  void ReportOpened() override;
  std::vector<LootboxAnimationEvents*> AllModels() const override;

 private:
  engine::Subscription sceneLoaded_;
  bool collectSlots_ = false;
};

}  // namespace game
