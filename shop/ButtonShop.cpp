/*
 * Runs a shop entry priced in soft or hard currency: it shows the price, checks the balance and
 * takes the payment. AskValidation turns a short balance away with a hint, sends hard currency to
 * a confirmation pop-up and buys with soft currency at once. TryBuyItem tests the balance again,
 * then pays or gives the failure feedback.
 */
#include "shop/ButtonShop.h"

#include <string>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "engine/log/Log.h"
#include "engine/tween/TransformTweens.h"
#include "ui/HintPanel.h"
#include "shop/CallToActionManager.h"
#include "shop/PurchaseValidationController.h"
#include "shop/ShopManager_Game.h"

namespace game {

ENGINE_REGISTER(ButtonShop, engine::Component, "ButtonShop")
ENGINE_OPERATIONS(ButtonShop, ENGINE_OP(AskValidation))

void ButtonShop::Reflect(engine::FieldsBuilder<ButtonShop>& b) {
  b.Field("buttonItem", &ButtonShop::buttonItem)
      .Field("typeBuy", &ButtonShop::typeBuy)
      .Field("itemTitle", &ButtonShop::itemTitle)
      .Field("itemAmount", &ButtonShop::itemAmount)
      .Field("priceItem", &ButtonShop::priceItem)
      .Field("priceItem_Text", &ButtonShop::priceItem_Text)
      .Field("imageCurrency", &ButtonShop::imageCurrency)
      .Field("freeObj", &ButtonShop::freeObj)
      .Field("purchaseValidationController", &ButtonShop::purchaseValidationController);
}

// Without a wallet, or for another currency, the balance reads as 0, so a positive price is out of
// reach.
int ButtonShop::Balance() const {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) return 0;
  if (typeBuy == CurrencyType::Soft) return wallet->totalCurrency;
  if (typeBuy == CurrencyType::Hard) return wallet->totalHardCurrency;
  return 0;
}

void ButtonShop::OnUpdate() {
  // Checked each frame, so the price turns white as soon as the balance covers it, whatever
  // changed the balance.
  if ((typeBuy == CurrencyType::Soft || typeBuy == CurrencyType::Hard) && Balance() >= priceItem)
    if (engine::TextBase* text = priceItem_Text.get()) text->color = glm::vec4(1.0f);
}

void ButtonShop::InitButton() {
  SetPrice(priceItem, typeBuy);
}

void ButtonShop::SetPrice(int price, CurrencyType type) {
  // The fields are set first and do not depend on the labels; the balance checks read them even
  // when no text or icon is attached.
  priceItem = price;
  typeBuy = type;
  engine::TextBase* text = priceItem_Text.get();
  engine::Image* icon = imageCurrency.get();
  if (price != 0) {
    if (engine::Object* free = freeObj.get()) free->SetActive(false);
    if (text != nullptr) {
      text->object().SetActive(true);
      text->text = std::to_string(price);
    }
    // The currency pictures belong to the shop manager; without one the icon keeps the picture it
    // has.
    const ShopManager_Game* shop = ShopManager_Game::Instance.get();
    if (icon != nullptr && shop != nullptr)
      icon->sprite = type == CurrencyType::Hard ? shop->gemCurrencySprite : shop->goldCurrencySprite;
  } else {
    if (text != nullptr) text->text = "FREE";
    if (icon != nullptr) icon->object().SetActive(false);
  }
}

void ButtonShop::AskValidation() {
  // Balance knows no seasonal amount and would answer 0, so going on could show the hint about
  // missing gold.
  if (typeBuy == CurrencyType::Seasonal) return;
  // A balance equal to the price is enough; 80 against a price of 100 gives the hint and ends
  // here.
  if (Balance() < priceItem) {
    HintPanel::Instance()->Show(typeBuy == CurrencyType::Hard ? kNotEnoughGems : kNotEnoughGold);
    return;
  }
  // This call only opens the pop-up: nothing is paid and no unlock sound is played before it
  // returns. Without a controller nothing happens.
  if (typeBuy == CurrencyType::Hard) {
    if (PurchaseValidationController* confirmation = PurchaseValidationController::For(purchaseValidationController))
      confirmation->OpenPopUpButtonShop(*this);
    return;
  }
  TryBuyItem();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUnlockSound();
}

void ButtonShop::TryBuyItem() {
  if (IsBuyable())
    BuyItem();
  else
    FailBuyItem();
}

bool ButtonShop::IsBuyable() const {
  // The currency test matters at price 0: another currency has balance 0, which would otherwise
  // pass as enough.
  return (typeBuy == CurrencyType::Soft || typeBuy == CurrencyType::Hard) && Balance() >= priceItem;
}

void ButtonShop::BuyItem() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  if (CurrencyManager* wallet = CurrencyManager::Instance.get()) wallet->RemoveCurrency(priceItem, typeBuy, true);
}

void ButtonShop::FailBuyItem() {
  // The offers receive the shortfall, not the price: with 80 against 100 they are told 20.
  const int missing = priceItem - Balance();
  if (CallToActionManager* offers = CallToActionManager::Instance.get()) {
    if (typeBuy == CurrencyType::Soft) offers->ShowGoldCTA(missing);
    if (typeBuy == CurrencyType::Hard) offers->ShowGemCTA(missing);
  }
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateWarning();
  engine::DOShakePosition(transform(), 0.5f, 1.0f, 10, 90.0f, false, true);
}

}  // namespace game
