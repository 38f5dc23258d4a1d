/*
 * Implements the kinds of offer popup on top of CallToAction's opening and closing. The gold and
 * gem popups choose one of the shop's own buttons in Setup and let that button do the buying,
 * while the other purchase popups hold or look up a store offer and hand it to the catalogue
 * through Obtain. Refreshes that depend on an offer first blank its display, then fill it in or
 * schedule themselves again until the catalogue is initialized. In the kinds that test it, the
 * debug switch bypasses that wait or the store request.
 */
#include "shop/CallToActionKinds.h"

#include <algorithm>
#include <cctype>
#include <string>

#include "core/VibrationManager.h"
#include "economy/SeasonalEventManager.h"
#include "engine/kernel/Time.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "flow/GameManager.h"
#include "flow/LevelManager.h"
#include "shop/BuyGold_Button.h"
#include "shop/BuyIAP_Gems.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/CallToActionManager.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPBattlePass.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/ProductIAPPremiumUnit.h"
#include "shop/ProductIAPSubscription.h"
#include "shop/ShopManager_Game.h"
#include "shop/VIPManager.h"
#include "squad/SquadManager.h"
#include "squad/UIPanel_Squad.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(SoftCallToAction, CallToAction, "SoftCallToAction")
ENGINE_REGISTER(GemsCallToAction, CallToAction, "GemsCallToAction")
ENGINE_REGISTER(OfferCallToAction, CallToAction, "OfferCallToAction")
ENGINE_REGISTER(StarterPACKCallToAction, OfferCallToAction, "StarterPACKCallToAction")
ENGINE_REGISTER(ThreePremiumUnitCallToAction, StarterPACKCallToAction, "ThreePremiumUnitCallToAction")
ENGINE_REGISTER(CTA_CardElement, engine::Component, "CTA_CardElement")
ENGINE_REGISTER(CTA_CurrencyElement, engine::Component, "CTA_CurrencyElement")
ENGINE_REGISTER(OfferWorld_CallToAction, OfferCallToAction, "OfferWorld_CallToAction")
ENGINE_REGISTER(PremiumUnitCallToAction, OfferCallToAction, "PremiumUnitCallToAction")
ENGINE_REGISTER(VIPMembershipCallToAction, CallToAction, "VIPMembershipCallToAction")
ENGINE_REGISTER(CallToAction_BattlePass, CallToAction, "CallToAction_BattlePass")
ENGINE_REGISTER(NoAdsCallToAction, CallToAction, "NoAdsCallToAction")
ENGINE_REGISTER(CallToAction_SeasonalEvent, CallToAction, "CallToAction_SeasonalEvent")
ENGINE_REGISTER(ShowVIPCTAButton, engine::Component, "ShowVIPCTAButton")
ENGINE_OPERATIONS(ShowVIPCTAButton, ENGINE_OP(OnButtonClick))

namespace {

constexpr const char* kDebugLabel = "DEBUG";

ProductCatalog* Catalog() {
  return ProductCatalog::Instance.get();
}

// Without a catalogue or an offer no request is made; the popups that call this close all the
// same.
void Obtain(ProductIAP* offer) {
  if (ProductCatalog* catalog = Catalog(); catalog && offer) catalog->RequestProduct(*offer);
}

// Passing images.size() matches no index and so hides every image, which is how the Setup methods
// clear the pictures.
void ShowOnly(const std::vector<engine::Ref<engine::Image>>& images, size_t shown) {
  for (size_t i = 0; i < images.size(); ++i)
    if (engine::Image* image = images[i].get()) image->object().SetActive(i == shown);
}

void SetText(const engine::Ref<engine::TextBase>& ref, const std::string& value) {
  if (engine::TextBase* text = ref.get()) text->text = value;
}

void DestroyChildren(engine::Object* parent) {
  if (parent == nullptr) return;
  for (engine::Object* child : parent->children()) engine::DestroyImmediate(child);
}

// Gives null when the template or the parent is missing. The copy is activated explicitly, so a
// template kept inactive still yields a visible copy.
engine::Object* PlaceCopy(const engine::Ref<engine::Object>& source, engine::Object* parent) {
  const engine::Object* original = source.get();
  if (original == nullptr || parent == nullptr) return nullptr;
  engine::Object* copy = engine::Instantiate(*original, parent);
  copy->transform().SetLocalPosition(glm::vec3(0.0f));
  copy->SetActive(true);
  return copy;
}

}  // namespace

