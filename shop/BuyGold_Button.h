#pragma once
// A pack of gold sold for gems in the shop.
#include "shop/ButtonShop.h"

namespace game {

class BuyGold_Button : public ButtonShop {
  ENGINE_TYPE(BuyGold_Button)
 public:
  static void Reflect(engine::FieldsBuilder<BuyGold_Button>& b);

  static constexpr float kCountSeconds = 0.2f;

  engine::Ref<engine::TextBase> amountGold_Text;

  void InitButton() override;
  void BuyItem() override;
};

}  // namespace game
