/*
 * Only logs the product's id when unlocked; the base grant is not called.
 */
#include "shop/ProductIAPTest.h"

#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(ProductIAPTest, ProductIAP, "ProductIAPTest")

void ProductIAPTest::UnlockProductIAP() {
  engine::Log::Info("Product IAP Test : Unlocking product " + productId);
}

}  // namespace game
