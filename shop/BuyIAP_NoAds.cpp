/*
 * Redraws the no-ads button from the catalogue and the player's ownership, and repeats every two
 * seconds until the state is settled.
 */
#include "shop/BuyIAP_NoAds.h"

#include "core/UserConfig.h"
#include "core/VibrationManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/VIPManager.h"

namespace game {

ENGINE_REGISTER(BuyIAP_NoAds, BuyIAP_Button, "BuyIAP_NoAds")

void BuyIAP_NoAds::Reflect(engine::FieldsBuilder<BuyIAP_NoAds>& b) {
  b.Field("own_Obj", &BuyIAP_NoAds::own_Obj);
}

void BuyIAP_NoAds::RefreshPriceIAP() {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  ProductIAPNoAds* offer = catalog ? catalog->GetIAPNoAds() : nullptr;
  m_productIAP = offer;
  const VIPManager* vip = VIPManager::Instance.get();
  // Any one of the three sources marks it as held, but only once the offer is known; before that
  // the loading mark shows.
  ShowOffer(offer, offer && (offer->ownIT || UserConfig::NoAds() || (vip && vip->isVIP)), own_Obj);
  const engine::Button* button = m_buyButton.get();
  // Ownership through the offer or VIP alone leaves the button off and does not settle it, so
  // polling goes on.
  const bool settled = (button != nullptr && button->interactable) || UserConfig::NoAds();
  if (!settled && !IsInvoking(kRefreshName)) Invoke(kRefreshName, kRefreshDelay, [this] { RefreshPriceIAP(); });
}

void BuyIAP_NoAds::BuyIAP() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  ProductCatalog* catalog = ProductCatalog::Instance.get();
  // Asks the catalogue afresh, so the press does not depend on the last refresh.
  if (ProductIAPNoAds* offer = catalog ? catalog->GetIAPNoAds() : nullptr) catalog->RequestProduct(*offer);
}

}  // namespace game
