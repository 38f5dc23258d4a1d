#pragma once
// The removal of ads as a premium offer.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPNoAds : public ProductIAP {
  ENGINE_TYPE(ProductIAPNoAds)
 public:
  ProductIAPNoAds() { gameProductType = GameProductType::NoAds; }

  void UnlockProductIAP() override { RemoveAdsForBuyer(); }

  // The no-ads setting on, the banner space given back and the ads key set, so interstitials, the banner
  // and the native slot stop for a buyer whichever offer brought the removal.
  static void RemoveAdsForBuyer();
};

}  // namespace game
