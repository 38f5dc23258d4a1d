#include "shop/ShopManager_Game.h"

#include "core/ZqPlayerPrefs.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/ButtonShop.h"

namespace game {

ENGINE_REGISTER(ShopManager_Game, engine::Component, "ShopManager_Game")

void ShopManager_Game::Reflect(engine::FieldsBuilder<ShopManager_Game>& b) {
  b.Field("listIAPShop", &ShopManager_Game::listIAPShop)
      .Field("buttonShops", &ShopManager_Game::buttonShops)
      .Field("gemCurrencySprite", &ShopManager_Game::gemCurrencySprite)
      .Field("goldCurrencySprite", &ShopManager_Game::goldCurrencySprite)
      .Field("Offer_World", &ShopManager_Game::Offer_World)
      .Field("Offer_World_Basic", &ShopManager_Game::Offer_World_Basic);
}

BuyIAP_Offer_World* ShopManager_Game::GetOFFER_World(int indexWorld) const {
  for (const auto& ref : Offer_World)
    if (BuyIAP_Offer_World* pack = ref.get(); pack && pack->worldUnlock == indexWorld) return pack;
  return Offer_World_Basic.get();
}

void ShopManager_Game::OnCreate() {
  if (ShopManager_Game* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void ShopManager_Game::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void ShopManager_Game::InitSkin() {
  ++rebuilds_;
  if (ZqPlayerPrefs::GetInt(kInitSkinKey, 0) != 1) ZqPlayerPrefs::SetInt(kInitSkinKey, 1);
}

}  // namespace game
