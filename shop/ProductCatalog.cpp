#include "shop/ProductCatalog.h"

#include <algorithm>

#include "engine/device/PublisherSdk.h"
#include "engine/kernel/World.h"
#include "engine/log/Log.h"
#include "shop/PiggyBankManager.h"
#include "shop/ProductIAPPiggyBank.h"
#include "shop/PiggyBankData.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(ProductCatalog, engine::Component, "ProductCatalog")

void ProductCatalog::Reflect(engine::FieldsBuilder<ProductCatalog>& b) {
  b.Field("m_ProductIAP", &ProductCatalog::m_ProductIAP);
}

namespace {

void SetLoadingLock(bool locked) {
  if (UIController* frame = UIController::Instance.get()) frame->SetLoadingLockScreenState(locked);
}

}  // namespace

void ProductCatalog::OnCreate() {
  if (ProductCatalog* live = Instance.get(); live && live != this && !live->isDestroying()) {
    engine::Destroy(&object());
    return;
  }
  Instance = this;
  engine::KeepAcrossLoads(&object());
}

void ProductCatalog::OnStart() {
  if (Instance.get() != this) return;
  engine::Ref<ProductCatalog> self(this);
  engine::PublisherSdk::RestorePurchases([self](const std::vector<std::string>& owned) {
    if (ProductCatalog* catalog = self.get()) catalog->ApplyRestored(owned);
  });
}

void ProductCatalog::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void ProductCatalog::ApplyRestored(const std::vector<std::string>& owned) {
  alreadyBuyedProduct = owned;
  for (const auto& ref : m_ProductIAP) {
    ProductIAP* product = ref.get();
    if (product == nullptr || product->consumable()) continue;
    if (std::find(owned.begin(), owned.end(), product->productId) != owned.end()) product->ownIT = true;
  }
  initialized_ = true;
  if (PiggyBankManager* piggy = PiggyBankManager::Instance.get()) piggy->UpdateDisplay();
}

ProductIAPPiggyBank* ProductCatalog::GetPiggyBankOffer(const std::string& ID) const {
  for (const auto& ref : m_ProductIAP) {
    auto* offer = dynamic_cast<ProductIAPPiggyBank*>(ref.get());
    if (offer == nullptr || offer->gameProductType != ProductIAP::GameProductType::PiggyBank) continue;
    const PiggyBankData* data = offer->piggyBankData.get();
    if (data != nullptr && data->ID == ID) return offer;
  }
  return nullptr;
}

void ProductCatalog::RequestProduct(ProductIAP& product) {
  if (!initialized_) {
    engine::Log::Warning("The store is not ready yet; " + product.productId + " cannot be bought now");
    return;
  }
  SetLoadingLock(true);
  engine::Ref<ProductCatalog> self(this);
  engine::Ref<ProductIAP> asked(&product);
  const std::string id = product.productId;
  engine::PublisherSdk::Purchase(id, product.consumable(), [self, asked, id](engine::PurchaseOutcome outcome) {
    SetLoadingLock(false);
    ProductCatalog* catalog = self.get();
    ProductIAP* bought = asked.get();
    if (outcome != engine::PurchaseOutcome::Purchased) {
      engine::Log::Info("Purchase of " + id +
                        (outcome == engine::PurchaseOutcome::Cancelled ? " cancelled" : " failed"));
      return;
    }
    if (catalog == nullptr || bought == nullptr) {
      engine::Log::Error("Purchase of " + id + " answered after its offer was gone; nothing granted");
      return;
    }
    catalog->alreadyBuyedProduct.push_back(id);
    catalog->justBought = true;
    bought->UnlockProductIAP();
    catalog->justBought = false;
  });
}

}  // namespace game
