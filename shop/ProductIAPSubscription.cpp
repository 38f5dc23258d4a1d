/*
 * Turns the VIP membership on, then has the shop page reorganize itself if there is one. BuySUB is
 * the whole grant, as the base one is not called.
 */
#include "shop/ProductIAPSubscription.h"

#include "engine/log/Log.h"
#include "shop/UIPanel_Shop.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPSubscription, ProductIAP, "ProductIAPSubscription")

void ProductIAPSubscription::Reflect(engine::FieldsBuilder<ProductIAPSubscription>& b) {
  b.Field("description", &ProductIAPSubscription::description);
}

void ProductIAPSubscription::BuySUB() {
  engine::Log::Info("Sub : Unlocking SUB");
  if (VIPManager* vip = VIPManager::Instance.get()) vip->SetVIP(true);
  if (UIPanel_Shop* page = UIPanel_Shop::Instance.get()) page->ReorganizeShop();
}

}  // namespace game
