/*
 * Shows the gold amount on the button and, after the base purchase step, credits that same
 * itemAmount to the wallet as soft currency.
 */
#include "shop/BuyGold_Button.h"

#include <string>

namespace game {

ENGINE_REGISTER(BuyGold_Button, ButtonShop, "BuyGold_Button")

void BuyGold_Button::Reflect(engine::FieldsBuilder<BuyGold_Button>& b) {
  b.Field("amountGold_Text", &BuyGold_Button::amountGold_Text);
}

void BuyGold_Button::InitButton() {
  ButtonShop::InitButton();
  if (engine::TextBase* text = amountGold_Text.get()) text->text = std::to_string(itemAmount);
}

void BuyGold_Button::BuyItem() {
  ButtonShop::BuyItem();
  // Without a wallet nothing is credited.
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(itemAmount, kCountSeconds, CurrencyType::Soft, false, nullptr, true);
}

}  // namespace game
