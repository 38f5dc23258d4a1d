#pragma once
// A bundle offer: the shop's slot offers, the starter pack, the three premium units and the world packs.
// Its grant runs the base grant, then hands over each element of the bundle.
#include <string>
#include <vector>

#include "engine/object/Reflection.h"
#include "shop/ProductIAP.h"
#include "squad/SkinScript_Hero.h"
#include "squad/UnitsManager.h"

namespace game {

enum class type_Offer {
  Commander_Outfit_Pack = 0,
  MiniGun_Pack = 1,
  Money_Pack_1 = 2,
  Ninja_Pack = 3,
  Banana_Outfit_Pack = 4,
  Starter_Pack = 5,
  Three_Premuim_Units = 6,
  World_3 = 7,
  World_4 = 8,
  World_5 = 9,
  World_6 = 10,
  World_7 = 11,
  World_8 = 12,
  World_Infini = 13,
  World_9 = 14,
  World_10 = 15,
  World_11 = 16,
  World_12 = 17,
  World_13 = 18,
  World_14 = 19,
  World_15 = 20,
  World_16 = 21,
  World_17 = 22,
  World_18 = 23,
  Expert_Pack = 24
};

// What one element of a bundle hands over.
enum class offerType { gold = 0, gem = 1, cards = 2, outfit = 3, lootBox = 4, NoAds = 5 };

struct Offer_Element {
  offerType type = offerType::gold;
  int amountGold = 0;
  int amountGem = 0;
  UnitType typeUnit = UnitType::None;
  int amountCards = 0;
  skinType typeSkin = skinType::Normal;

  static void Reflect(engine::FieldsBuilder<Offer_Element>& b) {
    b.Field("type", &Offer_Element::type)
        .Field("amountGold", &Offer_Element::amountGold)
        .Field("amountGem", &Offer_Element::amountGem)
        .Field("typeUnit", &Offer_Element::typeUnit)
        .Field("amountCards", &Offer_Element::amountCards)
        .Field("typeSkin", &Offer_Element::typeSkin);
  }
};

class ProductIAPOffer : public ProductIAP {
  ENGINE_TYPE(ProductIAPOffer)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAPOffer>& b);

  static constexpr const char* kUserCardKey = "USERCARD";
  static constexpr float kCurrencyCountSeconds = 1.0f;

  type_Offer type = type_Offer::Starter_Pack;
  std::vector<Offer_Element> OfferDetails;

  ProductIAPOffer() { gameProductType = GameProductType::Offer; }

  void UnlockProductIAP() override;
  // Owned itself, through one of its contained offers, or through an outfit of one of its elements.
  bool AlreadyOwn() const;
  // A bundle whose contained offers are all owned becomes owned.
  void CheckIfAllBought();
  int GetGold() const;
  int GetGem() const;
  // The pictures of the units of the bundle's card elements, in order.
  std::vector<std::string> GetCard() const;
};

}  // namespace game

ENGINE_ENUM_NAMES(game::offerType, {"gold", game::offerType::gold}, {"gem", game::offerType::gem},
                  {"cards", game::offerType::cards}, {"outfit", game::offerType::outfit},
                  {"lootBox", game::offerType::lootBox}, {"NoAds", game::offerType::NoAds})
ENGINE_ENUM_NAMES(game::type_Offer, {"Commander_Outfit_Pack", game::type_Offer::Commander_Outfit_Pack},
                  {"MiniGun_Pack", game::type_Offer::MiniGun_Pack}, {"Money_Pack_1", game::type_Offer::Money_Pack_1},
                  {"Ninja_Pack", game::type_Offer::Ninja_Pack},
                  {"Banana_Outfit_Pack", game::type_Offer::Banana_Outfit_Pack},
                  {"Starter_Pack", game::type_Offer::Starter_Pack},
                  {"Three_Premuim_Units", game::type_Offer::Three_Premuim_Units},
                  {"World_3", game::type_Offer::World_3}, {"World_4", game::type_Offer::World_4},
                  {"World_5", game::type_Offer::World_5}, {"World_6", game::type_Offer::World_6},
                  {"World_7", game::type_Offer::World_7}, {"World_8", game::type_Offer::World_8},
                  {"World_Infini", game::type_Offer::World_Infini}, {"World_9", game::type_Offer::World_9},
                  {"World_10", game::type_Offer::World_10}, {"World_11", game::type_Offer::World_11},
                  {"World_12", game::type_Offer::World_12}, {"World_13", game::type_Offer::World_13},
                  {"World_14", game::type_Offer::World_14}, {"World_15", game::type_Offer::World_15},
                  {"World_16", game::type_Offer::World_16}, {"World_17", game::type_Offer::World_17},
                  {"World_18", game::type_Offer::World_18}, {"Expert_Pack", game::type_Offer::Expert_Pack})
