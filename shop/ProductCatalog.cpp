/*
 * Finds premium offers, buys them through the publisher SDK and grants them. At start the restore
 * answer marks the owned offers and opens the catalogue for purchases; a request made earlier is
 * refused. RequestProduct locks the interface, waits for the outcome and, on a purchase, records
 * the identifier, stores the no-ads key where the offer calls for it and runs the offer's own
 * grant. The look-ups share one search through the list, so list order decides between several
 * matches.
 */
#include "shop/ProductCatalog.h"

#include <algorithm>

#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/device/PublisherSdk.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "shop/PiggyBankManager.h"
#include "publisher/RUZURE/AdManager.h"
#include "shop/PiggyBankData.h"
#include "shop/ProductIAPAllSeasonRewards.h"
#include "shop/ProductIAPBattlePass.h"
#include "shop/ProductIAPGems.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/ProductIAPOffer.h"
#include "shop/ProductIAPOutfit.h"
#include "shop/ProductIAPPiggyBank.h"
#include "shop/ProductIAPPremiumUnit.h"
#include "shop/ProductIAPSubscription.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(ProductCatalog, engine::Component, "ProductCatalog")

void ProductCatalog::Reflect(engine::FieldsBuilder<ProductCatalog>& b) {
  b.Field("m_ProductIAP", &ProductCatalog::m_ProductIAP);
}

namespace {

void SetLoadingLock(bool locked) {
  if (UIController* frame = UIController::Instance.get()) frame->SetLoadingLockScreenState(locked);
}

// The offers whose purchase also removes the ads.
bool RemovesAds(const ProductIAP& product) {
  if (product.gameProductType == ProductIAP::GameProductType::NoAds ||
      product.gameProductType == ProductIAP::GameProductType::Subscription)
    return true;
  // A starter pack is told apart by a field of its subclass, so the cast comes first; it gives
  // null for offers of other classes.
  const auto* offer = dynamic_cast<const ProductIAPOffer*>(&product);
  return offer != nullptr && offer->type == type_Offer::Starter_Pack;
}

// Walks the list in order and hands the matcher only live offers of type T, since dynamic_cast
// gives null for a null pointer or another type. A matcher may therefore count its calls, as the
// battle pass look-up does.
template <class T, class Match>
T* FindOffer(const std::vector<engine::Ref<ProductIAP>>& offers, Match match) {
  for (const auto& ref : offers)
    if (auto* offer = dynamic_cast<T*>(ref.get()); offer && match(*offer)) return offer;
  return nullptr;
}

}  // namespace

