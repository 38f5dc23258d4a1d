/*
 * Drives the buy button of the current piggy bank. RefreshIAPButton stores the bank, its offer and
 * whether it may be bought, and schedules itself again while the store is not ready. Action works
 * from the state of the last refresh and does not ask the manager again.
 */
#include "shop/BuyPiggyBankButton.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "engine/log/Log.h"
#include "shop/PiggyBank.h"
#include "shop/PiggyBankManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPPiggyBank.h"
#include "ui/HintPanel.h"

namespace game {

ENGINE_REGISTER(BuyPiggyBankButton, engine::Component, "BuyPiggyBankButton")

void BuyPiggyBankButton::Reflect(engine::FieldsBuilder<BuyPiggyBankButton>& b) {
  b.Field("buyButton", &BuyPiggyBankButton::buyButton);
  b.Field("label", &BuyPiggyBankButton::label);
  b.Field("loading", &BuyPiggyBankButton::loading);
}

void BuyPiggyBankButton::OnStart() {
  if (engine::Button* button = buyButton.get()) button->onClick.Add([this] { Action(); }, this);
  RefreshIAPButton();
}

void BuyPiggyBankButton::RefreshIAPButton() {
  PiggyBankManager* manager = PiggyBankManager::Instance.get();
  PiggyBank* bank = manager ? manager->GetCurrentPiggyBank() : nullptr;
  piggyBank = bank;
  ProductIAPPiggyBank* offer = bank ? bank->GetProductIAPPiggyBank() : nullptr;
  piggyBankIAP = offer;
  engine::Button* button = buyButton.get();
  // A refresh starts from a usable button, so one disabled for an owned offer comes back when the
  // current bank's offer is not owned.
  if (button != nullptr) button->interactable = true;
  isPurchasable = bank != nullptr && bank->IsPurchasable();
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  const bool available = offer != nullptr && catalog != nullptr && catalog->IsInitialized();
  if (engine::Object* marker = loading.get()) marker->SetActive(!available);
  // Ownership is tested before availability, so the owned label shows even while the catalogue is
  // not initialized.
  if (offer != nullptr && offer->ownIT) {
    if (engine::TextBase* text = label.get()) text->text = kOwned;
    if (button != nullptr) button->interactable = false;
  } else if (available) {
    if (engine::TextBase* text = label.get()) text->text = offer->priceText;
  }
  // The IsInvoking test keeps a single retry pending when several refreshes fall within the same
  // delay.
  if (!available && !IsInvoking(kRefreshName)) Invoke(kRefreshName, kRefreshDelay, [this] { RefreshIAPButton(); });
}

void BuyPiggyBankButton::Action() {
  // The button stays pressable while the bank cannot be bought yet, so that the press can show the
  // hint.
  if (!isPurchasable) {
    engine::Log::Info(kNotYet);
    game::HintPanel::Instance()->Show(kNotYet);
    return;
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonSubmitSound();
  ProductCatalog* catalog = ProductCatalog::Instance.get();
  ProductIAPPiggyBank* offer = piggyBankIAP.get();
  if (catalog != nullptr && offer != nullptr) catalog->RequestProduct(*offer);
}

}  // namespace game
