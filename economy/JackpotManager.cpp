/*
 * Holds the gold jar of the current pass, fills it with flying coins and pays it out to the
 * wallet. Both animations split an amount into a limited number of coins, and the jar's amount
 * changes when a coin lands, not when it starts. Each landing goes through SetJackpotAmount, which
 * stores the amount, pulses the display and redraws the text. Initialize loads the stored amount
 * and opens the claim button only once the pass has run out.
 */
#include "economy/JackpotManager.h"

#include <algorithm>

#include "core/Extender.h"
#include "core/VibrationManager.h"
#include "core/ZqPlayerPrefs.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassManager.h"
#include "economy/BattlePassWidget.h"
#include "economy/CurrencyManager.h"
#include "economy/FlyingPiece.h"
#include "engine/kernel/Find.h"
#include "engine/ui/PersistentCall.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"

namespace game {

ENGINE_REGISTER(JackpotManager, engine::Component, "JackpotManager")
ENGINE_OPERATIONS(JackpotManager, ENGINE_OP(CollectJackpotAnim))

void JackpotManager::Reflect(engine::FieldsBuilder<JackpotManager>& b) {
  b.Field("rectTransform", &JackpotManager::rectTransform)
      .Field("jackpotAmountText", &JackpotManager::jackpotAmountText)
      .Field("jackpotImage", &JackpotManager::jackpotImage)
      .Field("claimButton", &JackpotManager::claimButton)
      .Field("audioSource", &JackpotManager::audioSource)
      .Field("goldBurstSound", &JackpotManager::goldBurstSound)
      .Field("goldTickSound", &JackpotManager::goldTickSound);
}

// The pass id is part of the key, so each pass has its own stored amount.
std::string JackpotManager::Key() const {
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  return std::string(JackpotAmountKey) + "_" + (pass ? pass->battlePass->id : std::string());
}

void JackpotManager::OnStart() {
  Initialize();
}

void JackpotManager::Initialize() {
  jackpotAmount = ZqPlayerPrefs::GetInt(Key(), 0);
  // Called for its display work; it also writes the value just read back to the store.
  OnJackpotAmountChanged(jackpotAmount);
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  if (engine::Button* claim = claimButton.get())
    claim->interactable = pass != nullptr && pass->GetRemainingTime() <= engine::TimeSpan::Zero();
}

// Sets no limits itself; the pouring code clamps the value before calling.
void JackpotManager::SetJackpotAmount(int value) {
  jackpotAmount = value;
  OnJackpotAmountChanged(value);
}

void JackpotManager::OnJackpotAmountChanged(int value) {
  ZqPlayerPrefs::SetInt(Key(), value);
  for (engine::Component* target : {static_cast<engine::Component*>(jackpotAmountText.get()),
                                    static_cast<engine::Component*>(jackpotImage.get())}) {
    if (target == nullptr) continue;
    // Coins can land while the last punch still runs. Ending that tween and resetting the scale to
    // 1 keeps the next punch from starting at a half-grown size.
    engine::Tweens::Kill(&target->object());
    target->transform().SetLocalScale({1, 1, 1});
    engine::DOPunchScale(target->transform(), glm::vec3(0.125f), 0.125f);
  }
  UpdateJackPotAmountText();
}

void JackpotManager::UpdateJackPotAmountText() {
  if (engine::TextBase* text = jackpotAmountText.get())
    text->text = Extender::ConvertFloat(static_cast<float>(jackpotAmount)) + " / " +
                 Extender::ConvertFloat(static_cast<float>(maxAmount));
}

void JackpotManager::Haptic() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
}

