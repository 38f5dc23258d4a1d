/*
 * Binds a gem button to the catalogue offer for its typeGem, fills in amount and price, and polls
 * while no price is displayed.
 */
#include "shop/BuyIAP_Gems.h"

#include <string>

#include "shop/ProductCatalog.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Gems, BuyIAP_Button, "BuyIAP_Gems")

void BuyIAP_Gems::Reflect(engine::FieldsBuilder<BuyIAP_Gems>& b) {
  b.Field("typeGem", &BuyIAP_Gems::typeGem).Field("amountGem", &BuyIAP_Gems::amountGem);
}

void BuyIAP_Gems::RefreshPriceIAP() {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  ProductIAPGems* offer = catalog ? catalog->GetIAPGems(typeGem) : nullptr;
  // A null offer is stored too, so the inherited press refuses until a refresh finds one.
  m_productIAP = offer;
  engine::TextBase* amount = amountGem.get();
  engine::TextBase* price = m_priceText.get();
  engine::Button* button = m_buyButton.get();
  if (amount != nullptr) amount->text.clear();
  if (price != nullptr) price->text.clear();
  if (engine::Object* loading = m_Loading.get()) loading->SetActive(offer == nullptr);
  if (button != nullptr) button->interactable = false;
  if (offer != nullptr) {
    if (amount != nullptr) amount->text = std::to_string(offer->amount);
    if (price != nullptr) price->text = offer->priceText;
    if (button != nullptr) button->interactable = true;
  }
  // The displayed price decides, not the offer: an offer whose priceText is still empty is polled
  // again, although its button can already be pressed.
  if ((price == nullptr || price->text.empty()) && !IsInvoking(kRefreshName))
    Invoke(kRefreshName, kRefreshDelay, [this] { RefreshPriceIAP(); });
}

}  // namespace game
