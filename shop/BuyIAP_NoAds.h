#pragma once
// The shop's no-ads button: it offers the removal of ads until the player has it, through the offer, the
// setting or the VIP membership, and then shows that it is owned.
#include "shop/BuyIAP_Button.h"

namespace game {

class BuyIAP_NoAds : public BuyIAP_Button {
  ENGINE_TYPE(BuyIAP_NoAds)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_NoAds>& b);
  static constexpr const char* kRefreshName = "RefreshPriceIAP";
  static constexpr float kRefreshDelay = 2.0f;

  engine::Ref<engine::Object> own_Obj;

  void OnStart() override { RefreshPriceIAP(); }
  void RefreshPriceIAP() override;
  void BuyIAP() override;
};

}  // namespace game
