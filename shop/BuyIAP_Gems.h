#pragma once
// The shop's button of one gem pack; it shows the pack's amount and price once the catalogue has it.
#include "shop/BuyIAP_Button.h"
#include "shop/ProductIAPGems.h"

namespace game {

class BuyIAP_Gems : public BuyIAP_Button {
  ENGINE_TYPE(BuyIAP_Gems)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Gems>& b);

  static constexpr const char* kRefreshName = "RefreshPriceIAP";
  static constexpr float kRefreshDelay = 2.0f;

  GemPack typeGem = GemPack::MINI;
  engine::Ref<engine::TextBase> amountGem;

  void RefreshPriceIAP() override;
};

}  // namespace game
