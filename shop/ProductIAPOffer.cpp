/*
 * Grants a bundle and answers what it holds and whether it is owned. UnlockProductIAP runs the
 * base grant, then walks OfferDetails and hands its elements to the wallet, a unit card, the
 * outfit grant or the ad removal, and last tells the shop if there is one. Ownership is judged in
 * two ways: AlreadyOwn is satisfied by a single owned part, while CheckIfAllBought needs the
 * linked offers to be owned together.
 */
#include "shop/ProductIAPOffer.h"

#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/ProductIAPOutfit.h"
#include "shop/ShopManager_Game.h"
#include "squad/SquadManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPOffer, ProductIAP, "ProductIAPOffer")

void ProductIAPOffer::Reflect(engine::FieldsBuilder<ProductIAPOffer>& b) {
  b.Field("type", &ProductIAPOffer::type).Field("OfferDetails", &ProductIAPOffer::OfferDetails);
}

namespace {

void AddCurrencyOfBundle(int amount, CurrencyType currency) {
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(amount, ProductIAPOffer::kCurrencyCountSeconds, currency, true, nullptr, true);
}

}  // namespace

void ProductIAPOffer::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  // Without a catalogue the grant counts as a restore, so no currency is paid.
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  // Gold and gems come only with a purchase: a restored bundle is granted again without them.
  const bool justBought = catalog != nullptr && catalog->justBought;
  for (const Offer_Element& element : OfferDetails) {
    switch (element.type) {
      case offerType::gold:
        if (justBought) AddCurrencyOfBundle(element.amountGold, CurrencyType::Soft);
        break;
      case offerType::gem:
        if (justBought) AddCurrencyOfBundle(element.amountGem, CurrencyType::Hard);
        break;
      case offerType::cards: {
        const SquadManager* squad = SquadManager::Instance.get();
        SquaddieCard* card = squad ? squad->GetCardByString(UnitTypeName(element.typeUnit)) : nullptr;
        // The new total is passed, not the addition: a card at 12 that gets 30 copies is set to
        // 42.
        if (card != nullptr)
          card->SetExp(card->GetEXP() + element.amountCards);
        else
          engine::Log::Warning("No card of " + std::string(UnitTypeName(element.typeUnit)) +
                               " here to take the bundle's copies");
        break;
      }
      case offerType::outfit:
        ProductIAPOutfit::GrantSkin(element.typeSkin);
        break;
      case offerType::NoAds:
        ProductIAPNoAds::RemoveAdsForBuyer();
        break;
      case offerType::lootBox:
        break;
    }
  }
  ZqPlayerPrefs::SetInt(kUserCardKey, 1);
  // Only the menu has a shop to mark.
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get())
    shop->BuyOffer(type, gameProductType == GameProductType::Offer_World);
}

bool ProductIAPOffer::AlreadyOwn() const {
  // This is the key GrantSkin writes for a skin that is not loaded, so a skin numbered 3 is looked
  // up as "3_OwnIt".
  for (const Offer_Element& element : OfferDetails)
    if (element.type == offerType::outfit &&
        ZqPlayerPrefs::GetInt(std::to_string(static_cast<int>(element.typeSkin)) + "_OwnIt", 0) == 1)
      return true;
  for (const auto& ref : IAPLink)
    if (const ProductIAP* link = ref.get(); link && link->ownIT) return true;
  return ownIT;
}

void ProductIAPOffer::CheckIfAllBought() {
  if (ownIT) return;
  size_t owned = 0;
  for (const auto& ref : IAPLink)
    if (const ProductIAP* link = ref.get(); link && link->ownIT) ++owned;
  // A null link is not counted as owned but still counts in the size, so it holds the bundle back.
  // With 3 links and 2 owned, 2 >= 3 fails and nothing changes.
  if (owned >= IAPLink.size()) ownIT = true;
}

// Answers with the first gold element only, although the grant pays each of them; 0 when the
// bundle has none.
int ProductIAPOffer::GetGold() const {
  for (const Offer_Element& element : OfferDetails)
    if (element.type == offerType::gold) return element.amountGold;
  return 0;
}

std::vector<std::string> ProductIAPOffer::GetCard() const {
  std::vector<std::string> pictures;
  const SquadManager* squad = SquadManager::Instance.get();
  for (const Offer_Element& element : OfferDetails) {
    if (element.type != offerType::cards) continue;
    const SquaddieCard* card = squad ? squad->GetCardByString(UnitTypeName(element.typeUnit)) : nullptr;
    // A missing card still adds an empty name, so the pictures match the card elements in number
    // and order.
    pictures.push_back(card ? card->previewSprite : std::string());
  }
  return pictures;
}

int ProductIAPOffer::GetGem() const {
  for (const Offer_Element& element : OfferDetails)
    if (element.type == offerType::gem) return element.amountGem;
  return 0;
}

}  // namespace game
