/*
 * Sells a loot box as a shop item: the button finds its box through Box and, after the base
 * purchase, has the loot-box manager open it.
 */
#include "shop/BuyLootbox_Button.h"

#include "economy/LootBoxesManager.h"
#include "engine/ui/PersistentCall.h"
#include "shop/ShopManager_Game.h"

namespace game {

ENGINE_REGISTER(BuyLootbox_Button, ButtonShop, "BuyLootbox_Button")
ENGINE_OPERATIONS(BuyLootbox_Button, ENGINE_OP(GetInfo))

void BuyLootbox_Button::Reflect(engine::FieldsBuilder<BuyLootbox_Button>& b) {
  b.Field("LootBox", &BuyLootbox_Button::LootBox).Field("size", &BuyLootbox_Button::size);
}

void BuyLootbox_Button::OnStart() {
  InitButton();
}

LootBoxController* BuyLootbox_Button::Box() const {
  // A box set on the button wins over one looked up by size; with neither box nor manager the
  // result is null.
  if (LootBoxController* box = LootBox.get()) return box;
  const LootBoxesManager* boxes = LootBoxesManager::instance.get();
  return boxes ? boxes->FindLootbox(size) : nullptr;
}

void BuyLootbox_Button::BuyItem() {
  // The base purchase comes first, so the box opens after it.
  ButtonShop::BuyItem();
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get()) boxes->ShowOpenLootBoxPopup(Box(), false);
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->EditCards();
}

void BuyLootbox_Button::GetInfo() {
  if (LootBoxesManager* boxes = LootBoxesManager::instance.get()) boxes->DisplayPopUP(true, Box());
}

}  // namespace game
