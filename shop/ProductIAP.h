#pragma once
// One premium offer of the catalogue: what kind of offer it is, whether it is owned, the offers it contains,
// and its grant (UnlockProductIAP), which runs once the offer is obtained. The store identifier and the price
// text are what the obtaining side and the buttons use.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

enum class ProductType { Consumable = 0, NonConsumable = 1, Subscription = 2 };

class ProductIAP : public engine::Component {
  ENGINE_TYPE(ProductIAP)
 public:
  static void Reflect(engine::FieldsBuilder<ProductIAP>& b);

  enum class GameProductType {
    Undefined = 0,
    NoAds = 1,
    Gold = 2,
    Subscription = 3,
    Gems = 4,
    Outfit = 5,
    Offer = 6,
    Offer_World = 7,
    UnitPremium = 8,
    BattlePass = 9,
    Halloween = 10,
    Christmas = 11,
    PiggyBank = 12
  };

  ProductType type_Product = ProductType::NonConsumable;
  GameProductType gameProductType = GameProductType::Undefined;
  // Cleared when the offer is granted through another offer that contains it.
  bool selfLock = true;
  bool ownIT = false;
  bool m_CurrentlyAvailable = false;
  std::vector<engine::Ref<ProductIAP>> IAPLink;
  std::string productId;
  std::string priceText;

  bool currentlyAvailable() const { return true; }
  bool consumable() const { return type_Product == ProductType::Consumable; }

  // The base grant: owned (unless consumable), then every contained offer granted in turn.
  virtual void UnlockProductIAP();
  // Grants this offer on behalf of another.
  void UnlockFromOther();
};

}  // namespace game

ENGINE_ENUM_NAMES(game::ProductType, {"Consumable", game::ProductType::Consumable},
                  {"NonConsumable", game::ProductType::NonConsumable},
                  {"Subscription", game::ProductType::Subscription})
ENGINE_ENUM_NAMES(game::ProductIAP::GameProductType, {"Undefined", game::ProductIAP::GameProductType::Undefined},
                  {"NoAds", game::ProductIAP::GameProductType::NoAds},
                  {"Gold", game::ProductIAP::GameProductType::Gold},
                  {"Subscription", game::ProductIAP::GameProductType::Subscription},
                  {"Gems", game::ProductIAP::GameProductType::Gems},
                  {"Outfit", game::ProductIAP::GameProductType::Outfit},
                  {"Offer", game::ProductIAP::GameProductType::Offer},
                  {"Offer_World", game::ProductIAP::GameProductType::Offer_World},
                  {"UnitPremium", game::ProductIAP::GameProductType::UnitPremium},
                  {"BattlePass", game::ProductIAP::GameProductType::BattlePass},
                  {"Halloween", game::ProductIAP::GameProductType::Halloween},
                  {"Christmas", game::ProductIAP::GameProductType::Christmas},
                  {"PiggyBank", game::ProductIAP::GameProductType::PiggyBank})
