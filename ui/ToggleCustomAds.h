#pragma once
// Consent to personalised ads. Once switched off it cannot be switched on again from this screen (until the
// screen is built again).
#include "ui/ConsentToggle.h"

namespace game {

class ToggleCustomAds : public ConsentToggle {
  ENGINE_TYPE(ToggleCustomAds)
 public:
  static constexpr const char* kKey = "GDPR_customAds";
  bool customAds = false;
  void OnUpdate() override;

 protected:
  const char* Key() const override { return kKey; }
  void Remember(bool given) override { customAds = given; }
};

}  // namespace game
