#pragma once
// The all-rewards offers of the seasonal events: once bought, every reward card of the event's panel that is
// not owned yet can be taken without paying, and the panel's buy-all control goes away.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPAllHalloweenRewards : public ProductIAP {
  ENGINE_TYPE(ProductIAPAllHalloweenRewards)
 public:
  ProductIAPAllHalloweenRewards() { gameProductType = GameProductType::Halloween; }
  void UnlockProductIAP() override;
};

class ProductIAPAllChristmasRewards : public ProductIAP {
  ENGINE_TYPE(ProductIAPAllChristmasRewards)
 public:
  ProductIAPAllChristmasRewards() { gameProductType = GameProductType::Christmas; }
  void UnlockProductIAP() override;
};

}  // namespace game
