#include "shop/BuyIAP_Offer.h"

#include "engine/kernel/World.h"
#include "shop/ProductCatalog.h"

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

void BuyIAP_Offer::RefreshPriceIAP() {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  ProductIAPOffer* offer = catalog ? catalog->GetIAPOffer(type) : nullptr;
  m_productIAP = offer;
  if (engine::Object* loading = m_Loading.get()) loading->SetActive(offer == nullptr);
  if (engine::TextBase* price = m_priceText.get()) price->text = offer ? offer->priceText : std::string();
  if (engine::Button* button = m_buyButton.get()) button->interactable = offer != nullptr && !offer->AlreadyOwn();
}

void BuyIAP_Offer_World::HideForCTA() {
  if (engine::Object* loading = m_Loading.get()) loading->SetActive(false);
  if (engine::TextBase* price = m_priceText.get()) price->object().SetActive(false);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  engine::Destroy(this);
}

}  // namespace game
