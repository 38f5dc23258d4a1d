/*
 * Shows the gem amount on the button and, after the base purchase step, credits that same
 * itemAmount to the wallet as hard currency.
 */
#include "shop/BuyGems_Button.h"

#include <string>

namespace game {

ENGINE_REGISTER(BuyGems_Button, ButtonShop, "BuyGems_Button")

void BuyGems_Button::Reflect(engine::FieldsBuilder<BuyGems_Button>& b) {
  b.Field("amountGems_Text", &BuyGems_Button::amountGems_Text);
}

void BuyGems_Button::InitButton() {
  ButtonShop::InitButton();
  if (engine::TextBase* text = amountGems_Text.get()) text->text = std::to_string(itemAmount);
}

void BuyGems_Button::BuyItem() {
  ButtonShop::BuyItem();
  // Without a wallet nothing is credited.
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(itemAmount, kCountSeconds, CurrencyType::Hard, false, nullptr, true);
}

}  // namespace game
