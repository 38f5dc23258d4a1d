/*
 * Runs one outfit card of the daily row, from choosing the skin to handing it over. Init binds a
 * skin, sets its gem terms, draws the card and saves the choice; SetFromSave restores that choice
 * through the same path. A press goes to TryBuy, which for gems only checks the balance and opens
 * the confirmation. BuyIAP is the step that takes the currency, and it checks ownership and
 * balance again itself. RefreshPriceIAP serves skins sold through the store.
 */
#include "shop/BuyIAP_Outfit.h"

#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/AchievementsManager.h"
#include "economy/CurrencyManager.h"
#include "shop/CallToActionManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPOutfit.h"
#include "shop/PurchaseValidationController.h"
#include "squad/HeroManager.h"
#include "squad/SkinScript_Hero.h"
#include "ui/HintPanel.h"
#include "ui/SetShown.h"

namespace game {

ENGINE_REGISTER(BuyIAP_Outfit, BuyIAP_Button, "BuyIAP_Outfit")
ENGINE_OPERATIONS(BuyIAP_Outfit, ENGINE_OP(TryBuy))

void BuyIAP_Outfit::Reflect(engine::FieldsBuilder<BuyIAP_Outfit>& b) {
  b.Field("IDSkin_Shop", &BuyIAP_Outfit::IDSkin_Shop)
      .Field("titleName", &BuyIAP_Outfit::titleName)
      .Field("imageSkin", &BuyIAP_Outfit::imageSkin)
      .Field("priceText_IAP", &BuyIAP_Outfit::priceText_IAP)
      .Field("priceText_Currency", &BuyIAP_Outfit::priceText_Currency)
      .Field("goldIcone", &BuyIAP_Outfit::goldIcone)
      .Field("gemIcone", &BuyIAP_Outfit::gemIcone)
      .Field("validationController", &BuyIAP_Outfit::validationController)
      .Field("soldOut_Obj", &BuyIAP_Outfit::soldOut_Obj);
}

namespace {

constexpr const char* kRetry = "RefreshPriceIAP";

void ShowText(const engine::Ref<engine::TextBase>& ref, bool shown) {
  if (engine::TextBase* t = ref.get()) t->object().SetActive(shown);
}

// Without a wallet the balance reads as 0, so any positive price is out of reach.
int Balance(CurrencyType currency) {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) return 0;
  return currency == CurrencyType::Hard ? wallet->totalHardCurrency : wallet->totalCurrency;
}

}  // namespace

int BuyIAP_Outfit::GemPrice() const {
  const SkinScript_Hero* skin = skinToBuy.get();
  // With no skin bound yet, the standard gem price is answered.
  return skin ? skin->priceBuy : kGemPrice;
}

void BuyIAP_Outfit::Init(SkinScript_Hero& skin, bool fromSave) {
  skinToBuy = &skin;
  // The daily row sells every outfit for gems, whatever the skin's own terms were.
  skin.AchatType = typeBuy::Gem;
  // A reduced price survives; any other price is reset to the standard one. The terms are written
  // to the skin itself, so whatever else reads that skin sees them too.
  if (skin.priceBuy != kReducedGemPrice) skin.priceBuy = kGemPrice;
  if (engine::TextBase* name = titleName.get()) name->text = skin.nameSkin;
  if (engine::Image* picture = imageSkin.get()) picture->sprite = skin.spriteSkin;
  if (skin.ownIt) {
    SetSkinBought();
  } else {
    // The terms were set to gems above, so the currency price and the gem icon show while the
    // store price and the gold icon are hidden.
    const bool premium = skin.AchatType == typeBuy::IAP;
    ShowText(priceText_Currency, !premium);
    ShowText(priceText_IAP, premium);
    SetShown(soldOut_Obj, false);
    // A catalogue retry left pending by RefreshPriceIAP would switch the button off and bring the
    // loading mark back over this state.
    CancelInvoke(kRetry);
    if (engine::Button* button = m_buyButton.get()) button->interactable = true;
    SetShown(m_Loading, false);
    SetShown(goldIcone, skin.AchatType == typeBuy::Gold);
    SetShown(gemIcone, skin.AchatType == typeBuy::Gem);
    if (engine::TextBase* shown = priceText_Currency.get()) shown->text = std::to_string(skin.priceBuy);
  }
  // Stores the skin's type as a number, which SetFromSave casts back. The write is skipped when
  // the value has just come from there.
  if (!fromSave) ZqPlayerPrefs::SetInt(SaveKey(), static_cast<int>(skin.type));
}

