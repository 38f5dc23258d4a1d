/*
 * Turns the purchase of an all-rewards offer into collectable cards. Each grant runs the base
 * first, then a shared template with its event's panel and buy-all types.
 */
#include "shop/ProductIAPAllSeasonalRewards.h"

#include "economy/SeasonalRewardCard.h"
#include "economy/UI_PanelSeasonal.h"
#include "engine/kernel/Find.h"
#include "shop/BuyAllSeasonal.h"

namespace game {

ENGINE_REGISTER(ProductIAPAllHalloweenRewards, ProductIAP, "ProductIAPAllHalloweenRewards")
ENGINE_REGISTER(ProductIAPAllChristmasRewards, ProductIAP, "ProductIAPAllChristmasRewards")

namespace {

template <class Panel, class BuyAll>
void MakeEveryRewardCollectable() {
  // Null card references and cards already owned are passed over. The panel and the control are
  // looked up separately, so a missing one does not stop the other from being handled.
  if (const Panel* panel = engine::FindObjectOfType<Panel>(true))
    for (const auto& ref : panel->seasonalRewards)
      if (SeasonalRewardCard* card = ref.get(); card && !card->isOwned) card->SetCollectable();
  if (BuyAll* control = engine::FindObjectOfType<BuyAll>(true)) control->object().SetActive(false);
}

}  // namespace

void ProductIAPAllHalloweenRewards::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  MakeEveryRewardCollectable<UI_PanelHalloween, BuyAllHalloween>();
}

void ProductIAPAllChristmasRewards::UnlockProductIAP() {
  ProductIAP::UnlockProductIAP();
  MakeEveryRewardCollectable<UI_PanelChristmas, BuyAllChristmas>();
}

}  // namespace game
