#include "shop/BuyAllSeasonal.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAP.h"
#include "shop/ProductIAPAllSeasonalRewards.h"
#include "ui/SetShown.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BuyAllSeasonal, engine::Component, "BuyAllSeasonal")
ENGINE_REGISTER(BuyAllHalloween, BuyAllSeasonal, "BuyAllHalloween")
ENGINE_REGISTER(BuyAllChristmas, BuyAllSeasonal, "BuyAllChristmas")
ENGINE_OPERATIONS(BuyAllSeasonal, ENGINE_OP(InitializeButton), ENGINE_OP(Action))

void BuyAllSeasonal::Reflect(engine::FieldsBuilder<BuyAllSeasonal>& b) {
  b.Field("priceText", &BuyAllSeasonal::priceText)
      .Field("buyButton", &BuyAllSeasonal::buyButton)
      .Field("Loading", &BuyAllSeasonal::Loading)
      .Field("debug", &BuyAllSeasonal::debug);
}

void BuyAllHalloween::Reflect(engine::FieldsBuilder<BuyAllHalloween>& b) {
  b.Field("buyAllHalloweenIAP", &BuyAllHalloween::buyAllHalloweenIAP);
}

void BuyAllChristmas::Reflect(engine::FieldsBuilder<BuyAllChristmas>& b) {
  b.Field("buyAllChristmasIAP", &BuyAllChristmas::buyAllChristmasIAP);
}

void BuyAllSeasonal::OnStart() {
  RefreshIAPButton();
}

void BuyAllChristmas::OnStart() {
  if (engine::Button* button = buyButton.get()) button->object().SetActive(false);
  BuyAllSeasonal::OnStart();
}

void BuyAllSeasonal::InitializeButton() {
  RefreshIAPButton();
}

void BuyAllSeasonal::CheckIfDisable() {
  const UI_PanelSeasonal* panel = EventPanel();
  if (panel == nullptr) return;
  int remaining = static_cast<int>(panel->seasonalRewards.size());
  for (const auto& ref : panel->seasonalRewards)
    if (const SeasonalRewardCard* card = ref.get(); card && (card->isOwned || card->isCollectable)) --remaining;
  if (remaining <= 0) object().SetActive(false);
}

void BuyAllSeasonal::RefreshIAPButton() {
  CheckIfDisable();
  engine::Ref<ProductIAP>& offer = Offer();
  if (!offer) offer = CatalogueOffer();
  if (engine::TextBase* price = priceText.get()) price->text.clear();
  if (engine::Button* button = buyButton.get()) button->interactable = false;
  SetShown(Loading, true);
  const ProductIAP* product = offer.get();
  if (product == nullptr) {
    if (!IsInvoking(kRefreshName)) Invoke(kRefreshName, kRefreshDelay, [this] { RefreshIAPButton(); });
    return;
  }
  if (product->ownIT) {
    object().SetActive(false);
    return;
  }
  if (engine::TextBase* price = priceText.get()) price->text = product->priceText;
  if (engine::Button* button = buyButton.get()) button->interactable = true;
  SetShown(Loading, false);
}

void BuyAllSeasonal::Action() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (UIController* frame = UIController::Instance.get()) frame->ShowPanel(EventPanelName());
  if (ProductIAP* product = Offer().get())
    if (ProductCatalog* catalog = ProductCatalog::Instance.get()) catalog->RequestProduct(*product);
}

ProductIAP* BuyAllHalloween::CatalogueOffer() const {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  return catalog ? catalog->GetHalloweenOffer() : nullptr;
}

const UI_PanelSeasonal* BuyAllHalloween::EventPanel() const {
  return engine::FindObjectOfType<UI_PanelHalloween>(true);
}

ProductIAP* BuyAllChristmas::CatalogueOffer() const {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  return catalog ? catalog->GetChristmasOffer() : nullptr;
}

const UI_PanelSeasonal* BuyAllChristmas::EventPanel() const {
  return engine::FindObjectOfType<UI_PanelChristmas>(true);
}

}  // namespace game
