#pragma once
// The daily shop of the menu. So far it holds its buttons (the offer popups choose among its currency
// packs and copy its world packs) and the rebuild of the outfit offers that restored saves ask for.
#include <string>
#include <vector>

#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Reflection.h"

namespace game {

class BuyIAP_Button;
class BuyIAP_Offer_World;
class ButtonShop;

class ShopManager_Game : public engine::Component {
 public:
  ENGINE_TYPE(ShopManager_Game)

 public:
  static constexpr const char* kInitSkinKey = "AlreadyInitShopToday_Skin";
  static inline engine::Ref<ShopManager_Game> Instance;
  static void Reflect(engine::FieldsBuilder<ShopManager_Game>& b);

  // Every premium-offer button and every currency-priced button of the shop, in the shop's order.
  std::vector<engine::Ref<BuyIAP_Button>> listIAPShop;
  std::vector<engine::Ref<ButtonShop>> buttonShops;
  std::string gemCurrencySprite;
  std::string goldCurrencySprite;
  std::vector<engine::Ref<BuyIAP_Offer_World>> Offer_World;
  engine::Ref<BuyIAP_Offer_World> Offer_World_Basic;

  void OnCreate() override;
  void OnDestroy() override;

  // The pack of that world, else the basic pack.
  BuyIAP_Offer_World* GetOFFER_World(int indexWorld) const;

  // Rebuilds the outfit offers; the first build of the day is recorded under "AlreadyInitShopToday_Skin".
  static void InitSkin();

  // Rebuilds so far in this process (for the screens that redraw after a rebuild).
  static int outfitRebuilds() { return rebuilds_; }
  static void ResetStatics() { rebuilds_ = 0; }

 private:
  static inline int rebuilds_ = 0;
};

}  // namespace game
