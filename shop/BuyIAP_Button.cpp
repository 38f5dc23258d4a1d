/*
 * Gives the premium buttons a common press, which forwards m_productIAP to the catalogue, and a
 * common way to draw their loading, for-sale and held states.
 */
#include "shop/BuyIAP_Button.h"

#include "core/VibrationManager.h"
#include "engine/log/Log.h"
#include "shop/ProductCatalog.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Button, engine::Component, "BuyIAP_Button")
ENGINE_OPERATIONS(BuyIAP_Button, ENGINE_OP(BuyIAP))

void BuyIAP_Button::Reflect(engine::FieldsBuilder<BuyIAP_Button>& b) {
  b.Field("m_productIAP", &BuyIAP_Button::m_productIAP)
      .Field("m_priceText", &BuyIAP_Button::m_priceText)
      .Field("m_buyButton", &BuyIAP_Button::m_buyButton)
      .Field("m_Loading", &BuyIAP_Button::m_Loading)
      .Field("debug", &BuyIAP_Button::debug);
}

void BuyIAP_Button::BuyIAP() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  ProductIAP* offer = m_productIAP.get();
  // Subscriptions are refused here just like a missing offer: the press is logged and no request
  // is made.
  if (offer == nullptr || offer->type_Product == ProductType::Subscription) {
    engine::Log::Error("Missing something : HERE");
    return;
  }
  if (ProductCatalog* catalog = ProductCatalog::Instance.get()) catalog->RequestProduct(*offer);
}

void BuyIAP_Button::ShowOffer(const ProductIAP* offer, bool held, const engine::Ref<engine::Object>& heldMark) {
  // No offer shows the loading mark alone; a held offer shows heldMark with the button off; an
  // offer not held turns the button on.
  SetShown(m_Loading, offer == nullptr);
  SetShown(heldMark, offer != nullptr && held);
  if (engine::Button* button = m_buyButton.get()) button->interactable = offer != nullptr && !held;
  if (offer != nullptr)
    if (engine::TextBase* price = m_priceText.get()) price->text = offer->priceText;
}

}  // namespace game