void JackpotManager::AddGoldAnim(int count) {
  if (engine::AudioSource* source = audioSource.get()) source->PlayOneShot(goldBurstSound);
  // A count of zero or less gives no pieces, so the loop is skipped and the division by pieces
  // inside it never meets zero.
  const int pieces = std::clamp(count, 0, kMaxPourPieces);
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  const engine::Object* coin = wallet ? wallet->coinUI.get() : nullptr;
  engine::Object* jar = jackpotImage ? &jackpotImage->object() : &object();
  engine::Ref<JackpotManager> self(this);
  for (int i = 0; i < pieces; ++i) {
    Haptic();
    // Up to kMaxPourPieces there is one coin per unit, each worth 1; above that the number of
    // coins stays and each one carries more.
    const int share = count / pieces;
    FlyingPiece::Launch(coin, jar, jar->transform().position(), *jar, jar, [self, share] {
      JackpotManager* jackpot = self.get();
      if (jackpot == nullptr) return;
      // Clamped against the amount at landing time, since other coins may have landed since the
      // launch. A full jar stays at maxAmount.
      jackpot->SetJackpotAmount(std::clamp(jackpot->jackpotAmount + share, 0, maxAmount));
      jackpot->Haptic();
      if (engine::AudioSource* source = jackpot->audioSource.get()) source->PlayOneShot(jackpot->goldTickSound);
    });
  }
  // The experience is used up at once, even by a full jar.
  if (BattlePassManager* pass = BattlePassManager::Instance.get()) {
    // Runs right after the launches, without waiting for the coins. With progress 1200 and 1000
    // required, both fields end at 200 before OnLevelUp is called.
    pass->progress -= pass->battlePass->extraStepsRequiredXP;
    pass->previousProgress = pass->progress;
    pass->OnLevelUp();
  }
}

void JackpotManager::CollectJackpotAnim() {
  // Copied because landings lower jackpotAmount, and without a coin template they already run
  // inside the loop below. The shares are worked out from this fixed value.
  const int initial = jackpotAmount;
  const int pieces = std::clamp(initial, 0, kMaxClaimPieces);
  // Leaves before the division by pieces, and an empty jar keeps its claim button and screen
  // unchanged.
  if (pieces == 0) return;
  CurrencyManager* wallet = CurrencyManager::Instance.get();
  const engine::Object* coin = wallet ? wallet->coinUI.get() : nullptr;
  const engine::Object* counter = wallet ? wallet->currencyDisplayerSoft.get() : nullptr;
  engine::Object* jar = jackpotImage ? &jackpotImage->object() : &object();
  BattlePassDisplayer* screen = engine::FindObjectOfType<BattlePassDisplayer>(true);
  // The coins are placed under the pass screen when there is one, otherwise under this object.
  engine::Object* parent = screen ? &screen->object() : &object();
  engine::Ref<JackpotManager> self(this);
  const int share = initial / pieces;
  for (int i = 0; i < pieces; ++i) {
    // Switched off as the payout starts, so the same gold cannot be claimed again while coins are
    // in the air.
    if (engine::Button* claim = claimButton.get()) claim->interactable = false;
    Haptic();
    const bool last = i == pieces - 1;
    FlyingPiece::Launch(coin, parent, jar->transform().position(), *jar, counter, [self, share, last] {
      JackpotManager* jackpot = self.get();
      if (jackpot) {
        jackpot->SetJackpotAmount(jackpot->jackpotAmount - share);
        jackpot->Haptic();
      }
      // The wallet is looked up at landing and credited even if the jar is gone. Without a source
      // object the balance changes at once, and a time of 0 makes the counters jump.
      if (CurrencyManager* w = CurrencyManager::Instance.get())
        w->AddCurrency(share, 0, CurrencyType::Soft, false, nullptr, true);
      // Only the coin launched last hides the widget and closes the pass screen.
      if (!last) return;
      if (BattlePassWidget* widget = engine::FindObjectOfType<BattlePassWidget>(true)) widget->object().SetActive(false);
      if (BattlePassDisplayer* displayer = engine::FindObjectOfType<BattlePassDisplayer>(true)) displayer->Close();
    });
  }
}

}  // namespace game
