/*
 * Fills a shop card from its reward and moves it between for sale, collectable and owned.
 * Initialize loads the stored state of a unique reward, and OnStateChanged turns the two flags
 * into button, overlays and price text. TryBuy chooses between a free claim, a purchase in
 * seasonal currency and the gem confirmation; whichever goes through ends in Buy, which charges,
 * grants the reward and then, for a unique one, stores it as owned. A repeatable reward stays for
 * sale.
 */
#include "economy/SeasonalRewardCard.h"

#include <string>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/CurrencyManager.h"
#include "economy/RewardManager.h"
#include "economy/SeasonalEventManager.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/PersistentCall.h"
#include "shop/PurchaseValidationController.h"
#include "ui/SetShown.h"
#include "ui/TranslationManager.h"

namespace game {

ENGINE_REGISTER(SeasonalRewardCard, engine::Component, "SeasonalRewardCard")
ENGINE_OPERATIONS(SeasonalRewardCard, ENGINE_OP(TryBuy))

void SeasonalRewardCard::Reflect(engine::FieldsBuilder<SeasonalRewardCard>& b) {
  b.Field("reward", &SeasonalRewardCard::reward)
      .Field("titleText", &SeasonalRewardCard::titleText)
      .Field("descriptionText", &SeasonalRewardCard::descriptionText)
      .Field("priceText", &SeasonalRewardCard::priceText)
      .Field("quantityText", &SeasonalRewardCard::quantityText)
      .Field("iconImage", &SeasonalRewardCard::iconImage)
      .Field("currencyImage", &SeasonalRewardCard::currencyImage)
      .Field("boughtOverlay", &SeasonalRewardCard::boughtOverlay)
      .Field("collectOverlay", &SeasonalRewardCard::collectOverlay)
      .Field("button", &SeasonalRewardCard::button)
      .Field("seasonalPanel", &SeasonalRewardCard::seasonalPanel)
      .Field("validationController", &SeasonalRewardCard::validationController)
      .Field("scaleFactor", &SeasonalRewardCard::scaleFactor);
}

namespace {

// These names are part of the saved key, so changing one would cut players off from the states
// stored under it.
const char* EventName(SeasonalEventType type) {
  switch (type) {
    case SeasonalEventType::Halloween:
      return "Halloween";
    case SeasonalEventType::Christmas:
      return "Christmas";
    case SeasonalEventType::None:
      break;
  }
  return "None";
}

// Changes the ASCII letters a to z and nothing else, so the bytes of accented or non-Latin UTF-8
// letters pass through intact.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

void SetText(const engine::Ref<engine::TextBase>& ref, const std::string& text) {
  if (engine::TextBase* t = ref.get()) t->text = text;
}

}  // namespace

// During Halloween a reward titled "Hat" with quantity 5 gives
// "Halloween_SeasonalRewardKey_Hat_5"; with quantity 0 the last part is left out. A changed title
// or quantity makes a new key, whose state reads as 0, and two unique rewards with the same title
// and quantity share one state.
std::string SeasonalRewardCard::Key() const {
  const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
  const SeasonalEventType type = season ? season->currentSeasonalEventType : SeasonalEventType::None;
  const LotteryReward* r = reward.get();
  std::string key = std::string(EventName(type)) + "_SeasonalRewardKey_" + (r ? r->title : std::string());
  if (r && r->quantity != 0) key += "_" + std::to_string(r->quantity);
  return key;
}

// Changes the flag and the visuals but saves nothing; Buy stores the state itself before calling
// this.
void SeasonalRewardCard::SetOwned(bool value) {
  isOwned = value;
  OnStateChanged();
}

void SeasonalRewardCard::Initialize() {
  const LotteryReward* r = reward.get();
  if (r == nullptr) return;
  if (engine::TextBase* title = titleText.get()) title->text = Upper(WriteTranslated(*title, r->title));
  SetText(descriptionText, r->description);
  SetText(priceText, std::to_string(r->price));
  if (engine::Image* currency = currencyImage.get()) {
    if (const CurrencyManager* wallet = CurrencyManager::Instance.get()) currency->sprite = wallet->seasonalCurrencySprite;
    currency->object().SetActive(true);
  }
  // Quantity 0 means the reward has no count, so the label is emptied; 3 shows as "X3".
  SetText(quantityText, r->quantity == 0 ? std::string() : "X" + std::to_string(r->quantity));
  if (engine::Image* icon = iconImage.get()) {
    icon->sprite = r->renderSprite;
    icon->transform().SetLocalScale(glm::vec3(scaleFactor));
  }
  // A repeatable reward has no stored state, so the price and icon set above are already its final
  // look.
  if (!r->isUnique) return;
  const int state = ZqPlayerPrefs::GetInt(Key(), 0);
  // Both flags are assigned from the stored value, so calling Initialize again also clears a stale
  // one. Any value other than 1 or -1 leaves the card for sale.
  isOwned = state == 1;
  isCollectable = state == -1;
  OnStateChanged();
}

void SeasonalRewardCard::OnStateChanged() {
  engine::Button* control = button.get();
  const bool showCurrency = isOwned || isCollectable;
  // Owned is tested first and so wins if both flags are set.
  if (isOwned) {
    if (control) control->interactable = false;
    SetShown(boughtOverlay, true);
    SetShown(collectOverlay, false);
    if (engine::TextBase* price = priceText.get()) WriteTranslated(*price, "OWNED");
    // The panel recounts whenever a card comes up as owned, on loading as well as after a
    // purchase.
    if (UI_PanelSeasonal* panel = seasonalPanel.get(); panel && panel->showCollectedItemsCount)
      panel->UpdateCollectedItemsCount();
  } else if (isCollectable) {
    if (control) control->interactable = false;
    SetText(priceText, "");
    SetShown(boughtOverlay, false);
    SetShown(collectOverlay, true);
  } else {
    if (control) control->interactable = true;
    SetShown(boughtOverlay, false);
    SetShown(collectOverlay, false);
    // The price is written again because an earlier state may have replaced it with the owned
    // label or emptied it.
    if (const LotteryReward* r = reward.get()) SetText(priceText, std::to_string(r->price));
  }
  if (showCurrency)
    if (engine::Image* currency = currencyImage.get()) currency->object().SetActive(true);
}

bool SeasonalRewardCard::IsBuyable() const {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  const LotteryReward* r = reward.get();
  // A balance equal to the price is enough. Without a wallet or a reward the answer is false.
  return !isOwned && wallet && r && wallet->totalSeasonalCurrency >= r->price;
}

void SeasonalRewardCard::TryBuy() {
  // Tested before the balance, so a collectable card is never charged, however much currency the
  // player holds.
  if (isCollectable) {
    Buy(true);
    return;
  }
  if (IsBuyable()) {
    Buy(false);
    return;
  }
  // A controller set on the card takes precedence over the scene's shared one.
  PurchaseValidationController* confirmation =
      validationController ? validationController.get() : PurchaseValidationController::Instance.get();
  LotteryReward* r = reward.get();
  // An owned card, or one with no reward or no confirmation to ask, only gives the refusal
  // feedback; nothing is charged or saved.
  if (isOwned || confirmation == nullptr || r == nullptr) {
    Shake();
    return;
  }
  // The missing seasonal currency is paid in gems; a card owned by the time of the confirmation costs none.
  engine::Ref<SeasonalRewardCard> self(this);
  PurchaseValidationController::Request request;
  request.requester = engine::Ref<engine::Component>(this);
  // The popup can outlive the card, so the callback holds a handle and looks the card up again. It
  // returns false, before any charge, when the card or reward is gone or the unique reward became
  // owned in the meantime.
  request.confirm = [self] {
    SeasonalRewardCard* card = self.get();
    const LotteryReward* bought = card ? card->reward.get() : nullptr;
    if (bought == nullptr || (bought->isUnique && card->isOwned)) return false;
    card->Buy(false);
    return true;
  };
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  // The price and the current balance are passed separately; a missing wallet counts as a balance
  // of 0.
  confirmation->OpenPopUpButtonSeasonalReward(std::move(request), r->price, wallet ? wallet->totalSeasonalCurrency : 0);
}

// Does not compare price and balance itself, so a paying caller must have settled that first, as
// TryBuy does through IsBuyable or the confirmation.
void SeasonalRewardCard::Buy(bool isFree) {
  LotteryReward* r = reward.get();
  if (r == nullptr) return;
  if (!isFree)
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->RemoveCurrency(r->price, CurrencyType::Seasonal, true);
  if (RewardManager* rewards = RewardManager::Instance.get()) {
    // The reward has to be set before the claim, because ClaimReward is not told which reward it
    // is for.
    rewards->SetReward(r, false);
    rewards->ClaimReward(false);
  }
  isCollectable = false;
  if (r->isUnique) {
    // Overwrites a -1 left by SetCollectable; otherwise the next Initialize would offer the card
    // for free again.
    ZqPlayerPrefs::SetInt(Key(), 1);
    SetOwned(true);
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonBuySound(CurrencyType::Seasonal);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
}

void SeasonalRewardCard::SetCollectable() {
  const LotteryReward* r = reward.get();
  if (r == nullptr || !r->isUnique || isOwned) return;
  // Saved at once, so the free claim is still there when the card is next initialized, until Buy
  // replaces it with 1.
  ZqPlayerPrefs::SetInt(Key(), -1);
  isCollectable = true;
  OnStateChanged();
}

void SeasonalRewardCard::Shake() {
  // The strength is on x alone, so the card shakes sideways.
  engine::DOShakePosition(transform(), 0.125f, glm::vec3(32, 0, 0), 30);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonCancelSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateWarning();
}

}  // namespace game
