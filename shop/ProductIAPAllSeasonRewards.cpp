/*
 * Grants a seasonal event's whole set of rewards: after the base grant, one template opens the
 * event panel's cards and hides its buy-all controls. The event is chosen by the panel and control
 * types passed in.
 */
#include "shop/ProductIAPAllSeasonRewards.h"

#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/Find.h"
#include "shop/BuyAllSeasonal.h"

namespace game {

ENGINE_REGISTER(ProductIAPAllHalloweenRewards, ProductIAP, "ProductIAPAllHalloweenRewards")
ENGINE_REGISTER(ProductIAPAllChristmasRewards, ProductIAP, "ProductIAPAllChristmasRewards")

namespace {

template <class Panel, class Control>
void OpenEveryCard() {
  // Without a panel only the cards are skipped; the controls are still switched off. Cards already
  // owned keep their state.
  if (Panel* panel = engine::FindObjectOfType<Panel>(true))
    for (const auto& ref : panel->seasonalRewards)
      if (SeasonalRewardCard* card = ref.get(); card && !card->isOwned) card->SetCollectable();
  // The event's panel and the shop both sell the offer: every seller goes away.
  for (Control* control : engine::FindObjectsOfType<Control>(true)) control->object().SetActive(false);
}

}  // namespace

void ProductIAPAllHalloweenRewards::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  OpenEveryCard<UI_PanelHalloween, BuyAllHalloween>();
}

void ProductIAPAllChristmasRewards::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  OpenEveryCard<UI_PanelChristmas, BuyAllChristmas>();
}

}  // namespace game
