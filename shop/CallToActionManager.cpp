/*
 * Switches between the popups held in one list. The show methods hide the whole list before
 * activating their choice, so the first active entry is the current popup. Lookups go by each
 * popup's own kind, and a cast to the concrete class follows where the popup needs an amount, an
 * offer refresh or world data. The premium unit path bypasses the popups and goes straight to the
 * catalogue.
 */
#include "shop/CallToActionManager.h"

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassManager.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "shop/CallToActionKinds.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPPremiumUnit.h"
#include "squad/SquaddieCard.h"

namespace game {

ENGINE_REGISTER(CallToActionManager, engine::Component, "CallToActionManager")

void CallToActionManager::Reflect(engine::FieldsBuilder<CallToActionManager>& b) {
  b.Field("callToActions", &CallToActionManager::callToActions).Field("renderCam", &CallToActionManager::renderCam);
}

void CallToActionManager::OnCreate() {
  // An instance already being destroyed does not count as live, so a new one may take its place.
  if (CallToActionManager* live = Instance.get(); live && live != this && !live->isDestroying()) {
    // Its popups would otherwise wake and open before the copy is gone.
    DeactivateCTAs();
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
  // The camera is a separate reference, so it needs its own call to survive a scene load.
  if (engine::Object* camera = renderCam.get()) engine::KeepAcrossLoads(camera);
  DeactivateCTAs();
}

void CallToActionManager::OnDestroy() {
  // A rejected copy also ends up here; the check keeps it from clearing the surviving instance.
  if (Instance.get() == this) Instance = nullptr;
}

void CallToActionManager::DeactivateCTAs() {
  for (const auto& ref : callToActions)
    if (CallToAction* popup = ref.get()) popup->object().SetActive(false);
}

CallToAction* CallToActionManager::GetCTAFromType(CallToAction::CTAType kind) const {
  for (const auto& ref : callToActions)
    if (CallToAction* popup = ref.get(); popup && popup->ctaType == kind) return popup;
  return nullptr;
}

// Keeps list order and skips empty references, so a position counts only popups of this kind. In a
// list of SOFT, BATTLEPASS, HARD, BATTLEPASS, pass index 1 is the fourth entry.
std::vector<CallToAction*> CallToActionManager::GetCTAsFromType(CallToAction::CTAType kind) const {
  std::vector<CallToAction*> found;
  for (const auto& ref : callToActions)
    if (CallToAction* popup = ref.get(); popup && popup->ctaType == kind) found.push_back(popup);
  return found;
}

CallToAction* CallToActionManager::GetCurrentCTA() const {
  for (const auto& ref : callToActions)
    if (CallToAction* popup = ref.get(); popup && popup->object().activeSelf()) return popup;
  return nullptr;
}

CallToAction* CallToActionManager::ShowFirst(CallToAction::CTAType kind) {
  DeactivateCTAs();
  CallToAction* popup = GetCTAFromType(kind);
  if (popup != nullptr) popup->object().SetActive(true);
  return popup;
}

void CallToActionManager::ShowCallToAction(CallToAction::CTAType kind) {
  if (ShowFirst(kind) != nullptr) return;
  std::string name;
  // Reverse lookup for the log only; a value without a registered name leaves the text empty.
  for (const auto& [text, value] : engine::EnumNames<CallToAction::CTAType>::Names())
    if (value == kind) name = text;
  engine::Log::Info("CTA MANAGER: NO CTA WITh THE TYPE: " + name);
}

void CallToActionManager::ShowGoldCTA(int gold) {
  DeactivateCTAs();
  // A popup marked SOFT but of another class fails the cast, and then nothing is shown. Setup
  // follows activation here, as for gems.
  if (auto* popup = dynamic_cast<SoftCallToAction*>(GetCTAFromType(CallToAction::CTAType::SOFT))) {
    popup->object().SetActive(true);
    popup->Setup(gold);
  }
}

void CallToActionManager::ShowGemCTA(int gems) {
  DeactivateCTAs();
  if (auto* popup = dynamic_cast<GemsCallToAction*>(GetCTAFromType(CallToAction::CTAType::HARD))) {
    popup->object().SetActive(true);
    popup->Setup(gems);
  }
}

void CallToActionManager::ShowStarterPACKCTA() {
  // The stored flag is tested before anything is hidden, so a repeat call leaves the current popup
  // alone.
  if (ZqPlayerPrefs::GetInt(kStarterPackShownKey, 0) != 0) return;
  ShowFirst(CallToAction::CTAType::STARTERPACK);
  ZqPlayerPrefs::SetInt(kStarterPackShownKey, 1);
}

void CallToActionManager::ShowBattlePassCTA() {
  DeactivateCTAs();
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  const std::vector<CallToAction*> popups = GetCTAsFromType(CallToAction::CTAType::BATTLEPASS);
  // Without a running pass there is no season to sell.
  if (pass == nullptr || pass->currentSeasonIndex < 0 ||
      pass->currentSeasonIndex >= static_cast<int>(popups.size())) {
    engine::Log::Info("CTA MANAGER: no season-pass popup for the running season");
    return;
  }
  // The season index is zero-based: with two pass popups, 0 and 1 pick one, while -1 and 2 have
  // already returned with everything hidden.
  CallToAction* popup = popups[static_cast<size_t>(pass->currentSeasonIndex)];
  popup->object().SetActive(true);
  if (auto* battlePass = dynamic_cast<CallToAction_BattlePass*>(popup)) battlePass->RefreshIAPCTA();
}

void CallToActionManager::ShowWORLDUnitCTA() {
  DeactivateCTAs();
  auto* popup = dynamic_cast<OfferWorld_CallToAction*>(GetCTAFromType(CallToAction::CTAType::UNIT_WORLD));
  if (popup == nullptr) return;
  // Filled before activation, unlike the gold and gem popups.
  popup->InitializeCTAWorld();
  popup->object().SetActive(true);
}

void CallToActionManager::ShowPremiumUnit(SquaddieCard& card) {
  ProductCatalog* catalog = ProductCatalog::Instance.get();
  ProductIAPPremiumUnit* offer = catalog ? catalog->GetIAPPremiumUnits(card.typeUnit) : nullptr;
  // An offer can only come from an existing catalogue, so this one test covers both pointers.
  if (offer != nullptr) catalog->GrantAsBought(*offer);
}

}  // namespace game
