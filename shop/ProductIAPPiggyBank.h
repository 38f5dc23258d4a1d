#pragma once
// The premium offer of one piggy bank. Its grant pays the gems of the highest step the current bank reached,
// empties the kill count and moves on to the next bank.
#include "engine/object/Handle.h"
#include "shop/PiggyBankData.h"
#include "shop/ProductIAP.h"

namespace game {

class ProductIAPPiggyBank : public ProductIAP {
  ENGINE_TYPE(ProductIAPPiggyBank)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPPiggyBank>& b);

  engine::Ref<PiggyBankData> piggyBankData;

  ProductIAPPiggyBank() { gameProductType = GameProductType::PiggyBank; }

  void UnlockProductIAP() override;
};

}  // namespace game
