#pragma once
// The VIP membership.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPSubscription : public ProductIAP {
  ENGINE_TYPE(ProductIAPSubscription)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPSubscription>& b);

  // What the membership gives, shown by its popup.
  std::string description;

  ProductIAPSubscription() {
    gameProductType = GameProductType::Subscription;
    type_Product = ProductType::Subscription;
  }

  void UnlockProductIAP() override { BuySUB(); }
  virtual void BuySUB();
};

}  // namespace game