// ---- gold ----

void SoftCallToAction::Reflect(engine::FieldsBuilder<SoftCallToAction>& b) {
  b.Field("priceText", &SoftCallToAction::priceText)
      .Field("quantityText", &SoftCallToAction::quantityText)
      .Field("images", &SoftCallToAction::images);
}

// Chooses the first gold pack, in shop order, that covers the request. With packs of 100, 500 and
// 1000, a request for 300 picks index 1, while one for 5000 finds none and stays at index 0. The
// same index selects the picture, so images must follow the order of the shop's gold packs.
void SoftCallToAction::Setup(int gold) {
  // The shop's list holds other items too; the cast below keeps the gold packs and drops empty
  // references as well.
  buyGold_Buttons.clear();
  if (const ShopManager_Game* shop = ShopManager_Game::Instance.get())
    for (const auto& ref : shop->buttonShops)
      if (auto* pack = dynamic_cast<BuyGold_Button*>(ref.get())) buyGold_Buttons.push_back(pack);
  ShowOnly(images, images.size());
  // Cleared before the early return, so that Action cannot use a pack from an earlier Setup and
  // just closes.
  activeBuyGoldButton = nullptr;
  if (buyGold_Buttons.empty()) {
    engine::Log::Warning("The gold popup finds no gold pack in the shop");
    return;
  }
  size_t chosen = 0;
  for (size_t i = 0; i < buyGold_Buttons.size(); ++i)
    if (buyGold_Buttons[i]->itemAmount >= gold) {
      chosen = i;
      break;
    }
  BuyGold_Button* pack = buyGold_Buttons[chosen].get();
  activeBuyGoldButton = pack;
  ShowOnly(images, chosen);
  SetText(priceText, std::to_string(pack->priceItem));
  SetText(quantityText, std::to_string(pack->itemAmount));
  if (engine::TextBase* text = priceText.get()) text->color = pack->IsBuyable() ? kAffordable : kTooExpensive;
}

void SoftCallToAction::Action() {
  BuyGold_Button* pack = activeBuyGoldButton.get();
  if (pack == nullptr) {
    Close();
    return;
  }
  // Asked again at the press, because the balance may have changed since Setup coloured the price.
  // When it falls short, the gem popup is requested with the pack's full price, and this popup is
  // not closed here.
  if (pack->IsBuyable()) {
    pack->TryBuyItem();
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
    Close();
  } else if (CallToActionManager* manager = CallToActionManager::Instance.get()) {
    manager->ShowGemCTA(pack->priceItem);
  }
}

// ---- gems ----

void GemsCallToAction::Reflect(engine::FieldsBuilder<GemsCallToAction>& b) {
  b.Field("priceText", &GemsCallToAction::priceText)
      .Field("quantityText", &GemsCallToAction::quantityText)
      .Field("images", &GemsCallToAction::images);
}

