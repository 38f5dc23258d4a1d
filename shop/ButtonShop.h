#pragma once
// The base of the shop's buttons priced in gold or gems: it shows the price, decides whether the player
// can pay, takes the price and leaves the goods to its subclass. A shortfall found when buying opens the
// gold or gem offer popup for the missing amount. Gem prices are confirmed in the gem confirmation first.
#include "economy/CurrencyManager.h"
#include "engine/object/Component.h"
#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"

namespace game {

class PurchaseValidationController;

class ButtonShop : public engine::Component {
  ENGINE_TYPE(ButtonShop)
 public:
  static void Reflect(engine::FieldsBuilder<ButtonShop>& b);

  static constexpr const char* kNotEnoughGems = "钻石不够";
  static constexpr const char* kNotEnoughGold = "金币不足";

  engine::Ref<engine::Button> buttonItem;
  CurrencyType typeBuy = CurrencyType::Soft;
  engine::Ref<engine::TextBase> itemTitle;
  int itemAmount = 1;
  int priceItem = 0;
  engine::Ref<engine::TextBase> priceItem_Text;
  engine::Ref<engine::Image> imageCurrency;
  engine::Ref<engine::Object> freeObj;
  // The scene's gem confirmation; the scene's only one when not set.
  engine::Ref<PurchaseValidationController> purchaseValidationController;

  void OnUpdate() override;

  virtual void InitButton();
  void SetPrice(int price, CurrencyType type);
  // The press.
  virtual void AskValidation();
  virtual void TryBuyItem();
  virtual void BuyItem();
  virtual void FailBuyItem();
  virtual bool IsBuyable() const;

 protected:
  int Balance() const;
};

}  // namespace game
