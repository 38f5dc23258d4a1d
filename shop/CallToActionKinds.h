#pragma once
// The kinds of offer popup: what each shows and what its call button does. Most sell one premium offer of
// the catalogue (the call obtains it, the popup closes); the gold and gem popups pick the currency pack that
// covers what the player lacks; the seasonal popups lead to the event's screen.
#include <string>
#include <vector>

#include "engine/object/Handle.h"
#include "engine/object/Object.h"
#include "engine/object/Reflection.h"
#include "engine/ui/Button.h"
#include "engine/ui/Image.h"
#include "engine/ui/TextBase.h"
#include "shop/CallToAction.h"
#include "shop/ProductIAPOffer.h"

namespace game {

class BuyGold_Button;
class SquaddieCard;
class BuyIAP_Gems;
class ProductIAPBattlePass;
class ProductIAPSubscription;

// The gold popup: the first gold pack of the shop that covers the missing gold.
class SoftCallToAction : public CallToAction {
  ENGINE_TYPE(SoftCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<SoftCallToAction>& b);

  static constexpr glm::vec4 kAffordable{1.0f, 1.0f, 1.0f, 1.0f};
  static constexpr glm::vec4 kTooExpensive{1.0f, 0.0f, 0.0f, 1.0f};

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::TextBase> quantityText;
  // One picture per gold pack, in the shop's order.
  std::vector<engine::Ref<engine::Image>> images;
  engine::Ref<BuyGold_Button> activeBuyGoldButton;
  std::vector<engine::Ref<BuyGold_Button>> buyGold_Buttons;

  void Setup(int gold);
  // Buys the pack when it is affordable; otherwise the gem popup for the pack's price takes over.
  void Action() override;
};

// The gem popup: the first gem pack of the shop that covers the missing gems.
class GemsCallToAction : public CallToAction {
  ENGINE_TYPE(GemsCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<GemsCallToAction>& b);

  // Shown without a set-up (a shortcut that only opens it), it behaves as if asked for this many gems.
  static constexpr int kUnsetGems = 2;

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<engine::TextBase> quantityText;
  std::vector<engine::Ref<engine::Image>> images;
  engine::Ref<BuyIAP_Gems> activeBuyGemsButton;
  std::vector<engine::Ref<BuyIAP_Gems>> buyGems_Buttons;
  bool isOpen = false;

  void Setup(int gems);
  void Action() override;
  void CloseButton() override;
};

// The common part of the popups that sell one bundle offer with their own buy button.
class OfferCallToAction : public CallToAction {
  ENGINE_TYPE(OfferCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<OfferCallToAction>& b);

  engine::Ref<ProductIAP> m_productIAP;
  engine::Ref<engine::TextBase> price_Text;
  engine::Ref<engine::Button> button_BUY;
  engine::Ref<engine::Object> Loading;

  // The offer is obtained (its grant runs once the store says so) and the popup closes.
  void Action() override;

 protected:
  // Label cleared, button off, loading mark hidden.
  void ClearOffer();
  // Label from the offer, button on.
  void ShowOffer(const ProductIAP& offer);
  // The store has answered for its offers, so the offer can be bought.
  static bool StoreReady();
  // Action of the offers that bring units: obtained from the store, or granted at once under the debug switch.
  void ObtainUnitOffer();
};

class StarterPACKCallToAction : public OfferCallToAction {
  ENGINE_TYPE(StarterPACKCallToAction)
 public:
  void Initialize() override;

 protected:
  // The popup's offer refresh, retried by name until the store knows the offer; an owned offer closes it.
  void RefreshOffer(type_Offer type);
};

class ThreePremiumUnitCallToAction : public StarterPACKCallToAction {
  ENGINE_TYPE(ThreePremiumUnitCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<ThreePremiumUnitCallToAction>& b);

  // The previews shown in turn, by picture name, on the player image.
  std::vector<std::string> clips;
  engine::Ref<engine::Image> player;
  float secondsPerPreview = 5.0f;
  float time = 0.0f;
  int clipPlayingIndex = 0;

  void Initialize() override;
  void OnUpdate() override;
};

// What a world pack holds, as a row of elements.
class CTA_CardElement : public engine::Component {
  ENGINE_TYPE(CTA_CardElement)
 public:
  static void Reflect(engine::FieldsBuilder<CTA_CardElement>& b);

