/*
 * Runs the base grant, then switches the pass to premium; without a pass manager only the base
 * part happens.
 */
#include "shop/ProductIAPBattlePass.h"

#include "economy/BattlePassManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPBattlePass, ProductIAP, "ProductIAPBattlePass")

void ProductIAPBattlePass::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) pass->GoPremium();
}

}  // namespace game
