/*
 * Pays out the current piggy bank: sound and vibration first, then the base grant, the gems of the
 * bank's step and the switch to the next bank. The order matters, because the gems must be read
 * from the bank before the manager moves on.
 */
#include "shop/ProductIAPPiggyBank.h"

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "economy/CurrencyManager.h"
#include "shop/PiggyBank.h"
#include "shop/PiggyBankManager.h"

namespace game {

ENGINE_REGISTER(ProductIAPPiggyBank, ProductIAP, "ProductIAPPiggyBank")

void ProductIAPPiggyBank::Reflect(engine::FieldsBuilder<ProductIAPPiggyBank>& b) {
  b.Field("piggyBankData", &ProductIAPPiggyBank::piggyBankData);
}

void ProductIAPPiggyBank::UnlockProductIAP() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayButtonUnlockSound();
  PiggyBankManager* manager = PiggyBankManager::Instance.get();
  // The bank is taken before this offer counts as owned, while it is still the current one.
  PiggyBank* bank = manager ? manager->GetCurrentPiggyBank() : nullptr;
  ProductIAP::UnlockProductIAP();
  // No bank means no gems and no switch, though the base grant has already run.
  if (bank == nullptr) return;
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(bank->GetCurrentPiggyBankStep().gemsReward, 1.0f, CurrencyType::Hard, false,
                        &bank->object(), true);
  manager->SwitchPiggyBank();
}

}  // namespace game
