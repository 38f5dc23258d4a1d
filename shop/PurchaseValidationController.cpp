/*
 * Holds one gem purchase between the asking and the player's confirmation. The openers store a
 * Request in pending_, write its price text and open the popup; ValidatePurchase checks the gems
 * against that text, takes the request out, closes the popup and runs its confirm. The price label
 * is therefore shared state and not just display: the balance check and the gem offer both read
 * the number back from it. Delayed calls and purchases hold engine::Ref handles, so an object
 * destroyed meanwhile is found missing.
 */
#include "shop/PurchaseValidationController.h"

#include <algorithm>
#include <charconv>
#include <cmath>
#include <limits>
#include <utility>

#include "core/AudioManager.h"
#include "economy/CurrencyManager.h"
#include "engine/kernel/Find.h"
#include "engine/log/Log.h"
#include "engine/tween/Tweens.h"
#include "publisher/RUZURE/DurodHTPanel.h"
#include "shop/BuyIAP_Outfit.h"
#include "shop/ButtonShop.h"
#include "shop/CallToActionManager.h"
#include "squad/RevivePopupController.h"
#include "squad/UpgradeSquadButton.h"
#include "ui/HintPanel.h"
#include "ui/Juicy/JuicyPopup.h"
#include "ui/TranslationManager.h"
#include "ui/UIPanel.h"