void GemsCallToAction::Setup(int gems) {
  // Set before the early return, so a shop without gem packs also counts as set up and the search
  // is not repeated on a press.
  isOpen = true;
  buyGems_Buttons.clear();
  if (const ShopManager_Game* shop = ShopManager_Game::Instance.get())
    for (const auto& ref : shop->listIAPShop)
      if (auto* pack = dynamic_cast<BuyIAP_Gems*>(ref.get())) buyGems_Buttons.push_back(pack);
  ShowOnly(images, images.size());
  activeBuyGemsButton = nullptr;
  if (buyGems_Buttons.empty()) {
    engine::Log::Warning("The gem popup finds no gem pack in the shop");
    return;
  }
  const ProductCatalog* catalog = Catalog();
  // The amount comes from the catalogue's offer and not from the button. An unknown offer counts
  // as 0 and cannot meet a positive request; if all are unknown, the first pack stays chosen.
  auto amountOf = [catalog](const BuyIAP_Gems& pack) {
    const ProductIAPGems* offer = catalog ? catalog->GetIAPGems(pack.typeGem) : nullptr;
    return offer ? offer->amount : 0;
  };
  size_t chosen = 0;
  for (size_t i = 0; i < buyGems_Buttons.size(); ++i)
    if (amountOf(*buyGems_Buttons[i]) >= gems) {
      chosen = i;
      break;
    }
  BuyIAP_Gems* pack = buyGems_Buttons[chosen].get();
  activeBuyGemsButton = pack;
  // The pack refreshes itself before its offer is read below; a pack still without an offer gives
  // an empty price.
  pack->RefreshPriceIAP();
  ShowOnly(images, chosen);
  SetText(quantityText, std::to_string(amountOf(*pack)));
  const ProductIAP* offer = pack->m_productIAP.get();
  SetText(priceText, offer ? offer->priceText : std::string());
}

void GemsCallToAction::Action() {
  // Without an earlier Setup no pack has been chosen, so one is chosen now for kUnsetGems and the
  // same press goes on to buy it.
  if (!isOpen) Setup(kUnsetGems);
  if (BuyIAP_Gems* pack = activeBuyGemsButton.get()) pack->BuyIAP();
  Close();
}

void GemsCallToAction::CloseButton() {
  if (!isOpen) Setup(kUnsetGems);
  Close();
}

// ---- offers ----

void OfferCallToAction::Reflect(engine::FieldsBuilder<OfferCallToAction>& b) {
  b.Field("m_productIAP", &OfferCallToAction::m_productIAP)
      .Field("price_Text", &OfferCallToAction::price_Text)
      .Field("button_BUY", &OfferCallToAction::button_BUY)
      .Field("Loading", &OfferCallToAction::Loading);
}

void OfferCallToAction::Action() {
  Obtain(m_productIAP.get());
  Close();
}

void OfferCallToAction::ObtainUnitOffer() {
  // The qualified call is needed: the world and premium unit popups override Action to call this
  // method, so a virtual call would recurse without end.
  if (!debug) return OfferCallToAction::Action();
  // The debug switch grants the units at once, so the squad screen sorts them in straight away.
  if (ProductIAP* offer = m_productIAP.get()) offer->UnlockProductIAP();
  if (UIPanel_Squad* panel = UIPanel_Squad::OfScene()) panel->UpdateOrder();
  Close();
}

// The starting point of a refresh. The buy button stays disabled until ShowOffer or a debug branch
// enables it, which keeps presses away while no price is shown.
void OfferCallToAction::ClearOffer() {
  SetText(price_Text, "");
  if (engine::Button* button = button_BUY.get()) button->interactable = false;
  if (engine::Object* mark = Loading.get()) mark->SetActive(false);
}

void OfferCallToAction::ShowOffer(const ProductIAP& offer) {
  SetText(price_Text, offer.priceText);
  if (engine::Button* button = button_BUY.get()) button->interactable = true;
}

// Finding an offer in the catalogue is not enough for a refresh to show it; the catalogue must
// also be initialized.
bool OfferCallToAction::StoreReady() {
  const ProductCatalog* catalog = Catalog();
  return catalog != nullptr && catalog->IsInitialized();
}

void StarterPACKCallToAction::Initialize() {
  RefreshOffer(type_Offer::Starter_Pack);
}

