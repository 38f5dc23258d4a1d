#include "shop/BuyIAP_Offer.h"

#include <algorithm>

#include "engine/kernel/World.h"
#include "publisher/GameLog.h"
#include "shop/ProductCatalog.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Offer, BuyIAP_Button, "BuyIAP_Offer")
ENGINE_REGISTER(BuyIAP_Offer_World, BuyIAP_Offer, "BuyIAP_Offer_World")

void BuyIAP_Offer::Reflect(engine::FieldsBuilder<BuyIAP_Offer>& b) {
  b.Field("productType", &BuyIAP_Offer::productType)
      .Field("type", &BuyIAP_Offer::type)
      .Field("boughtOBJ", &BuyIAP_Offer::boughtOBJ)
      .Field("objToUnDisableBought", &BuyIAP_Offer::objToUnDisableBought)
      .Field("indexEmplacement", &BuyIAP_Offer::indexEmplacement);
}

void BuyIAP_Offer_World::Reflect(engine::FieldsBuilder<BuyIAP_Offer_World>& b) {
  b.Field("worldUnlock", &BuyIAP_Offer_World::worldUnlock);
}

namespace {

constexpr const char* kRetry = "RefreshPriceIAP";

}  // namespace

ProductIAPOffer* BuyIAP_Offer::Offer() const {
  return dynamic_cast<ProductIAPOffer*>(m_productIAP.get());
}

void BuyIAP_Offer::RefreshPriceIAP() {
  if (alreadyLoad) return;
  if (Offer() == nullptr)
    if (const ProductCatalog* catalog = ProductCatalog::Instance.get()) m_productIAP = catalog->GetIAPOffer(type);
  if (engine::TextBase* price = m_priceText.get()) price->text.clear();
  SetShown(m_Loading, true);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  if (debug) {
    alreadyLoad = true;
    SetShown(m_Loading, false);
    return;
  }
  if (const ProductIAPOffer* offer = Offer()) {
    SetShown(m_Loading, false);
    if (engine::TextBase* price = m_priceText.get()) price->text = offer->priceText;
    alreadyLoad = true;
    SetBought();
    return;
  }
  Invoke(kRetry, kRetrySeconds, [this] { RefreshPriceIAP(); });
}

void BuyIAP_Offer::InitOffer(bool bought) {
  if (bought) return SetBought();
  const ProductIAPOffer* offer = Offer();
  if (offer == nullptr) return;
  SetShown(m_Loading, false);
  if (engine::TextBase* price = m_priceText.get()) price->text = offer->priceText;
  alreadyLoad = true;
  if (offer->AlreadyOwn()) SetBought();
}

void BuyIAP_Offer::SetBought() {
  const ProductIAPOffer* offer = Offer();
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  const bool recorded = offer && catalog &&
                        std::find(catalog->alreadyBuyedProduct.begin(), catalog->alreadyBuyedProduct.end(),
                                  offer->productId) != catalog->alreadyBuyedProduct.end();
  if (!recorded) {
    if (engine::Button* button = m_buyButton.get()) button->interactable = true;
    return;
  }
  GameLog::Log(offer->productId);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  SetShown(boughtOBJ, true);
  for (const auto& ref : objToUnDisableBought) SetShown(ref, false);
}

bool BuyIAP_Offer::IsAvailable() const {
  const ProductIAPOffer* offer = Offer();
  return debug || offer == nullptr || !offer->AlreadyOwn();
}

int BuyIAP_Offer::GetGold() const {
  const ProductIAPOffer* offer = Offer();
  return offer ? offer->GetGold() : 0;
}

int BuyIAP_Offer::GetGem() const {
  const ProductIAPOffer* offer = Offer();
  return offer ? offer->GetGem() : 0;
}

void BuyIAP_Offer_World::HideForCTA() {
  if (engine::Object* loading = m_Loading.get()) loading->SetActive(false);
  if (engine::TextBase* price = m_priceText.get()) price->object().SetActive(false);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  engine::Destroy(this);
}

}  // namespace game
