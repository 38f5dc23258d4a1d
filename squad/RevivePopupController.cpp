/*
 * With enough gems a click opens the confirmation, which is handed this panel so that it can call
 * Buy later; otherwise it ends in a sound and a toast. No gems move before Buy runs.
 */
#include "squad/RevivePopupController.h"

#include "core/AudioManager.h"
#include "economy/CurrencyManager.h"
#include "engine/ui/PersistentCall.h"
#include "flow/GameManager.h"
#include "shop/PurchaseValidationController.h"
#include "ui/HintPanel.h"

namespace game {

ENGINE_REGISTER(RevivePopupController, engine::Component, "RevivePopupController")
ENGINE_OPERATIONS(RevivePopupController, ENGINE_OP(OnGemsButtonClick))

void RevivePopupController::Reflect(engine::FieldsBuilder<RevivePopupController>& b) {
  b.Field("price", &RevivePopupController::price)
      .Field("purchaseValidationController", &RevivePopupController::purchaseValidationController);
}

void RevivePopupController::OnGemsButtonClick() {
  // A missing wallet counts as too few gems. A balance equal to the price is enough.
  const CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet && wallet->totalHardCurrency >= price) {
    if (PurchaseValidationController* confirmation = PurchaseValidationController::For(purchaseValidationController))
      confirmation->OpenPopUpRevive(*this);
    return;
  }
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonCancelSound();
  HintPanel::Instance()->Show("钻石不足");
}

// The caller must have checked the balance. The panel is hidden before the run resumes.
void RevivePopupController::Buy() {
  GameManager* run = GameManager::Instance.get();
  if (run) run->Revive(true);
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->RemoveCurrency(price, CurrencyType::Hard, true);
  object().SetActive(false);
  if (run) run->Resume();
}

}  // namespace game
