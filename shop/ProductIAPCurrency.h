#pragma once
// A pack of gold sold for real money; consumable, so it can be bought again.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPCurrency : public ProductIAP {
  ENGINE_TYPE(ProductIAPCurrency)
 public:
  // The pack's size, as a label for the shop; the amount is what is granted.
  enum class CurrencyAmountTypeIAP { MINI = 0, SMALL = 1, NORMAL = 2, BIG = 3, GIANT = 4, INSANE = 5 };

  static void Reflect(engine::FieldsBuilder<ProductIAPCurrency>& b);
  static constexpr float kCountSeconds = 1.0f;

  int currencyAmount = 0;
  CurrencyAmountTypeIAP goldType = CurrencyAmountTypeIAP::MINI;

  ProductIAPCurrency() { gameProductType = GameProductType::Gold; }

  void UnlockProductIAP() override;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ProductIAPCurrency::CurrencyAmountTypeIAP,
                  {"MINI", game::ProductIAPCurrency::CurrencyAmountTypeIAP::MINI},
                  {"SMALL", game::ProductIAPCurrency::CurrencyAmountTypeIAP::SMALL},
                  {"NORMAL", game::ProductIAPCurrency::CurrencyAmountTypeIAP::NORMAL},
                  {"BIG", game::ProductIAPCurrency::CurrencyAmountTypeIAP::BIG},
                  {"GIANT", game::ProductIAPCurrency::CurrencyAmountTypeIAP::GIANT},
                  {"INSANE", game::ProductIAPCurrency::CurrencyAmountTypeIAP::INSANE})
