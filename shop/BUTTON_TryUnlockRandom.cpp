/*
 * Asks the shop manager for a random unlock on a click and keeps the button up to date by polling.
 * OnStart caches the button and schedules UpdateButtonState, which compares the wallet with the
 * current price; Action itself checks neither.
 */
#include "shop/BUTTON_TryUnlockRandom.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "shop/ShopManager.h"

namespace game {

ENGINE_REGISTER(BUTTON_TryUnlockRandom, engine::Component, "BUTTON_TryUnlockRandom")

void BUTTON_TryUnlockRandom::Reflect(engine::FieldsBuilder<BUTTON_TryUnlockRandom>& b) {
  b.Field("m_PriceDisplayer", &BUTTON_TryUnlockRandom::m_PriceDisplayer);
}

void BUTTON_TryUnlockRandom::OnStart() {
  m_Button = GetComponent<engine::Button>();
  if (engine::Button* button = m_Button.get()) button->onClick.Add([this] { Action(); }, this);
  // Runs first after 0.1 s and then every 0.5 s, so a changed balance can show up to half a second
  // late.
  InvokeRepeating(kRefreshName, kFirstRefresh, kRefreshPeriod, [this] { UpdateButtonState(); });
}

void BUTTON_TryUnlockRandom::UpdateButtonState() {
  const ShopManager* shop = ShopManager::Instance();
  const int price = shop->CurrentUnlockPrice();
  // Written before the wallet is looked up, so the price shows even without one.
  if (engine::TextBase* text = m_PriceDisplayer.get()) text->text = std::to_string(price);
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) {
    engine::Log::Error("Your Currency Manager Instance is null. " + object().name() + " can't update his state");
    return;
  }
  if (engine::Button* button = m_Button.get())
    button->interactable = wallet->totalCurrency >= price && shop->CanInteract();
}

void BUTTON_TryUnlockRandom::Action() {
  ShopManager::Instance()->TryUnlockRandom();
}

}  // namespace game
