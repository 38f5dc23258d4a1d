/*
 * Pays the pack's gems into the wallet as hard currency. The base grant is not run, and without a
 * wallet nothing is paid.
 */
#include "shop/ProductIAPGems.h"

#include "economy/CurrencyManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPGems, ProductIAP, "ProductIAPGems")

void ProductIAPGems::Reflect(engine::FieldsBuilder<ProductIAPGems>& b) {
  b.Field("type", &ProductIAPGems::type).Field("amount", &ProductIAPGems::amount);
}

void ProductIAPGems::UnlockProductIAP() {
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(amount, kCountSeconds, CurrencyType::Hard, false, nullptr, true);
}

}  // namespace game
