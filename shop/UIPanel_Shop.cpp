/*
 * Drives the shop panel. Both ways of showing it run the same steps: set the scroll position, mark
 * the shop open, arrange the blocks, have ShopManager_Game display the shop, then let the base
 * panel appear. The arrangement is worked out afresh from the catalog, VIP, settings and event
 * state, and the panel keeps no copy of what is owned. Closing clears the open mark and sets the
 * no-ads block for later.
 */
#include "shop/UIPanel_Shop.h"

#include "core/UserConfig.h"
#include "economy/SeasonalEventManager.h"
#include "economy/UI_PanelSeasonal.h"
#include "publisher/RUZURE/AdManager.h"
#include "publisher/VQToolTimeManager.h"
#include "shop/BuyIAP_Offer.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPNoAds.h"
#include "shop/ShopManager_Game.h"
#include "shop/VIPManager.h"
#include "ui/FirstTimeUserExperienceManager.h"
#include "ui/SetShown.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(UIPanel_Shop, UIPanel, "UIPanel_Shop")

void UIPanel_Shop::Reflect(engine::FieldsBuilder<UIPanel_Shop>& b) {
  b.Field("rect", &UIPanel_Shop::rect)
      .Field("noAdsElement", &UIPanel_Shop::noAdsElement)
      .Field("noAdsReplacement", &UIPanel_Shop::noAdsReplacement)
      .Field("worldPackElement", &UIPanel_Shop::worldPackElement)
      .Field("worldPackReplacement", &UIPanel_Shop::worldPackReplacement)
      .Field("seasonalElementContainer", &UIPanel_Shop::seasonalElementContainer)
      .Field("seasonalElements", &UIPanel_Shop::seasonalElements);
}

void UIPanel_Shop::OnCreate() {
  UIPanel::OnCreate();
  Instance = this;
}

void UIPanel_Shop::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void UIPanel_Shop::OnDisable() {
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->ShopIsOpen = false;
  // The ad state is read as the panel goes away: the block is left on only if that ad is ready and
  // hasDetectDateTime() holds.
  if (engine::Object* block = noAdsElement.get())
    block->SetActive(RUZURE::AdManager::Instance().IsAdReady(RUZURE::ADNAME::tx_mfzs) &&
                     VQToolTimeManager::hasDetectDateTime());
}

void UIPanel_Shop::ShowInstantly() {
  // Opening comes first so that ShopIsOpen is already true and the blocks are arranged when
  // DisplayShop runs.
  setOpen();
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->DisplayShop(true);
  UIPanel::ShowInstantly();
}

void UIPanel_Shop::Show(float animDuration) {
  setOpen();
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->DisplayShop(true);
  UIPanel::Show(animDuration);
}

void UIPanel_Shop::setOpen() {
  const FirstTimeUserExperienceManager* tutorial = FirstTimeUserExperienceManager::Instance.get();
  // A vertical position of 1 is the top; a running tutorial sequence starts the list lower, at
  // 0.4.
  if (engine::ScrollRect* scroll = rect.get())
    scroll->SetNormalizedPosition({0.0f, tutorial && tutorial->isSequenceOccuring ? kTutorialScroll : 1.0f});
  if (ShopManager_Game* shop = ShopManager_Game::Instance.get()) shop->ShopIsOpen = true;
  ReorganizeShop();
}

void UIPanel_Shop::ReorganizeShop() {
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  ShowSeasonalBlock(catalog);
  if (engine::Object* replacement = noAdsReplacement.get()) {
    const ProductIAPNoAds* noAds = catalog ? catalog->GetIAPNoAds() : nullptr;
    const VIPManager* vip = VIPManager::Instance.get();
    replacement->SetActive((noAds && noAds->ownIT) || UserConfig::NoAds() || (vip && vip->isVIP));
  }
  engine::Object* block = worldPackElement.get();
  if (block == nullptr || catalog == nullptr) return;
  const BuyIAP_Offer_World* pack = nullptr;
  // The first offer active in the hierarchy decides which pack is looked up. Once the block has
  // been hidden its offers no longer count as active, so later calls end at the null offer and
  // leave the replacement showing.
  for (const BuyIAP_Offer_World* candidate : block->GetComponentsInChildren<BuyIAP_Offer_World>())
    if (candidate->object().activeInHierarchy()) {
      pack = candidate;
      break;
    }
  const ProductIAPOffer* offer = pack ? catalog->GetIAPOffer(pack->type) : nullptr;
  if (offer == nullptr) return;
  if (offer->ownIT) {
    block->SetActive(false);
    if (engine::Object* replacement = worldPackReplacement.get()) replacement->SetActive(true);
  } else if (engine::Object* replacement = worldPackReplacement.get()) {
    replacement->SetActive(false);
  }
}

}  // namespace game

namespace game {

void UIPanel_Shop::ShowSeasonalBlock(const ProductCatalog* catalog) {
  // Everything is hidden first, so every early return below leaves the seasonal block off.
  SetShown(seasonalElementContainer, false);
  for (const auto& element : seasonalElements) SetShown(element, false);
  const SeasonalEventManager* events = SeasonalEventManager::Instance.get();
  if (events == nullptr || events->CurrentSeasonalEventType() == SeasonalEventType::None ||
      events->CurrentSeasonalEventMode() != SeasonalEventMode::Normal)
    return;
  // The rewards are counted on the Halloween panel whatever the event: only Halloween's offer is on sale.
  const UI_PanelSeasonal* panel = nullptr;
  if (const UIController* frame = UIController::Instance.get())
    for (const auto& ref : frame->UIPanels)
      if (const UIPanel* candidate = ref.get(); candidate && candidate->PanelName == UIPanelName::HALLOWEEN)
        panel = dynamic_cast<const UI_PanelSeasonal*>(candidate);
  // With 5 rewards, 4 collected lets the offer through and 5 keeps it hidden; an empty reward list
  // gives 0 >= 0 and hides it too.
  if (panel == nullptr || panel->GetCollectedItemsCount() >= static_cast<int>(panel->seasonalRewards.size())) return;
  const ProductIAP* offer = catalog ? catalog->GetSeasonalOffer() : nullptr;
  if (offer == nullptr || offer->ownIT) return;
  SetShown(seasonalElementContainer, true);
  // Event value 1 maps to element 0. With 3 elements, a value of 4 gives entry 3, which fails the
  // range test below.
  const int entry = static_cast<int>(events->CurrentSeasonalEventType()) - 1;
  if (entry >= 0 && entry < static_cast<int>(seasonalElements.size()))
    SetShown(seasonalElements[static_cast<std::size_t>(entry)], true);
}

}  // namespace game