// An offer already held, whether set in the popup's data or found by an earlier refresh, is kept
// whatever its type; the catalogue is asked only while there is none.
void StarterPACKCallToAction::RefreshOffer(type_Offer type) {
  if (m_productIAP.get() == nullptr)
    if (const ProductCatalog* catalog = Catalog()) m_productIAP = catalog->GetIAPOffer(type);
  ClearOffer();
  if (debug) {
    SetText(price_Text, kDebugLabel);
    return;
  }
  auto* offer = dynamic_cast<ProductIAPOffer*>(m_productIAP.get());
  if (offer == nullptr || !StoreReady()) {
    // The retry goes through the virtual Initialize, so ThreePremiumUnitCallToAction asks for its
    // own offer type again. The IsInvoking test keeps one retry pending at a time.
    if (!IsInvoking("Initialize")) Invoke("Initialize", kOfferRetrySeconds, [this] { Initialize(); });
    return;
  }
  // An offer the player already owns closes the popup, and its price is never filled in.
  if (offer->AlreadyOwn()) {
    Close();
    return;
  }
  ShowOffer(*offer);
}

void ThreePremiumUnitCallToAction::Reflect(engine::FieldsBuilder<ThreePremiumUnitCallToAction>& b) {
  b.Field("clips", &ThreePremiumUnitCallToAction::clips)
      .Field("player", &ThreePremiumUnitCallToAction::player)
      .Field("secondsPerPreview", &ThreePremiumUnitCallToAction::secondsPerPreview);
}

void ThreePremiumUnitCallToAction::Initialize() {
  RefreshOffer(type_Offer::Three_Premuim_Units);
}

void ThreePremiumUnitCallToAction::OnUpdate() {
  time += engine::Time::deltaTime();
  // The empty test also protects the modulo operations below from a division by zero.
  if (time < secondsPerPreview || clips.empty()) return;
  time = 0.0f;
  // The index advances after the picture is set, so three clips play as 0, 1, 2, 0, and the first
  // appears once secondsPerPreview has passed. Wrapping before use as well keeps the index in
  // range if the list has become shorter.
  clipPlayingIndex %= static_cast<int>(clips.size());
  if (engine::Image* screen = player.get()) screen->sprite = clips[static_cast<size_t>(clipPlayingIndex)];
  clipPlayingIndex = (clipPlayingIndex + 1) % static_cast<int>(clips.size());
}

// ---- world pack ----

void CTA_CardElement::Reflect(engine::FieldsBuilder<CTA_CardElement>& b) {
  b.Field("listPreview", &CTA_CardElement::listPreview).Field("textCount", &CTA_CardElement::textCount);
}

// When the squad has no card for the unit, the pictures keep what they had, but the count is still
// written.
void CTA_CardElement::InitCards(UnitType unit, int count) {
  const SquadManager* squad = SquadManager::Instance.get();
  const SquaddieCard* card = squad ? squad->GetCardByString(UnitTypeName(unit)) : nullptr;
  if (card != nullptr)
    for (const auto& ref : listPreview)
      if (engine::Image* image = ref.get()) image->sprite = card->previewSprite;
  SetText(textCount, "X" + std::to_string(count));
}

void CTA_CurrencyElement::Reflect(engine::FieldsBuilder<CTA_CurrencyElement>& b) {
  b.Field("textAmount", &CTA_CurrencyElement::textAmount);
}

void OfferWorld_CallToAction::Reflect(engine::FieldsBuilder<OfferWorld_CallToAction>& b) {
  b.Field("parentIAP", &OfferWorld_CallToAction::parentIAP)
      .Field("titleWorld", &OfferWorld_CallToAction::titleWorld)
      .Field("descriptionText", &OfferWorld_CallToAction::descriptionText)
      .Field("parentRewards", &OfferWorld_CallToAction::parentRewards)
      .Field("plusTemplate", &OfferWorld_CallToAction::plusTemplate)
      .Field("etcTemplate", &OfferWorld_CallToAction::etcTemplate)
      .Field("cardTemplate", &OfferWorld_CallToAction::cardTemplate)
      .Field("gemTemplate", &OfferWorld_CallToAction::gemTemplate)
      .Field("goldTemplate", &OfferWorld_CallToAction::goldTemplate);
}

