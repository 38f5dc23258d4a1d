#pragma once
// A loot box sold in the shop: paid like any shop item, then opened at once with a fresh draw.
#include "economy/LootBoxController.h"
#include "engine/object/Handle.h"
#include "shop/ButtonShop.h"

namespace game {

class BuyLootbox_Button : public ButtonShop {
  ENGINE_TYPE(BuyLootbox_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyLootbox_Button>& b);

  engine::Ref<LootBoxController> LootBox;
  // The box sold when the definition is not set: the loot-box manager's box of this size (a shop page
  // cannot reference the manager's definitions from its own file).
  LootBoxController::Size size = LootBoxController::Size::Medium;

  BuyLootbox_Button() { itemAmount = 1; }

  void OnStart() override;
  void BuyItem() override;
  // The box's information panel.
  void GetInfo();

 private:
  LootBoxController* Box() const;
};

}  // namespace game