namespace game {

ENGINE_REGISTER(PurchaseValidationController, engine::Component, "PurchaseValidationController")
ENGINE_OPERATIONS(PurchaseValidationController, ENGINE_OP(ValidatePurchase), ENGINE_OP(ClosePopUp),
                  ENGINE_OP(CallGemsCTA))

void PurchaseValidationController::Reflect(engine::FieldsBuilder<PurchaseValidationController>& b) {
  b.Field("popUp", &PurchaseValidationController::popUp)
      .Field("title", &PurchaseValidationController::title)
      .Field("price", &PurchaseValidationController::price)
      .Field("extraText", &PurchaseValidationController::extraText)
      .Field("currencyIcon", &PurchaseValidationController::currencyIcon)
      .Field("canvasGroup", &PurchaseValidationController::canvasGroup);
}

namespace {

// Without a wallet the player counts as having 0 gems, so a positive price is refused.
int Gems() {
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  return wallet ? wallet->totalHardCurrency : 0;
}

// Changes only the ASCII letters a to z, so the bytes of Chinese text in UTF-8 pass through whole.
std::string Upper(std::string text) {
  for (char& c : text)
    if (c >= 'a' && c <= 'z') c = static_cast<char>(c - 'a' + 'A');
  return text;
}

}  // namespace

void PurchaseValidationController::OnCreate() {
  // A live confirmation keeps the Instance slot; a later one takes it only when the holder is
  // being destroyed.
  if (PurchaseValidationController* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void PurchaseValidationController::OnDestroy() {
  // A second copy that does not hold the slot must not clear it for the one in use.
  if (Instance.get() == this) Instance = nullptr;
}

PurchaseValidationController* PurchaseValidationController::For(
    const engine::Ref<PurchaseValidationController>& own) {
  if (PurchaseValidationController* mine = own.get()) return mine;
  if (PurchaseValidationController* scene = Instance.get()) return scene;
  engine::Log::Error("No gem confirmation in the scene: nothing bought");
  return nullptr;
}

// Empties the request and the extra line only; the title, price and icon are cleared by
// ClosePopUp.
void PurchaseValidationController::ResetCurrents() {
  pending_ = Request{};
  if (engine::TextBase* extra = extraText.get()) extra->text.clear();
}

void PurchaseValidationController::Register(Request request, const std::string& priceText) {
  // Clearing comes first, so the extra line of an earlier request cannot stay under the new one. A
  // caller that wants extra text must write it after Register.
  ResetCurrents();
  pending_ = std::move(request);
  if (engine::TextBase* shown = price.get()) shown->text = priceText;
}

void PurchaseValidationController::OpenPopup() {
  engine::Object* root = popUp.get();
  if (root == nullptr) return engine::Log::Error("The gem confirmation has no popup");
  if (auto* animation = root->GetComponent<Juicy::JuicyPopup>())
    animation->Open();
  else
    root->SetActive(true);
  // ClosePopUp switches this button off, so it has to be switched on again at each opening.
  if (auto* own = root->GetComponent<engine::Button>()) own->interactable = true;
}

void PurchaseValidationController::OpenPopUp(Request request) {
  // A price of 0 becomes kFree, the exact text ValidatePurchase looks for to skip the balance
  // check; 30 becomes "30", which it parses back.
  const std::string shown = request.price == 0 ? kFree : std::to_string(request.price);
  Register(std::move(request), shown);
  OpenPopup();
}

void PurchaseValidationController::OpenPopUpButtonShop(ButtonShop& button) {
  engine::Ref<ButtonShop> asker(&button);
  Request request;
  request.kind = Kind::ButtonShop;
  request.requester = engine::Ref<engine::Component>(&button);
  request.price = button.priceItem;
  request.confirm = [asker] {
    if (ButtonShop* b = asker.get()) b->TryBuyItem();
    return true;
  };
  const engine::TextBase* priceText = button.priceItem_Text.get();
  // The button's own label is preferred to the number. ValidatePurchase parses that label, so for
  // a priced item it has to be bare digits such as "120".
  const std::string shown =
      button.priceItem != 0 ? (priceText ? priceText->text : std::to_string(button.priceItem)) : kFree;
  Register(std::move(request), shown);
  if (engine::TextBase* heading = title.get()) {
    const engine::TextBase* itemTitle = button.itemTitle.get();
    heading->text = "获得 :\n" + Upper(itemTitle ? itemTitle->text : std::string()) + " ?";
  }
  if (engine::Image* icon = currencyIcon.get()) {
    icon->SetEnabled(button.priceItem != 0);
    if (const engine::Image* own = button.imageCurrency.get(); own && !own->sprite.empty()) icon->sprite = own->sprite;
  }
  OpenPopup();
}

void PurchaseValidationController::OpenPopUpButtonOutfit(BuyIAP_Outfit& outfit) {
  engine::Ref<BuyIAP_Outfit> asker(&outfit);
  Request request;
  request.kind = Kind::ButtonOutfit;
  request.requester = engine::Ref<engine::Component>(&outfit);
  request.price = outfit.GemPrice();
  request.confirm = [asker] {
    if (BuyIAP_Outfit* o = asker.get()) o->BuyIAP();
    return true;
  };
  const engine::TextBase* priceText = outfit.priceText_Currency.get();
  Register(std::move(request), priceText ? priceText->text : std::to_string(outfit.GemPrice()));
  OpenPopup();
}

namespace {

// A requester whose Buy pays for itself, run only while it still exists.
template <typename T>
PurchaseValidationController::Request Buying(PurchaseValidationController::Kind kind, T& requester, int price) {
  engine::Ref<T> asker(&requester);
  PurchaseValidationController::Request request;
  request.kind = kind;
  request.requester = engine::Ref<engine::Component>(&requester);
  request.price = price;
  request.confirm = [asker] {
    if (T* live = asker.get()) live->Buy();
    return true;
  };
  return request;
}

}  // namespace

void PurchaseValidationController::OpenPopUpSquadUpgrade(UpgradeSquadButton& slot) {
  OpenPopUp(Buying(Kind::SquadUpgrade, slot, slot.price));
}

void PurchaseValidationController::OpenPopUpRevive(RevivePopupController& revive) {
  OpenPopUp(Buying(Kind::Revive, revive, revive.price));
}

void PurchaseValidationController::OpenPopUpButtonBattlePassStep(Request request) {
  request.kind = Kind::BattlePassStep;
  OpenPopUp(std::move(request));
  engine::Object* root = popUp.get();
  auto* own = root ? root->GetComponent<engine::Button>() : nullptr;
  if (own == nullptr) return;
  // OpenPopup has just enabled the button, so holding it back must come after. The delayed call
  // enables it again if it still exists.
  own->interactable = false;
  engine::Ref<engine::Button> button(own);
  engine::Tweens::DelayedCall(
      kStepButtonDelay,
      [button] {
        if (engine::Button* b = button.get()) b->interactable = true;
      },
      true);
}

int PurchaseValidationController::SeasonalTopUpPrice(int rewardPrice, int seasonalBalance) {
  // With a price of 130 and a balance of 105 the shortfall is 25, a tenth is 2.5 and the result 2.
  // A shortfall of 35 gives 3.5 and so 4; one of 3 gives 0.3, which rounds to 0 and is raised to
  // 1.
  const float tenth = static_cast<float>(std::abs(rewardPrice - seasonalBalance)) * 0.1f;
  // Halves go to the even neighbour, as the default rounding mode does.
  const float n = std::nearbyint(tenth);
  return static_cast<int>(std::clamp(n, 1.0f, static_cast<float>(std::numeric_limits<int>::max())));
}

void PurchaseValidationController::OpenPopUpButtonSeasonalReward(Request request, int rewardPrice,
                                                                 int seasonalBalance) {
  request.kind = Kind::SeasonalReward;
  request.price = SeasonalTopUpPrice(rewardPrice, seasonalBalance);
  // The popup takes the gems for this kind, so confirm must not take them too or the player would
  // pay twice.
  request.chargeHere = true;
  Register(std::move(request), std::to_string(SeasonalTopUpPrice(rewardPrice, seasonalBalance)));
  if (engine::TextBase* extra = extraText.get()) {
    extra->text = kSeasonalExtra;
    if (TranslationManager* translation = TranslationManager::instance.get())
      translation->TranslateText(extra->object(), TranslationManager::Language::ENG, extra->object().name());
  }
  OpenPopup();
}

std::optional<int> PurchaseValidationController::ReadPrice(const std::string& text) {
  int value = 0;
  // The number must fill the whole text: "250" gives 250, while "250 " and "1,200" give nothing,
  // and neither does a value too large for int.
  const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
  if (error != std::errc() || end != text.data() + text.size() || text.empty()) return std::nullopt;
  return value;
}

int PurchaseValidationController::ShownPrice(bool& isNumber) const {
  const engine::TextBase* shown = price.get();
  const std::optional<int> value = ReadPrice(shown ? shown->text : std::string());
  isNumber = value.has_value();
  return value.value_or(0);
}

void PurchaseValidationController::ValidatePurchase() {
  if (state) return;
  state = true;
  if (engine::CanvasGroup* group = canvasGroup.get()) group->interactable = false;
  engine::Ref<PurchaseValidationController> self(this);
  // The guard starts before the checks, so a press refused for too few gems also blocks the next
  // ones for 1.5 seconds.
  engine::Tweens::DelayedCall(
      kGuardSeconds,
      [self] {
        PurchaseValidationController* popup = self.get();
        if (popup == nullptr) return;
        popup->state = false;
        if (engine::CanvasGroup* group = popup->canvasGroup.get()) group->interactable = true;
      },
      true);

  const engine::TextBase* shown = price.get();
  const bool free = shown != nullptr && shown->text == kFree;
  if (!free) {
    bool isNumber = false;
    const int cost = ShownPrice(isNumber);
    // With 50 shown, 49 gems bring the hint and 50 pass. A refusal leaves the request and the
    // price in place, so a later press can try again and CallGemsCTA can still read the cost.
    if (!isNumber || Gems() < cost) {
      HintPanel::Instance()->Show(kNotEnoughGems);
      return;
    }
  }
  // The confirm is called below without another check, and calling an empty std::function throws.
  if (!HasPending()) return;

  for (UIPanel* panel : engine::FindObjectsOfType<UIPanel>())
    if (panel->PanelName == UIPanelName::CHRISTMAS)
      if (RUZURE::DurodHTPanel* slots = RUZURE::DurodHTPanel::Instance.get()) slots->SetHTState(false);
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonBuySound(CurrencyType::Hard);

  // The purchase runs once: the requester is forgotten and the popup closed before anything else can press.
  Request request = std::move(pending_);
  // A moved-from std::function has an unspecified state, so this reset is what makes HasPending
  // false.
  ResetCurrents();
  ClosePopUp();
  // Tested before confirm, because the closures built here answer true even when their requester
  // is gone.
  if (!request.requester.get()) {
    engine::Log::Warning("The gem purchase's requester is gone; nothing bought");
    return;
  }
  const bool applied = request.confirm();
  // The charge uses request.price, as ClosePopUp has already emptied the label.
  if (applied && request.chargeHere)
    if (CurrencyManager* wallet = CurrencyManager::Instance.get())
      wallet->RemoveCurrency(request.price, CurrencyType::Hard, true);
}

// Leaves pending_ alone. After a close without purchase the request stays, but the emptied price
// is neither kFree nor a number, so ValidatePurchase refuses it until a new registration writes a
// price.
void PurchaseValidationController::ClosePopUp() {
  engine::Object* root = popUp.get();
  if (root != nullptr)
    if (auto* own = root->GetComponent<engine::Button>()) own->interactable = false;
  if (engine::TextBase* heading = title.get()) heading->text.clear();
  if (engine::TextBase* shown = price.get()) shown->text.clear();
  if (engine::Image* icon = currencyIcon.get()) icon->sprite.clear();
  if (root == nullptr) return;
  if (auto* animation = root->GetComponent<Juicy::JuicyPopup>())
    animation->Close();
  else
    root->SetActive(false);
}

void PurchaseValidationController::CallGemsCTA() {
  bool isNumber = false;
  const int cost = ShownPrice(isNumber);
  // Goes on only for a player who is short, and passes the whole cost, not the shortfall: 50 asked
  // with 20 held passes 50. A free or emptied label is not a number and ends here.
  if (!isNumber || Gems() >= cost) return;
  if (CallToActionManager* offers = CallToActionManager::Instance.get()) offers->ShowGemCTA(cost);
}

}  // namespace game