void ProductCatalog::OnCreate() {
  if (ProductCatalog* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void ProductCatalog::OnStart() {
  // A copy that lost to the live catalogue must not ask for the restore.
  if (Instance.get() != this) return;
  // The answer may come after this catalogue is destroyed, so the callback holds a reference and
  // checks it instead of using a bare this.
  engine::Ref<ProductCatalog> self(this);
  engine::PublisherSdk::RestorePurchases([self](const std::vector<std::string>& owned) {
    if (ProductCatalog* catalog = self.get()) catalog->ApplyRestored(owned);
  });
}

void ProductCatalog::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

// Marks ownership without running any grant, so a restore does not hand out the rewards again.
// Consumables are skipped, as the base grant does not mark them owned either.
void ProductCatalog::ApplyRestored(const std::vector<std::string>& owned) {
  alreadyBuyedProduct = owned;
  for (const auto& ref : m_ProductIAP) {
    ProductIAP* product = ref.get();
    if (product == nullptr || product->consumable()) continue;
    if (std::find(owned.begin(), owned.end(), product->productId) != owned.end()) product->ownIT = true;
  }
  initialized_ = true;
  // The current bank depends on ownIT, so it is chosen again now that ownership is known.
  if (PiggyBankManager* piggy = PiggyBankManager::Instance.get()) piggy->UpdateDisplay();
}

ProductIAPPiggyBank* ProductCatalog::GetPiggyBankOffer(const std::string& ID) const {
  return FindOffer<ProductIAPPiggyBank>(m_ProductIAP, [&](const ProductIAPPiggyBank& offer) {
    const PiggyBankData* data = offer.piggyBankData.get();
    return offer.gameProductType == ProductIAP::GameProductType::PiggyBank && data != nullptr && data->ID == ID;
  });
}

ProductIAPGems* ProductCatalog::GetIAPGems(GemPack pack) const {
  return FindOffer<ProductIAPGems>(m_ProductIAP, [&](const ProductIAPGems& offer) { return offer.type == pack; });
}

ProductIAPOutfit* ProductCatalog::GetIAPOutfit(skinType skin) const {
  return FindOffer<ProductIAPOutfit>(m_ProductIAP, [&](const ProductIAPOutfit& offer) { return offer.type == skin; });
}

ProductIAPOffer* ProductCatalog::GetIAPOffer(type_Offer type) const {
  return FindOffer<ProductIAPOffer>(m_ProductIAP, [&](const ProductIAPOffer& offer) {
    // The kind is checked along with the type, so an offer of the same type set up as another kind
    // is passed over.
    return offer.type == type && (offer.gameProductType == ProductIAP::GameProductType::Offer ||
                                  offer.gameProductType == ProductIAP::GameProductType::Offer_World);
  });
}

ProductIAPBattlePass* ProductCatalog::GetBattlePassOffer() const {
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr || pass->currentSeasonIndex < 0) return nullptr;
  // A copy of the index is counted down once per pass offer met: for season 2 the first two passes
  // see 2 and 1, and the third sees 0 and matches. An index past the last pass gives null.
  int season = pass->currentSeasonIndex;
  return FindOffer<ProductIAPBattlePass>(m_ProductIAP, [&](const ProductIAPBattlePass&) { return season-- == 0; });
}

ProductIAPPremiumUnit* ProductCatalog::GetIAPPremiumUnits(UnitType unit) const {
  return FindOffer<ProductIAPPremiumUnit>(m_ProductIAP,
                                          [&](const ProductIAPPremiumUnit& offer) { return offer.typeUnit == unit; });
}

ProductIAPNoAds* ProductCatalog::GetIAPNoAds() const {
  return FindOffer<ProductIAPNoAds>(m_ProductIAP, [](const ProductIAPNoAds&) { return true; });
}

ProductIAPSubscription* ProductCatalog::GetIAPSubscription() const {
  return FindOffer<ProductIAPSubscription>(m_ProductIAP, [](const ProductIAPSubscription&) { return true; });
}

ProductIAP* ProductCatalog::GetSeasonalOffer() const {
  const SeasonalEventManager* events = SeasonalEventManager::Instance.get();
  if (events && events->currentSeasonalEventType == SeasonalEventType::Halloween) return GetHalloweenOffer();
  return nullptr;
}

ProductIAPAllHalloweenRewards* ProductCatalog::GetHalloweenOffer() const {
  return FindOffer<ProductIAPAllHalloweenRewards>(m_ProductIAP, [](const ProductIAPAllHalloweenRewards&) { return true; });
}

ProductIAPAllChristmasRewards* ProductCatalog::GetChristmasOffer() const {
  return FindOffer<ProductIAPAllChristmasRewards>(m_ProductIAP, [](const ProductIAPAllChristmasRewards&) { return true; });
}

// The flag covers the whole grant, including contained offers, whose grants run before
// UnlockProductIAP returns.
void ProductCatalog::GrantAsBought(ProductIAP& product) {
  justBought = true;
  product.UnlockProductIAP();
  justBought = false;
}

void ProductCatalog::RequestProduct(ProductIAP& product) {
  if (!initialized_) {
    engine::Log::Warning("The store is not ready yet; " + product.productId + " cannot be bought now");
    return;
  }
  SetLoadingLock(true);
  engine::Ref<ProductCatalog> self(this);
  engine::Ref<ProductIAP> asked(&product);
  // The identifier is copied because the messages below need it even when the offer is gone by the
  // time the store answers.
  const std::string id = product.productId;
  engine::PublisherSdk::Purchase(id, product.consumable(), [self, asked, id](engine::PurchaseOutcome outcome) {
    // The lock comes off before the outcome is looked at, so cancelled and failed purchases
    // release it as well.
    SetLoadingLock(false);
    ProductCatalog* catalog = self.get();
    ProductIAP* bought = asked.get();
    if (outcome != engine::PurchaseOutcome::Purchased) {
      engine::Log::Info("Purchase of " + id +
                        (outcome == engine::PurchaseOutcome::Cancelled ? " cancelled" : " failed"));
      return;
    }
    if (catalog == nullptr || bought == nullptr) {
      engine::Log::Error("Purchase of " + id + " answered after its offer was gone; nothing granted");
      return;
    }
    catalog->alreadyBuyedProduct.push_back(id);
    if (RemovesAds(*bought)) ZqPlayerPrefs::SetInt(RUZURE::AdManager::kNoAdsKey, 1);
    catalog->GrantAsBought(*bought);
  });
}

}  // namespace game
