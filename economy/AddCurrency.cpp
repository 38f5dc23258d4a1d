/*
 * Forwards grants of gold and gems from scene controls to the wallet, and reports back internally
 * whether there was a wallet to receive them.
 */
#include "economy/AddCurrency.h"

#include "economy/CurrencyManager.h"
#include "engine/log/Log.h"
#include "shop/PiggyBankManager.h"

namespace game {

ENGINE_REGISTER(AddCurrency, engine::Component, "AddCurrency")

namespace {

bool Grant(int amount, CurrencyType type) {
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  if (wallet == nullptr) {
    engine::Log::Error("AddCurrency: the scene has no wallet; nothing is granted");
    return false;
  }
  wallet->AddCurrency(amount, 0.0f, type, false, nullptr, true);
  return true;
}

}  // namespace

void AddCurrency::AddGolds(int goldAmount) {
  Grant(goldAmount, CurrencyType::Soft);
}

// The piggy bank is filled only after the wallet took the gems, so a scene without a wallet
// changes neither.
void AddCurrency::AddGems(int gemAmount) {
  if (Grant(gemAmount, CurrencyType::Hard) && PiggyBankManager::Instance)
    PiggyBankManager::IncrementKillCount(true, gemAmount);
}

}  // namespace game
