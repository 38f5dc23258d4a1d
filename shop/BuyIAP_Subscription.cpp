#include "shop/BuyIAP_Subscription.h"

#include "shop/ProductCatalog.h"
#include "shop/ProductIAPSubscription.h"
#include "shop/ShopManager_Game.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Subscription, BuyIAP_Button, "BuyIAP_Subscription")

void BuyIAP_Subscription::Reflect(engine::FieldsBuilder<BuyIAP_Subscription>& b) {
  b.Field("own_Obj", &BuyIAP_Subscription::own_Obj)
      .Field("productIAPSubscription", &BuyIAP_Subscription::productIAPSubscription);
}

namespace {

bool IsVIP() {
  const VIPManager* vip = VIPManager::Instance.get();
  return vip != nullptr && vip->isVIP;
}

}  // namespace

void BuyIAP_Subscription::OnStart() {
  // The membership's listeners run before the state is stored, so the button looks again a moment later.
  if (VIPManager* vip = VIPManager::Instance.get())
    vip->OnVIPStateChanged.Add(
        [this](bool) {
          CancelInvoke(kRefreshName);
          Invoke(kRefreshName, 0.0f, [this] { RefreshPriceIAP(); });
        },
        this);
}

void BuyIAP_Subscription::RefreshPriceIAP() {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  productIAPSubscription = catalog ? catalog->GetIAPSubscription() : nullptr;
  ProductIAPSubscription* offer = productIAPSubscription.get();
  if (offer != nullptr) m_productIAP = offer;
  ShowOffer(offer, IsVIP(), own_Obj);
  const engine::Button* button = m_buyButton.get();
  const bool sellable = button != nullptr && button->interactable;
  if (!sellable && !IsVIP() && !IsInvoking(kRefreshName))
    Invoke(kRefreshName, kRefreshDelay, [this] { RefreshPriceIAP(); });
}

void BuyIAP_Subscription::BuyIAP() {
  // The base press gives the haptic; it asks the store for one-off offers only and logs for a membership.
  BuyIAP_Button::BuyIAP();
  if (ProductIAPSubscription* offer = productIAPSubscription.get())
    if (ProductCatalog* catalog = ProductCatalog::Instance.get()) catalog->RequestProduct(*offer);
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->EditCards();
}

}  // namespace game