void BuyIAP_Outfit::SetFromSave() {
  const HeroManager* hero = HeroManager::instance.get();
  // Without the hero manager the card stays as it is and the saved choice is untouched.
  if (hero == nullptr) return;
  // An unknown kind answers the basic skin.
  if (SkinScript_Hero* skin = hero->GetSkin(static_cast<skinType>(ZqPlayerPrefs::GetInt(SaveKey(), 0))))
    Init(*skin, true);
}

void BuyIAP_Outfit::SetSkinBought() {
  // Leaves the card sold out: no press, no loading mark and neither price. Init with an unowned
  // skin reverses this.
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  SetShown(m_Loading, false);
  SetShown(soldOut_Obj, true);
  ShowText(priceText_IAP, false);
  ShowText(priceText_Currency, false);
}

void BuyIAP_Outfit::TryBuy() {
  SkinScript_Hero* skin = skinToBuy.get();
  if (skin == nullptr) return;
  switch (skin->AchatType) {
    case typeBuy::Gem: {
      // A shortfall stops here with a hint, before the confirmation opens. Exactly enough passes:
      // a price of 300 with 300 gems goes on.
      if (Balance(CurrencyType::Hard) < skin->priceBuy) {
        HintPanel::Instance()->Show(kNotEnoughGems);
        return;
      }
      // Nothing is charged here; the confirmation receives this card.
      if (PurchaseValidationController* confirmation = PurchaseValidationController::For(validationController))
        confirmation->OpenPopUpButtonOutfit(*this);
      return;
    }
    case typeBuy::IAP:
      BuyIAP();
      return;
    case typeBuy::Gold:
    // A press does nothing for these terms.
    case typeBuy::None:
      return;
  }
}

void BuyIAP_Outfit::BuyIAP() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  SkinScript_Hero* skin = skinToBuy.get();
  if (skin == nullptr) return;
  // An owned skin is not charged for again; the card is only redrawn as sold.
  if (skin->ownIt) return SetSkinBought();
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  bool paid = false;
  switch (skin->AchatType) {
    case typeBuy::Gem:
      if (wallet && Balance(CurrencyType::Hard) >= skin->priceBuy) {
        // The wallet's answer decides whether the skin is handed over, and the achievement
        // advances only after a successful gem payment.
        paid = wallet->RemoveCurrency(skin->priceBuy, CurrencyType::Hard, true);
        if (paid)
          if (AchievementsManager* achievements = AchievementsManager::Instance.get())
            achievements->AddAchievementProgress(kBoughtWithGemsAchievement, 1);
      }
      break;
    case typeBuy::Gold:
      if (wallet && Balance(CurrencyType::Soft) >= skin->priceBuy)
        paid = wallet->RemoveCurrency(skin->priceBuy, CurrencyType::Soft, true);
      break;
    case typeBuy::IAP:
      // The store route leaves here with a request for m_productIAP, so the handover below applies
      // to gold and gems only.
      return BuyIAP_Button::BuyIAP();
    case typeBuy::None:
      return;
  }
  if (!paid) {
    // Offers exactly the missing gems: a price of 300 with 180 in the wallet asks for 120. A
    // failed gold payment ends without a popup.
    if (skin->AchatType == typeBuy::Gem)
      if (CallToActionManager* offers = CallToActionManager::Instance.get())
        offers->ShowGemCTA(skin->priceBuy - Balance(CurrencyType::Hard));
    return;
  }
  // Reached only after a successful payment, so the skin is not given away when the wallet
  // refuses.
  skin->Buy();
  SetSkinBought();
}

void BuyIAP_Outfit::RefreshPriceIAP() {
  const SkinScript_Hero* skin = skinToBuy.get();
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  // The offer is looked up by the bound skin's type, so before Init there is none and the retry
  // below keeps polling.
  ProductIAPOutfit* offer = skin && catalog ? catalog->GetIAPOutfit(skin->type) : nullptr;
  m_productIAP = offer;
  if (engine::TextBase* shown = priceText_IAP.get()) shown->text.clear();
  // The card is held in its loading state until the offer is known, so a press cannot start a
  // purchase without a product.
  SetShown(m_Loading, true);
  if (engine::Button* button = m_buyButton.get()) button->interactable = false;
  if (offer == nullptr) {
    Invoke(kRetry, kRetrySeconds, [this] { RefreshPriceIAP(); });
    return;
  }
  SetShown(m_Loading, false);
  // An offer already owned shows as sold out and queues no further retry.
  if (offer->ownIT) return SetSkinBought();
  if (engine::TextBase* shown = m_priceText.get()) shown->text = offer->priceText;
  if (engine::Button* button = m_buyButton.get()) button->interactable = true;
}

}  // namespace game
