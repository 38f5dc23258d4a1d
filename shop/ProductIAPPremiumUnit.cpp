#include "shop/ProductIAPPremiumUnit.h"

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPOffer.h"
#include "squad/SquadManager.h"
#include "squad/UIPanel_Squad.h"

namespace game {

ENGINE_REGISTER(ProductIAPPremiumUnit, ProductIAP, "ProductIAPPremiumUnit")

void ProductIAPPremiumUnit::Reflect(engine::FieldsBuilder<ProductIAPPremiumUnit>& b) {
  b.Field("typeUnit", &ProductIAPPremiumUnit::typeUnit)
      .Field("amountGem", &ProductIAPPremiumUnit::amountGem)
      .Field("offerLink", &ProductIAPPremiumUnit::offerLink);
}

std::string ProductIAPPremiumUnit::CountKey() const {
  return std::string(UnitTypeName(typeUnit)) + "sAmount";
}

void ProductIAPPremiumUnit::UnlockProductIAP() {
  // The shown squad screen takes its cards afresh, so the card that changes group below is among them.
  if (UIPanel_Squad* panel = UIPanel_Squad::IfCurrent()) panel->SetChildren();
  ProductIAP::UnlockProductIAP();
  if (const SquadManager* squad = SquadManager::Instance.get())
    if (SquaddieCard* card = squad->GetCardByString(UnitTypeName(typeUnit))) {
      card->UpdateCardInfos();
      card->AddExp(1, nullptr);
    }
  ZqPlayerPrefs::SetInt(CountKey(), 1);
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  // Bought by itself, not as part of a bundle: the squad screen re-sorts, and a bundle whose units are now
  // all owned counts as owned.
  if (catalog != nullptr && catalog->justBought && selfLock) {
    if (UIPanel_Squad* panel = UIPanel_Squad::IfCurrent()) panel->UpdateOrder();
    for (const auto& ref : offerLink)
      if (ProductIAPOffer* bundle = ref.get()) bundle->CheckIfAllBought();
  }
}

}  // namespace game
