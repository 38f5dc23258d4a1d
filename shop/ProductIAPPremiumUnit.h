#pragma once
// One premium unit sold for real money: the unit joins the squad for good.
#include <vector>

#include "shop/ProductIAP.h"
#include "squad/UnitsManager.h"

namespace game {

class ProductIAPOffer;

class ProductIAPPremiumUnit : public ProductIAP {
  ENGINE_TYPE(ProductIAPPremiumUnit)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPPremiumUnit>& b);

  UnitType typeUnit = UnitType::None;
  // Shown by the unit's card beside the offer.
  int amountGem = 0;
  // The bundles that contain this unit.
  std::vector<engine::Ref<ProductIAPOffer>> offerLink;

  ProductIAPPremiumUnit() { gameProductType = GameProductType::UnitPremium; }

  // The squad count key of the unit kind ("PaladinsAmount").
  std::string CountKey() const;
  void UnlockProductIAP() override;
};

}  // namespace game