  std::vector<engine::Ref<engine::Image>> listPreview;
  engine::Ref<engine::TextBase> textCount;

  void InitCards(UnitType unit, int count);
};

class CTA_CurrencyElement : public engine::Component {
  ENGINE_TYPE(CTA_CurrencyElement)
 public:
  static void Reflect(engine::FieldsBuilder<CTA_CurrencyElement>& b);

  engine::Ref<engine::TextBase> textAmount;
};

// The world pack of the current world: a copy of the shop's card and the list of what it holds.
class OfferWorld_CallToAction : public OfferCallToAction {
  ENGINE_TYPE(OfferWorld_CallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<OfferWorld_CallToAction>& b);

  static constexpr int kShownElements = 3;

  engine::Ref<engine::Object> parentIAP;
  engine::Ref<engine::TextBase> titleWorld;
  engine::Ref<engine::TextBase> descriptionText;
  engine::Ref<engine::Object> parentRewards;
  engine::Ref<engine::Object> plusTemplate;
  engine::Ref<engine::Object> etcTemplate;
  engine::Ref<engine::Object> cardTemplate;
  engine::Ref<engine::Object> gemTemplate;
  engine::Ref<engine::Object> goldTemplate;
  int indexWorld = -2;

  void InitializeCTAWorld();
  // Debug popups grant the pack at once.
  void Action() override;

 private:
  void BuildRewards(const ProductIAPOffer& offer);
};

// One premium unit: sold as an offer, or for the Shock unit pointing to the VIP membership.
class PremiumUnitCallToAction : public OfferCallToAction {
  ENGINE_TYPE(PremiumUnitCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<PremiumUnitCallToAction>& b);

  engine::Ref<engine::Button> button_VIP;
  engine::Ref<engine::TextBase> titleUnit;
  engine::Ref<engine::Image> spriteUnit;
  engine::Ref<engine::TextBase> amountGem_Text;
  engine::Ref<engine::Object> plusSign;
  engine::Ref<SquaddieCard> unit;
  // Previews by picture name, shown on the player image.
  std::string paladinClip;
  std::string futuresoldierClip;
  std::string skybeamClip;
  std::string shockClip;
  engine::Ref<engine::Image> player;

  void InitCTAPremuimUnit(SquaddieCard& card);
  void RefreshIAPCTA();
  void ShowVIPUnitCTA();
  void Action() override;

 private:
  void ShowUnit(const SquaddieCard& card, const std::string& clip);
};

class VIPMembershipCallToAction : public CallToAction {
  ENGINE_TYPE(VIPMembershipCallToAction)
 public:
  static void Reflect(engine::FieldsBuilder<VIPMembershipCallToAction>& b);

  engine::Ref<engine::TextBase> subscribeText;
  // Shown in its parent frame once the offer is known.
  engine::Ref<engine::TextBase> description;
  engine::Ref<engine::Object> loading;
  engine::Ref<ProductIAPSubscription> productIAPSubscription;

  void Initialize() override;
  void OnUpdate() override;
  void Action() override;
};

class CallToAction_BattlePass : public CallToAction {
  ENGINE_TYPE(CallToAction_BattlePass)
 public:
  static void Reflect(engine::FieldsBuilder<CallToAction_BattlePass>& b);

  engine::Ref<engine::TextBase> priceText;
  engine::Ref<ProductIAPBattlePass> battlePassIAP;
  engine::Ref<engine::Button> buyButton;
  engine::Ref<engine::Object> Loading;

  void RefreshIAPCTA();
  void Action() override;
};

// The no-ads offer; it holds the run while it shows.
class NoAdsCallToAction : public CallToAction {
  ENGINE_TYPE(NoAdsCallToAction)
 public:
  void Open() override;
  void Action() override;
  void CloseButton() override;
};

// Halloween and Christmas: the call leads to the running event's screen.
class CallToAction_SeasonalEvent : public CallToAction {
  ENGINE_TYPE(CallToAction_SeasonalEvent)
 public:
  void Action() override;
};

// The menu's VIP button.
class ShowVIPCTAButton : public engine::Component {
  ENGINE_TYPE(ShowVIPCTAButton)
 public:
  void OnButtonClick();
};

}  // namespace game
