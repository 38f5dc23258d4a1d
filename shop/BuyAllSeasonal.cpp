/*
 * Keeps a seasonal panel's buy-all control in step with its offer. A refresh first hides the
 * control if no card is left to take, then puts it in a loading state and polls until Offer()
 * returns a product. An owned product hides the control; otherwise the price appears and the
 * button can be pressed. The subclasses supply the offer, the panel to count cards in and the
 * panel name to open, while the refresh and the press live in the base.
 */
#include "shop/BuyAllSeasonal.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/Find.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPAllSeasonRewards.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(BuyAllSeasonal, engine::Component, "BuyAllSeasonal")
ENGINE_REGISTER(BuyAllHalloween, BuyAllSeasonal, "BuyAllHalloween")
ENGINE_REGISTER(BuyAllChristmas, BuyAllSeasonal, "BuyAllChristmas")
ENGINE_OPERATIONS(BuyAllSeasonal, ENGINE_OP(Action), ENGINE_OP(InitializeButton))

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

void BuyAllSeasonal::InitializeButton() {
  RefreshIAPButton();
}

void BuyAllSeasonal::CheckIfDisable() {
  const UI_PanelSeasonal* panel = EventPanel();
  if (panel == nullptr) return;
  // Counts down from the full list, so a card reference that resolves to nothing still counts as
  // remaining. With five cards, three owned and one collectable, one remains and the control
  // stays; an empty list gives 0 and hides it.
  int remaining = static_cast<int>(panel->seasonalRewards.size());
  for (const auto& ref : panel->seasonalRewards)
    if (const SeasonalRewardCard* card = ref.get(); card && (card->isOwned || card->isCollectable)) --remaining;
  if (remaining <= 0) object().SetActive(false);
}

void BuyAllSeasonal::RefreshIAPButton() {
  CheckIfDisable();
  const ProductIAP* offer = Offer();
  // The loading state is set before the offer is examined, so an early return below leaves no
  // stale price and no pressable button.
  if (engine::TextBase* price = priceText.get()) price->text.clear();
  if (engine::Button* button = buyButton.get()) button->interactable = false;
  if (engine::Object* loading = Loading.get()) loading->SetActive(true);
  if (offer == nullptr) {
    // OnStart and InitializeButton can both get here; the check keeps a single retry pending under
    // this name. The retry repeats the whole refresh, card count included.
    if (!IsInvoking(kRetryName)) Invoke(kRetryName, kRetrySeconds, [this] { RefreshIAPButton(); });
    return;
  }
  if (offer->ownIT) {
    object().SetActive(false);
    return;
  }
  if (engine::TextBase* price = priceText.get()) price->text = offer->priceText;
  if (engine::Button* button = buyButton.get()) button->interactable = true;
  if (engine::Object* loading = Loading.get()) loading->SetActive(false);
}

void BuyAllSeasonal::Action() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanel(EventPanelName());
  ProductCatalog* catalog = ProductCatalog::Instance.get();
  // The panel above opens even when the offer is not known yet; the store request needs both the
  // offer and the catalogue.
  if (ProductIAP* offer = Offer(); catalog && offer) catalog->RequestProduct(*offer);
}

ProductIAP* BuyAllHalloween::Offer() {
  // An offer set on the control wins. A catalogue result is kept in the field, so later calls skip
  // the lookup.
  if (!buyAllHalloweenIAP)
    if (const ProductCatalog* catalog = ProductCatalog::Instance.get()) buyAllHalloweenIAP = catalog->GetHalloweenOffer();
  return buyAllHalloweenIAP.get();
}

UI_PanelSeasonal* BuyAllHalloween::EventPanel() const {
  return engine::FindObjectOfType<UI_PanelHalloween>(true);
}

void BuyAllChristmas::OnStart() {
  // The base refresh changes only the button's interactable flag, not whether its object is
  // active, so it does not undo this.
  if (engine::Button* button = buyButton.get()) button->object().SetActive(false);
  BuyAllSeasonal::OnStart();
}

ProductIAP* BuyAllChristmas::Offer() {
  if (!buyAllChristmasIAP)
    if (const ProductCatalog* catalog = ProductCatalog::Instance.get()) buyAllChristmasIAP = catalog->GetChristmasOffer();
  return buyAllChristmasIAP.get();
}

UI_PanelSeasonal* BuyAllChristmas::EventPanel() const {
  return engine::FindObjectOfType<UI_PanelChristmas>(true);
}

}  // namespace game
