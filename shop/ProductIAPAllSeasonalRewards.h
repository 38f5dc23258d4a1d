#pragma once
// All the rewards of a seasonal event at once: every reward card of the event's panel not owned yet becomes
// collectable without paying, and the event's buy-all control goes away.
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
