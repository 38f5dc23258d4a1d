#pragma once
// The premium offers of the game, in the designers' order, and the door to the store: it learns which
// offers are owned when it starts (the store's restore), asks the store for an offer a player buys, and runs
// the offer's grant once the store says it was bought. One persistent instance; a later copy removes itself.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"
#include "shop/ProductIAP.h"
#include "squad/SkinScript_Hero.h"
#include "squad/UnitsManager.h"

namespace game {

class ProductIAPAllChristmasRewards;
class ProductIAPAllHalloweenRewards;
class ProductIAPBattlePass;
class ProductIAPGems;
class ProductIAPNoAds;
class ProductIAPOffer;
class ProductIAPOutfit;
class ProductIAPPiggyBank;
class ProductIAPPremiumUnit;
class ProductIAPSubscription;
enum class GemPack;
enum class type_Offer;

class ProductCatalog : public engine::Component {
  ENGINE_TYPE(ProductCatalog)
 public:
  static void Reflect(engine::FieldsBuilder<ProductCatalog>& b);

  static inline engine::Ref<ProductCatalog> Instance;

  std::vector<engine::Ref<ProductIAP>> m_ProductIAP;
  // True while the grant now running is for an offer just bought.
  bool justBought = false;
  std::vector<std::string> alreadyBuyedProduct;

  void OnCreate() override;
  void OnStart() override;
  void OnDestroy() override;

  // The store has said which offers are owned; until then no offer can be bought.
  bool IsInitialized() const { return initialized_; }

  // Look-ups: the first offer of the catalogue that matches, or none.
  ProductIAPPiggyBank* GetPiggyBankOffer(const std::string& ID) const;
  ProductIAPGems* GetIAPGems(GemPack pack) const;
  ProductIAPOutfit* GetIAPOutfit(skinType skin) const;
  // A slot offer or a world pack of that type.
  ProductIAPOffer* GetIAPOffer(type_Offer type) const;
  // The running season's premium pass: the pass offers are in season order.
  ProductIAPBattlePass* GetBattlePassOffer() const;
  ProductIAPPremiumUnit* GetIAPPremiumUnits(UnitType unit) const;
  ProductIAPNoAds* GetIAPNoAds() const;
  ProductIAPSubscription* GetIAPSubscription() const;
  // The all-rewards offer of the running seasonal event: Halloween's while it runs, else none.
  ProductIAP* GetSeasonalOffer() const;
  ProductIAPAllHalloweenRewards* GetHalloweenOffer() const;
  ProductIAPAllChristmasRewards* GetChristmasOffer() const;

  // Asks the store for the offer; its grant runs when the store answers that it was bought. The interface
  // is locked meanwhile, so a second press cannot buy twice.
  void RequestProduct(ProductIAP& product);
  // Runs the offer's grant as for an offer just bought.
  void GrantAsBought(ProductIAP& product);

 private:
  void ApplyRestored(const std::vector<std::string>& owned);
  bool initialized_ = false;
};

}  // namespace game
