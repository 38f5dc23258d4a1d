#pragma once
// The premium track of one season's pass; the catalogue holds one per season, in season order.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPBattlePass : public ProductIAP {
  ENGINE_TYPE(ProductIAPBattlePass)
 public:
  ProductIAPBattlePass() { gameProductType = GameProductType::BattlePass; }

  void UnlockProductIAP() override;
};

}  // namespace game
