/*
 * Passes each debug call on to the live daily shop, and does nothing when there is none.
 */
#include "shop/SkipShops.h"

#include "engine/ui/PersistentCall.h"
#include "shop/FreeItemCard.h"
#include "shop/ShopManager_Game.h"

namespace game {

ENGINE_REGISTER(SkipShops, engine::Component, "SkipShops")
ENGINE_OPERATIONS(SkipShops, ENGINE_OP(NextOffer), ENGINE_OP(NextFreeItem))

void SkipShops::NextOffer() {
  // Slot 0 is the one under parentMainOffer.
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->NextOffer(0);
}

void SkipShops::NextFreeItem() {
  // The card is checked apart from the shop, as its reference may be empty.
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get())
    if (FreeItemCard* item = shop->freeItemCard.get()) item->PickNextItem();
}

}  // namespace game