// Fills the popup for the player's current world. The shop's card for that world supplies both the
// look, as a copy, and the type of the offer to sell. The method can run several times for one
// showing, since it schedules itself again while the store is not ready.
void OfferWorld_CallToAction::InitializeCTAWorld() {
  indexWorld = LevelManager::GetPlayerPrefCurrentTheme();
  const ShopManager_Game* shop = ShopManager_Game::Instance.get();
  BuyIAP_Offer_World* card = shop ? shop->GetOFFER_World(indexWorld) : nullptr;
  // Earlier copies go first; otherwise each retry would add one more card under parentIAP.
  DestroyChildren(parentIAP.get());
  if (card != nullptr) {
    engine::Object* copy = PlaceCopy(engine::Ref<engine::Object>(&card->object()), parentIAP.get());
    // Applied to the copy's component, so the card in the shop itself is left as it is.
    if (auto* sold = copy ? copy->GetComponent<BuyIAP_Offer_World>() : nullptr) sold->HideForCTA();
  }
  // Themes count from 0 and the worlds shown to the player from 1, so theme 2 reads as world 3.
  const std::string world = std::to_string(indexWorld + 1);
  SetText(titleWorld, "世界 " + world);
  if (card == nullptr) {
    engine::Log::Warning("No world pack in the shop for world " + world);
    ClearOffer();
    return;
  }
  // A negative worldUnlock stands for a pack that covers all cards and not those of a single
  // world.
  SetText(descriptionText, card->worldUnlock < 0
                               ? std::string("Unlock all the cards instantly !")
                               : "Unlock all the cards from World " + world + " instantly!");
  auto* offer = dynamic_cast<ProductIAPOffer*>(m_productIAP.get());
  // The offer kept from an earlier showing may belong to another world, so it is looked up again
  // when its type differs from the card's.
  if (offer == nullptr || offer->type != card->type) {
    const ProductCatalog* catalog = Catalog();
    offer = catalog ? catalog->GetIAPOffer(card->type) : nullptr;
    m_productIAP = offer;
  }
  ClearOffer();
  if (debug) {
    SetText(price_Text, kDebugLabel);
    if (engine::Button* button = button_BUY.get()) button->interactable = true;
  } else {
    if (offer == nullptr || !StoreReady()) {
      if (!IsInvoking("InitializeCTAWorld"))
        Invoke("InitializeCTAWorld", kOfferRetrySeconds, [this] { InitializeCTAWorld(); });
      return;
    }
    ShowOffer(*offer);
    if (offer->AlreadyOwn()) {
      Close();
      return;
    }
  }
  // In debug the rewards are built without waiting for the store, but an offer is still needed for
  // its details.
  if (offer != nullptr) BuildRewards(*offer);
}

// Lays out the first kShownElements entries of the offer, then a single etc mark if more follow.
// The limit counts entries and not placed elements, so a skipped entry uses up a place. If the
// limit allows all three, gold, an entry without a template and gems are laid out as gold, plus,
// gems.
void OfferWorld_CallToAction::BuildRewards(const ProductIAPOffer& offer) {
  engine::Object* parent = parentRewards.get();
  DestroyChildren(parent);
  bool anyShown = false;
  const size_t count = offer.OfferDetails.size();
  for (size_t i = 0; i < count; ++i) {
    if (i == static_cast<size_t>(kShownElements)) {
      PlaceCopy(etcTemplate, parent);
      break;
    }
    const Offer_Element& element = offer.OfferDetails[i];
    const engine::Ref<engine::Object>* source = nullptr;
    if (element.type == offerType::cards) source = &cardTemplate;
    if (element.type == offerType::gem) source = &gemTemplate;
    if (element.type == offerType::gold) source = &goldTemplate;
    // An entry of another type or without a template is skipped before the plus mark is placed, so
    // no mark is left without an element after it.
    if (source == nullptr || source->get() == nullptr) continue;
    // The marks go only between elements that are shown.
    if (anyShown) PlaceCopy(plusTemplate, parent);
    engine::Object* shown = PlaceCopy(*source, parent);
    anyShown = true;
    if (auto* cards = shown->GetComponent<CTA_CardElement>()) cards->InitCards(element.typeUnit, element.amountCards);
    if (auto* currency = shown->GetComponent<CTA_CurrencyElement>())
      SetText(currency->textAmount,
              "+" + std::to_string(element.type == offerType::gem ? element.amountGem : element.amountGold));
  }
}

