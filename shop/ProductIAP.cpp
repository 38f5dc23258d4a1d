/*
 * Grants an offer: marks it owned unless consumable, grants the offers it contains, then refreshes
 * the shop if that is the open panel. Subclasses add their own reward by overriding the virtual
 * grant.
 */
#include "shop/ProductIAP.h"

#include "engine/log/Log.h"
#include "shop/UIPanel_Shop.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(ProductIAP, engine::Component, "ProductIAP")

void ProductIAP::Reflect(engine::FieldsBuilder<ProductIAP>& b) {
  b.Field("type_Product", &ProductIAP::type_Product);
  b.Field("gameProductType", &ProductIAP::gameProductType);
  b.Field("IAPLink", &ProductIAP::IAPLink);
  b.Field("productId", &ProductIAP::productId);
  b.Field("priceText", &ProductIAP::priceText);
}

void ProductIAP::UnlockProductIAP() {
  if (!consumable()) ownIT = true;
  for (const auto& ref : IAPLink) {
    ProductIAP* link = ref.get();
    if (link == nullptr || link == this) continue;
    link->m_CurrentlyAvailable = true;
    if (!link->consumable()) link->ownIT = true;
    link->selfLock = false;
    // The call is virtual, so a contained offer gives its own reward and follows its own links.
    // Its flags are set first, so they already hold while that grant runs.
    link->UnlockProductIAP();
  }
  if (const UIController* frame = UIController::Instance.get())
    if (UIPanel_Shop* shop = UIPanel_Shop::Instance.get(); shop && frame->GetCurrentPanel() == shop)
      shop->ReorganizeShop();
  engine::Log::Info("Product IAP Generic : Unlocking product " + productId);
}

void ProductIAP::UnlockFromOther() {
  m_CurrentlyAvailable = true;
  if (!consumable()) ownIT = true;
  selfLock = false;
  UnlockProductIAP();
}

}  // namespace game
