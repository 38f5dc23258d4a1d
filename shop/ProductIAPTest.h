#pragma once
// A catalogue record for trying the store flow: its grant only says that it ran.
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPTest : public ProductIAP {
  ENGINE_TYPE(ProductIAPTest)
 public:
  void UnlockProductIAP() override;
};

}  // namespace game