void OfferWorld_CallToAction::Action() {
  ObtainUnitOffer();
}

// ---- premium unit ----

void PremiumUnitCallToAction::Reflect(engine::FieldsBuilder<PremiumUnitCallToAction>& b) {
  b.Field("button_VIP", &PremiumUnitCallToAction::button_VIP)
      .Field("titleUnit", &PremiumUnitCallToAction::titleUnit)
      .Field("spriteUnit", &PremiumUnitCallToAction::spriteUnit)
      .Field("amountGem_Text", &PremiumUnitCallToAction::amountGem_Text)
      .Field("plusSign", &PremiumUnitCallToAction::plusSign)
      .Field("paladinClip", &PremiumUnitCallToAction::paladinClip)
      .Field("futuresoldierClip", &PremiumUnitCallToAction::futuresoldierClip)
      .Field("skybeamClip", &PremiumUnitCallToAction::skybeamClip)
      .Field("shockClip", &PremiumUnitCallToAction::shockClip)
      .Field("player", &PremiumUnitCallToAction::player);
}

// The title comes from the card's own label, or from the unit type's name when the card has none.
// An empty clip leaves the screen's picture unchanged.
void PremiumUnitCallToAction::ShowUnit(const SquaddieCard& card, const std::string& clip) {
  const engine::TextBase* title = card.title.get();
  SetText(titleUnit, title ? title->text : std::string(UnitTypeName(card.typeUnit)));
  if (engine::Image* picture = spriteUnit.get()) picture->sprite = card.previewSprite;
  if (engine::Image* screen = player.get(); screen && !clip.empty()) screen->sprite = clip;
}

void PremiumUnitCallToAction::InitCTAPremuimUnit(SquaddieCard& card) {
  // Kept because RefreshIAPCTA takes no parameter and may run again later from its own retry.
  unit = &card;
  SetText(amountGem_Text, "0");
  switch (card.typeUnit) {
    case UnitType::Paladin:
      ShowUnit(card, paladinClip);
      RefreshIAPCTA();
      break;
    case UnitType::FutureSoldier:
      ShowUnit(card, futuresoldierClip);
      RefreshIAPCTA();
      break;
    case UnitType::SkyBeamOperator:
      ShowUnit(card, skybeamClip);
      RefreshIAPCTA();
      break;
    // This unit is offered through the VIP button, so no store offer is looked up for it.
    case UnitType::Shock:
      ShowUnit(card, shockClip);
      ShowVIPUnitCTA();
      break;
    default:
      ShowUnit(card, "");
      break;
  }
}

