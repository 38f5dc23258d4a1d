#include "shop/ProductIAPPremiumUnit.h"

#include <string>

#include "core/ZqPlayerPrefs.h"
#include "shop/ProductCatalog.h"
#include "shop/ProductIAPOffer.h"
#include "squad/SquadManager.h"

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
  ProductIAP::UnlockProductIAP();
  if (const SquadManager* squad = SquadManager::Instance.get())
    if (SquaddieCard* card = squad->GetCardByString(UnitTypeName(typeUnit))) card->SetExp(card->GetEXP() + 1);
  ZqPlayerPrefs::SetInt(CountKey(), 1);
  const ProductCatalog* catalog = ProductCatalog::Instance.get();
  // Bought by itself, not as part of a bundle: a bundle whose units are now all owned counts as owned.
  if (catalog != nullptr && catalog->justBought && selfLock)
    for (const auto& ref : offerLink)
      if (ProductIAPOffer* bundle = ref.get()) bundle->CheckIfAllBought();
}

}  // namespace game
