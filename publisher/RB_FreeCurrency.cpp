/*
 * Extends the rewarded button with a gold payment: the label is filled once at start, and the base
 * class's step runs before the gold is added.
 */
#include "publisher/RB_FreeCurrency.h"

#include <string>

#include "economy/CurrencyManager.h"

namespace game {

ENGINE_REGISTER(RB_FreeCurrency, RewardedButton, "RB_FreeCurrency")

void RB_FreeCurrency::Reflect(engine::FieldsBuilder<RB_FreeCurrency>& b) {
  b.Field("CoinRewardAmount", &RB_FreeCurrency::CoinRewardAmount);
  b.Field("RewardAmountDisplayer", &RB_FreeCurrency::RewardAmountDisplayer);
}

void RB_FreeCurrency::OnStart() {
  RewardedButton::OnStart();
  // An amount of 100 reads "+100"; a later change of the amount does not update the label.
  if (engine::TextBase* text = RewardAmountDisplayer.get()) text->text = "+" + std::to_string(CoinRewardAmount);
}

void RB_FreeCurrency::CollectReward() {
  RewardedButton::CollectReward();
  // Without a currency manager no gold is paid, though the base step has already run.
  if (CurrencyManager* wallet = CurrencyManager::Instance.get())
    wallet->AddCurrency(CoinRewardAmount, 0.0f, CurrencyType::Soft, false, nullptr, true);
}

}  // namespace game
