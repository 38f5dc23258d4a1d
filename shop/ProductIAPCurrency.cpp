/*
 * Pays a currency pack into the wallet as soft currency. It does not call the base grant, so
 * contained offers and the shop layout are untouched; without a wallet nothing is added.
 */
#include "shop/ProductIAPCurrency.h"

#include "economy/CurrencyManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPCurrency, ProductIAP, "ProductIAPCurrency")

void ProductIAPCurrency::Reflect(engine::FieldsBuilder<ProductIAPCurrency>& b) {
  b.Field("currencyAmount", &ProductIAPCurrency::currencyAmount).Field("goldType", &ProductIAPCurrency::goldType);
}

// Gold only: a consumable pack is never marked owned.
void ProductIAPCurrency::UnlockProductIAP() {
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(currencyAmount, kCountSeconds, CurrencyType::Soft, false, nullptr, true);
}

}  // namespace game
