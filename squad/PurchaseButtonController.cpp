/*
 * Sells squad upgrades for soft currency from a single button. OnStart reads how much the squad
 * holds and its limit, OnUpdate refreshes the price, labels and colour on each frame, and Purchase
 * either takes the price or shakes the button. The limit check uses the button's own count, which
 * is read once and then raised by each purchase, while the price follows the squad's current
 * level.
 */
#include "squad/PurchaseButtonController.h"

#include <string>

#include "economy/CurrencyManager.h"
#include "engine/kernel/World.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/Image.h"
#include "engine/ui/PersistentCall.h"
#include "engine/ui/RectTransform.h"
#include "engine/ui/TextBase.h"
#include "squad/UnitsManager.h"

namespace game {

ENGINE_REGISTER(PurchaseButtonController, engine::Component, "PurchaseButtonController")
ENGINE_OPERATIONS(PurchaseButtonController, ENGINE_OP(Purchase))

namespace {

// What the button sells, as the squad holds it now; the number of units for a size button.
int HeldLevel(PurchaseButtonController::PurchaseType type, const UnitsManager& squad) {
  using Type = PurchaseButtonController::PurchaseType;
  switch (type) {
    case Type::Rate:
      return squad.ShootRateLevel();
    case Type::Damage:
      return squad.DamageLevel();
    case Type::Unit:
      return static_cast<int>(squad.units.size());
    case Type::None:
      break;
  }
  return 0;
}

// A button of type None gets a limit of 0, which its count of 0 already meets, so it shows MAX and
// a press only shakes it.
int MaximumOf(PurchaseButtonController::PurchaseType type, const UnitsManager& squad) {
  using Type = PurchaseButtonController::PurchaseType;
  switch (type) {
    case Type::Rate:
      return squad.maximumShootRateLevel;
    case Type::Damage:
      return squad.maximumDamageLevel;
    case Type::Unit:
      return squad.maximumUnitsAmount;
    case Type::None:
      break;
  }
  return 0;
}

// How far the "$" rises, and for how long, before it fades.
constexpr float kDollarRise = 128.0f;
constexpr float kDollarRiseSeconds = 0.5f;
constexpr float kDollarFadeSeconds = 1.0f;

}  // namespace

void PurchaseButtonController::Reflect(engine::FieldsBuilder<PurchaseButtonController>& b) {
  b.Field("purchaseType", &PurchaseButtonController::purchaseType)
      .Field("initialPrice", &PurchaseButtonController::initialPrice)
      .Field("priceInflation", &PurchaseButtonController::priceInflation)
      .Field("shakeDuration", &PurchaseButtonController::shakeDuration)
      .Field("shakeVibrato", &PurchaseButtonController::shakeVibrato)
      .Field("shakeRandomness", &PurchaseButtonController::shakeRandomness)
      .Field("shakeStrength", &PurchaseButtonController::shakeStrength)
      .Field("buyableColor", &PurchaseButtonController::buyableColor)
      .Field("notBuyableColor", &PurchaseButtonController::notBuyableColor)
      .Field("fill", &PurchaseButtonController::fill)
      .Field("dollarEffect", &PurchaseButtonController::dollarEffect)
      .Field("priceText", &PurchaseButtonController::priceText)
      .Field("levelText", &PurchaseButtonController::levelText);
}

void PurchaseButtonController::OnStart() {
  const UnitsManager* squad = UnitsManager::Instance.get();
  // Without a squad both counts stay 0, and the button therefore behaves as if at its maximum.
  if (squad == nullptr) return;
  purchaseAmount = HeldLevel(purchaseType, *squad);
  maxPurchaseAmount = MaximumOf(purchaseType, *squad);
}

void PurchaseButtonController::OnUpdate() {
  const UnitsManager* squad = UnitsManager::Instance.get();
  const int level = squad ? HeldLevel(purchaseType, *squad) : 0;
  // The price rises by a fixed step per level held: an initialPrice of 100 and a priceInflation of
  // 50 give 250 at level 3. With no squad the level counts as 0 and the price is initialPrice.
  currentPrice = initialPrice + priceInflation * level;
  if (engine::TextBase* text = levelText.get())
    if (purchaseType == PurchaseType::Rate || purchaseType == PurchaseType::Damage)
      text->text = "LVL " + std::to_string(level);
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  // No wallet counts as not affordable, so the button takes the notBuyableColor.
  const bool affordable = wallet && wallet->totalCurrency >= currentPrice;
  if (engine::TextBase* text = priceText.get())
    text->text = AtMaximum() ? "MAX" : std::to_string(currentPrice) + "$";
  if (engine::Image* image = fill.get()) image->color = !AtMaximum() && affordable ? buyableColor : notBuyableColor;
}

void PurchaseButtonController::Purchase() {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  // currentPrice is the figure from the last update, so the player is checked against, and
  // charged, the price on the label. Having exactly that amount is enough.
  if (AtMaximum() || wallet == nullptr || wallet->totalCurrency < currentPrice) {
    engine::DOShakePosition(transform(), shakeDuration, shakeStrength, shakeVibrato, shakeRandomness);
    return;
  }
  wallet->RemoveCurrency(currentPrice, CurrencyType::Soft, false);
  ++purchaseAmount;
  if (UnitsManager* squad = UnitsManager::Instance.get()) {
    if (purchaseType == PurchaseType::Rate) squad->UpgradeShootRate(true);
    if (purchaseType == PurchaseType::Damage) squad->UpgradeDamage(true);
  }
  PlayDollarEffect();
}

// Works on a copy of the "$" under the same parent, so the template stays in place for the next
// purchase and quick presses can show several at once.
void PurchaseButtonController::PlayDollarEffect() {
  const engine::TextBase* effect = dollarEffect.get();
  if (effect == nullptr) return;
  engine::Object* dollar = engine::Instantiate(effect->object(), effect->object().parent(), false);
  // The copy is switched on explicitly, which lets the template itself stay inactive.
  dollar->SetActive(true);
  auto* text = dollar->GetComponent<engine::TextBase>();
  if (auto* rect = dollar->GetComponent<engine::RectTransform>())
    engine::DOAnchorPosY(*rect, rect->anchoredPosition.y + kDollarRise, kDollarRiseSeconds)
        .SetEase(engine::Ease::OutBack);
  engine::Ref<engine::Object> held(dollar);
  // The fade waits for the rise to end, so the copy lives about 0.5 + 1 = 1.5 s. The handle is
  // checked because the copy may have been destroyed along with its screen before then.
  engine::DOFade(*text, 0.0f, kDollarFadeSeconds).SetDelay(kDollarRiseSeconds).OnComplete([held] {
    if (engine::Object* o = held.get()) engine::Destroy(o);
  });
}

}  // namespace game
