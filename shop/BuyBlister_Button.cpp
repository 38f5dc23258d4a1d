/*
 * Adds the goods to a shop button that sells a card pack: the base purchase step runs first, then
 * the pack's opening popup, then the shop's EditCards.
 */
#include "shop/BuyBlister_Button.h"

#include "economy/BlisterManager.h"
#include "engine/ui/PersistentCall.h"
#include "shop/ShopManager_Game.h"

namespace game {

ENGINE_REGISTER(BuyBlister_Button, ButtonShop, "BuyBlister_Button")
ENGINE_OPERATIONS(BuyBlister_Button, ENGINE_OP(GetInfo))

void BuyBlister_Button::Reflect(engine::FieldsBuilder<BuyBlister_Button>& b) {
  b.Field("blister", &BuyBlister_Button::blister).Field("blisterType", &BuyBlister_Button::blisterType);
}

Blister* BuyBlister_Button::Pack() const {
  // The pack set on the button takes precedence; otherwise blisterType picks one from the manager.
  // Without a manager the result is null.
  if (Blister* own = blister.get()) return own;
  const BlisterManager* packs = BlisterManager::Instance.get();
  return packs ? packs->FindBlister(blisterType) : nullptr;
}

void BuyBlister_Button::BuyItem() {
  ButtonShop::BuyItem();
  if (BlisterManager* packs = BlisterManager::Instance.get()) packs->ShowOpenBlisterPopup(Pack());
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->EditCards();
}

void BuyBlister_Button::GetInfo() {
  if (BlisterManager* packs = BlisterManager::Instance.get()) packs->DisplayPopUP(true, Pack());
}

}  // namespace game
