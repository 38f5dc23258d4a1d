#pragma once
// The shop's VIP membership button: it sells the membership while the player is not a member and shows the
// membership as held once they are.
#include "shop/BuyIAP_Button.h"

namespace game {

class ProductIAPSubscription;

class BuyIAP_Subscription : public BuyIAP_Button {
  ENGINE_TYPE(BuyIAP_Subscription)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Subscription>& b);

  static constexpr const char* kRefreshName = "RefreshPriceIAP";
  static constexpr float kRefreshDelay = 2.0f;

  // Shown while the membership is held.
  engine::Ref<engine::Object> own_Obj;
  engine::Ref<ProductIAPSubscription> productIAPSubscription;

  // Looks the membership up in the catalogue; retries while it is missing and the player is not a member.
  void RefreshPriceIAP() override;
  void OnStart() override;
  // The press: the store is asked for the membership, and the daily cards redrawn.
  void BuyIAP() override;
};

}  // namespace game
