#pragma once
// A pack of gems sold in the shop for its price.
#include "shop/ButtonShop.h"

namespace game {

class BuyGems_Button : public ButtonShop {
  ENGINE_TYPE(BuyGems_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyGems_Button>& b);
  static constexpr float kCountSeconds = 0.2f;

  engine::Ref<engine::TextBase> amountGems_Text;

  void InitButton() override;
  void BuyItem() override;
};

}  // namespace game
