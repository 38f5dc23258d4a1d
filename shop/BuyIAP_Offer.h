#pragma once
// A card of the shop that sells one bundle offer: a slot offer or a world pack.
#include <vector>

#include "shop/BuyIAP_Button.h"
#include "shop/ProductIAPOffer.h"

namespace game {

class BuyIAP_Offer : public BuyIAP_Button {
  ENGINE_TYPE(BuyIAP_Offer)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Offer>& b);

  ProductIAP::GameProductType productType = ProductIAP::GameProductType::Offer;
  type_Offer type = type_Offer::Starter_Pack;
  engine::Ref<engine::Object> boughtOBJ;
  std::vector<engine::Ref<engine::Object>> objToUnDisableBought;
  int indexEmplacement = 0;

  static constexpr float kRetrySeconds = 2.0f;

  // Loads the card's offer from the catalogue once and shows its price; retries while it is missing.
  void RefreshPriceIAP() override;
  // Shows the card bought or for sale.
  void InitOffer(bool bought);
  void SetBought();
  // May be drawn for a slot: not owned yet.
  bool IsAvailable() const;
  int GetGold() const;
  int GetGem() const;
  // Ten cards per card element of the offer pop up around the card and fly to the shop's card target.
  void CardAnimation();

  static constexpr int kFlyingCardsPerElement = 10;

 private:
  ProductIAPOffer* Offer() const;
};

// A world's pack; the basic pack (worldUnlock -1) serves the worlds without one of their own.
class BuyIAP_Offer_World : public BuyIAP_Offer {
  ENGINE_TYPE(BuyIAP_Offer_World)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Offer_World>& b);

  int worldUnlock = -1;

  BuyIAP_Offer_World() { productType = ProductIAP::GameProductType::Offer_World; }

  // A copy shown inside a popup, which sells the pack with its own button.
  void HideForCTA();
};

}  // namespace game
