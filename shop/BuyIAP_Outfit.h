#pragma once
// One outfit slot of the daily shop. The slot remembers its outfit for the day under its id's key; a
// daily outfit is always sold for gems (300 where that is its price, else 400) through the gem confirmation.
// An outfit of the premium catalogue is bought with real money through the base button instead.
#include <string>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/ui/Image.h"
#include "shop/BuyIAP_Button.h"

namespace game {

class PurchaseValidationController;
class SkinScript_Hero;

class BuyIAP_Outfit : public BuyIAP_Button {
  ENGINE_TYPE(BuyIAP_Outfit)
 public:
  static void Reflect(engine::FieldsBuilder<BuyIAP_Outfit>& b);

  static constexpr int kGemPrice = 400;
  static constexpr int kReducedGemPrice = 300;
  static constexpr float kRetrySeconds = 2.0f;
  static constexpr const char* kNotEnoughGems = "钻石不足";
  static constexpr const char* kBoughtWithGemsAchievement = "SKINS_BOUGHT_WITH_GEMS_ALLTIME";

  int IDSkin_Shop = 0;
  engine::Ref<SkinScript_Hero> skinToBuy;
  engine::Ref<engine::TextBase> titleName;
  engine::Ref<engine::Image> imageSkin;
  engine::Ref<engine::TextBase> priceText_IAP;
  engine::Ref<engine::TextBase> priceText_Currency;
  engine::Ref<engine::Object> goldIcone;
  engine::Ref<engine::Object> gemIcone;
  engine::Ref<PurchaseValidationController> validationController;
  engine::Ref<engine::Object> soldOut_Obj;

  std::string SaveKey() const { return std::to_string(IDSkin_Shop) + "_SaveSkin"; }
  int GemPrice() const;

  void Init(SkinScript_Hero& skin, bool fromSave);
  void SetFromSave();
  void SetSkinBought();
  // The press.
  void TryBuy();
  // The purchase, once confirmed.
  void BuyIAP() override;
  void RefreshPriceIAP() override;
};

}  // namespace game