void PremiumUnitCallToAction::RefreshIAPCTA() {
  const SquaddieCard* card = unit.get();
  if (card == nullptr) return;
  // The same popup may have shown the VIP unit before, and ShowVIPUnitCTA hides these controls, so
  // they are turned back on here.
  if (engine::Button* buy = button_BUY.get()) buy->object().SetActive(true);
  if (engine::TextBase* gems = amountGem_Text.get()) gems->object().SetActive(true);
  if (engine::Object* plus = plusSign.get()) plus->SetActive(true);
  if (engine::Button* vip = button_VIP.get()) vip->object().SetActive(false);
  auto* offer = dynamic_cast<ProductIAPPremiumUnit*>(m_productIAP.get());
  // The cast gives null for an offer of another kind, so both that and an offer for a different
  // unit lead to a new lookup.
  if (offer == nullptr || offer->typeUnit != card->typeUnit) {
    const ProductCatalog* catalog = Catalog();
    offer = catalog ? catalog->GetIAPPremiumUnits(card->typeUnit) : nullptr;
    m_productIAP = offer;
  }
  ClearOffer();
  if (debug) {
    // Debug enables the button even without an offer and returns before the gem amount is written,
    // so that text keeps the 0 from InitCTAPremuimUnit.
    SetText(price_Text, kDebugLabel);
    if (engine::Button* buy = button_BUY.get()) buy->interactable = true;
    return;
  }
  if (offer == nullptr || !StoreReady()) {
    if (!IsInvoking("RefreshIAPCTA")) Invoke("RefreshIAPCTA", kOfferRetrySeconds, [this] { RefreshIAPCTA(); });
    return;
  }
  // An owned unit closes the popup before its price and gem amount are filled in.
  if (offer->ownIT) {
    Close();
    return;
  }
  ShowOffer(*offer);
  SetText(amountGem_Text, std::to_string(offer->amountGem));
}

void PremiumUnitCallToAction::ShowVIPUnitCTA() {
  if (engine::Button* vip = button_VIP.get()) vip->object().SetActive(true);
  if (engine::Button* buy = button_BUY.get()) buy->object().SetActive(false);
  if (engine::TextBase* gems = amountGem_Text.get()) gems->object().SetActive(false);
  if (engine::Object* plus = plusSign.get()) plus->SetActive(false);
}

void PremiumUnitCallToAction::Action() {
  ObtainUnitOffer();
}

// ---- VIP ----

void VIPMembershipCallToAction::Reflect(engine::FieldsBuilder<VIPMembershipCallToAction>& b) {
  b.Field("subscribeText", &VIPMembershipCallToAction::subscribeText)
      .Field("description", &VIPMembershipCallToAction::description)
      .Field("loading", &VIPMembershipCallToAction::loading)
      .Field("productIAPSubscription", &VIPMembershipCallToAction::productIAPSubscription);
}

void VIPMembershipCallToAction::Initialize() {
  if (productIAPSubscription.get() == nullptr)
    if (const ProductCatalog* catalog = Catalog()) productIAPSubscription = catalog->GetIAPSubscription();
  engine::TextBase* subscribe = subscribeText.get();
  engine::TextBase* text = description.get();
  // The frame is the description's parent object. It is hidden and shown along with the text, so
  // no empty box stands there while the offer is awaited.
  engine::Object* frame = text && text->object().parent() ? text->object().parent() : nullptr;
  if (subscribe != nullptr) subscribe->object().SetActive(false);
  if (text != nullptr) text->text.clear();
  if (frame != nullptr) frame->SetActive(false);
  const ProductIAPSubscription* offer = productIAPSubscription.get();
  const ProductCatalog* catalog = Catalog();
  if (offer == nullptr || catalog == nullptr || !catalog->IsInitialized()) {
    if (!IsInvoking("Initialize")) Invoke("Initialize", kOfferRetrySeconds, [this] { Initialize(); });
    return;
  }
  if (subscribe != nullptr) subscribe->object().SetActive(true);
  if (frame != nullptr) frame->SetActive(true);
  if (text != nullptr) text->text = offer->description;
}

void VIPMembershipCallToAction::OnUpdate() {
  if (engine::Object* mark = loading.get(); mark && mark->activeSelf()) mark->SetActive(false);
}

void VIPMembershipCallToAction::Action() {
  if (debug) {
    // Debug grants the membership directly, without a store request.
    if (VIPManager* vip = VIPManager::Instance.get()) vip->SetVIP(true);
  } else {
    Obtain(productIAPSubscription.get());
  }
  Close();
}

// ---- season pass ----

void CallToAction_BattlePass::Reflect(engine::FieldsBuilder<CallToAction_BattlePass>& b) {
  b.Field("priceText", &CallToAction_BattlePass::priceText)
      .Field("battlePassIAP", &CallToAction_BattlePass::battlePassIAP)
      .Field("buyButton", &CallToAction_BattlePass::buyButton)
      .Field("Loading", &CallToAction_BattlePass::Loading);
}

