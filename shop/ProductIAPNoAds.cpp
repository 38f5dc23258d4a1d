/*
 * Turns ads off for a buyer. The ads key and the no-ads setting are written in either case; the
 * banner is hidden only when a monetization manager exists.
 */
#include "shop/ProductIAPNoAds.h"

#include "core/UserConfig.h"
#include "core/ZqPlayerPrefs.h"
#include "publisher/MonetizationManager.h"
#include "publisher/RUZURE/AdManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPNoAds, ProductIAP, "ProductIAPNoAds")

void ProductIAPNoAds::RemoveAdsForBuyer() {
  ZqPlayerPrefs::SetInt(RUZURE::AdManager::kNoAdsKey, 1);
  UserConfig::SetNoAds(true);
  if (MonetizationManager* monetization = MonetizationManager::Instance.get()) monetization->HideBanner();
}

}  // namespace game
