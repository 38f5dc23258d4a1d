/*
 * Grants one hero skin, either for an outfit offer after its base grant or for a bundle through
 * the static GrantSkin. The shop is marked only when the skin was there to buy.
 */
#include "shop/ProductIAPOutfit.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/log/Log.h"
#include "shop/ShopManager_Game.h"
#include "squad/HeroManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPOutfit, ProductIAP, "ProductIAPOutfit")

void ProductIAPOutfit::Reflect(engine::FieldsBuilder<ProductIAPOutfit>& b) {
  b.Field("type", &ProductIAPOutfit::type);
}

void ProductIAPOutfit::GrantSkin(skinType type) {
  const HeroManager* hero = HeroManager::instance.get();
  SkinScript_Hero* skin = hero ? hero->GetSkin(type) : nullptr;
  // The answer of GetSkin is checked by type as well, so a different skin is not bought in its
  // place.
  if (skin == nullptr || skin->type != type) {
    // Kept by its key, so the hero finds it owned once its skins are loaded.
    engine::Log::Warning("No hero skin " + std::string(SkinTypeName(type)) + " here; stored as owned");
    ZqPlayerPrefs::SetInt(std::to_string(static_cast<int>(type)) + "_OwnIt", 1);
    return;
  }
  skin->Buy();
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get(); shop && shop->ShopIsOpen) shop->SkinBought(type);
}

void ProductIAPOutfit::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  GrantSkin(type);
}

}  // namespace game