// Follows the same steps as the other offer refreshes but on its own fields, because this kind
// derives from CallToAction and not from OfferCallToAction. It must be repeatable, since it is
// also its own retry.
void CallToAction_BattlePass::RefreshIAPCTA() {
  if (battlePassIAP.get() == nullptr)
    if (const ProductCatalog* catalog = Catalog()) battlePassIAP = catalog->GetBattlePassOffer();
  SetText(priceText, "");
  engine::Button* button = buyButton.get();
  if (button != nullptr) button->interactable = false;
  if (engine::Object* mark = Loading.get()) mark->SetActive(false);
  if (debug) {
    SetText(priceText, kDebugLabel);
    if (button != nullptr) button->interactable = true;
    return;
  }
  const ProductIAPBattlePass* offer = battlePassIAP.get();
  const ProductCatalog* catalog = Catalog();
  if (offer == nullptr || catalog == nullptr || !catalog->IsInitialized()) {
    if (!IsInvoking("RefreshIAPCTA")) Invoke("RefreshIAPCTA", kOfferRetrySeconds, [this] { RefreshIAPCTA(); });
    return;
  }
  if (offer->ownIT) {
    // Deactivating first takes the popup off the screen at once, with no closing animation to be
    // seen; Close still restores the time scale and plays the closing sound.
    object().SetActive(false);
    Close();
    return;
  }
  SetText(priceText, offer->priceText);
  if (button != nullptr) button->interactable = true;
}

void CallToAction_BattlePass::Action() {
  if (debug) {
    if (ProductIAPBattlePass* offer = battlePassIAP.get()) offer->UnlockProductIAP();
  } else {
    Obtain(battlePassIAP.get());
  }
  Close();
}

// ---- no ads ----

void NoAdsCallToAction::Open() {
  CallToAction::Open();
  // Time stops once the base opening has been set up. The base Close sets the scale back to 1, so
  // Action needs no reset of its own.
  engine::Time::SetTimeScale(0.0f);
}

void NoAdsCallToAction::Action() {
  const ProductCatalog* catalog = Catalog();
  Obtain(catalog ? catalog->GetIAPNoAds() : nullptr);
  Close();
}

void NoAdsCallToAction::CloseButton() {
  // Restored before Resume, so the run goes on at normal speed; Close sets the same value again.
  engine::Time::SetTimeScale(1.0f);
  // The run to resume exists only in the game scene.
  if (GameManager* game = GameManager::Instance.get()) game->Resume();
  Close();
}

// ---- seasonal events ----

void CallToAction_SeasonalEvent::Action() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateLight();
  const SeasonalEventManager* season = SeasonalEventManager::Instance.get();
  // The current event's enum name, put in capitals, has to match a UI panel's name: an event named
  // Halloween would lead to the panel HALLOWEEN. When no panel matches or there is no UI
  // controller, the popup just closes.
  std::string panel;
  if (season != nullptr)
    for (const auto& [name, value] : engine::EnumNames<SeasonalEventType>::Names())
      if (value == season->currentSeasonalEventType) panel = name;
  // The parameter is an unsigned char because std::toupper is undefined for negative values, which
  // a plain char can hold.
  std::transform(panel.begin(), panel.end(), panel.begin(), [](unsigned char c) { return std::toupper(c); });
  if (auto name = ParseUIPanelName(panel); name && UIController::Instance) UIController::Instance->ShowPanel(*name);
  Close();
}

// ---- VIP button ----

void ShowVIPCTAButton::OnButtonClick() {
  const VIPManager* vip = VIPManager::Instance.get();
  // Members get no popup, while a missing VIP manager counts as not being a member.
  if (vip != nullptr && vip->isVIP) return;
  if (CallToActionManager* manager = CallToActionManager::Instance.get()) manager->ShowCallToActionVIP();
}

}  // namespace game
