/*
 * Shows pass progress on a menu tile and, when experience was gained, plays that gain after a
 * delay. UpdateDisplay sets the picture at the old amount and then picks one outcome: time over,
 * jackpot full, gain to animate, level ready, or nothing waiting. The animation launches the
 * flying pieces, fills the bar to the new amount and marks the tile ready if the requirement is
 * met. Both paths take the requirement from the same helper, which reads the widget's step, so
 * step has to be set beforehand.
 */
#include "economy/BattlePassWidget.h"

#include <algorithm>
#include <cstdlib>
#include <string>

#include "core/VibrationManager.h"
#include "economy/BattlePassDisplayer.h"
#include "economy/BattlePassItemDisplayer.h"
#include "economy/BattlePassManager.h"
#include "economy/FlyingPiece.h"
#include "economy/JackpotManager.h"
#include "engine/kernel/Find.h"
#include "engine/tween/TransformTweens.h"
#include "engine/tween/Tweens.h"
#include "engine/tween/UiTweens.h"
#include "engine/ui/PersistentCall.h"

namespace game {

ENGINE_REGISTER(BattlePassWidget, engine::Component, "BattlePassWidget")

void BattlePassWidget::Reflect(engine::FieldsBuilder<BattlePassWidget>& b) {
  b.Field("progressBar", &BattlePassWidget::progressBar)
      .Field("coverImage", &BattlePassWidget::coverImage)
      .Field("readyToCollectGO", &BattlePassWidget::readyToCollectGO)
      .Field("nextLevelText", &BattlePassWidget::nextLevelText)
      .Field("skullIcon", &BattlePassWidget::skullIcon)
      .Field("skullContainer", &BattlePassWidget::skullContainer);
}

// At the last level the extra-step cost replaces the step's own. The floor of 1 keeps the bar's
// divisions away from zero.
int BattlePassWidget::Requirement(bool atLastLevel) const {
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  if (atLastLevel && pass) return std::max(1, pass->battlePass->extraStepsRequiredXP);
  return std::max(1, step.requiredXP);
}

// isUnlock is static, so setting it reaches beyond this tile to the item displayers as a whole.
void BattlePassWidget::MarkReady() {
  if (engine::Object* ready = readyToCollectGO.get()) ready->SetActive(true);
  BattlePassItemDisplayer::isUnlock = true;
}

void BattlePassWidget::UpdateDisplay(int newAmount, int originalAmount, int currentLevel, bool /*isLevelUpgrade*/,
                                     bool isMaxLevel) {
  BattlePassManager* pass = BattlePassManager::Instance.get();
  if (pass == nullptr) return;
  if (engine::Image* cover = coverImage.get()) cover->sprite = pass->battlePass->cover;
  if (engine::TextBase* text = nextLevelText.get()) text->text = isMaxLevel ? "∞" : std::to_string(currentLevel + 1);
  const int requirement = Requirement(isMaxLevel);
  engine::Image* bar = progressBar.get();
  // The bar starts at the old amount, so that a later animation has a gain to show: 50 of 200 sets
  // 0.25.
  if (bar) bar->SetFillAmount(static_cast<float>(originalAmount) / static_cast<float>(requirement));

  // The order decides: isOverTime wins over a full jackpot, and both win over a gain, which then
  // is not animated.
  if (pass->isOverTime) {
    MarkReady();
    if (bar) bar->SetFillAmount(1);
  } else if (pass->JackpotAmount() >= JackpotManager::maxAmount) {
    if (bar) bar->SetFillAmount(1);
    if (engine::TextBase* text = nextLevelText.get()) text->text = "MAX";
  } else if (originalAmount < newAmount) {
    pass->UpdatePreviousProgress();
    engine::Ref<BattlePassWidget> self(this);
    // The widget can be gone when the 1.5 seconds are up, so the call goes through a Ref and a
    // null check instead of a bare this.
    Invoke("PlayAnimationBackToMenu", 1.5f, [self, newAmount, originalAmount] {
      if (BattlePassWidget* w = self.get()) w->PlayAnimationBackToMenu(newAmount, originalAmount);
    });
  } else if (newAmount >= requirement) {
    MarkReady();
    if (BattlePassDisplayer* displayer = engine::FindObjectOfType<BattlePassDisplayer>(true))
      displayer->shallAnimateUnlocking = true;
  } else if (engine::Object* ready = readyToCollectGO.get()) {
    ready->SetActive(false);
  }
}

void BattlePassWidget::PlayAnimationBackToMenu(int newAmount, int originalAmount) {
  const BattlePassManager* pass = BattlePassManager::Instance.get();
  // Without a manager this passes true, yet Requirement then still falls back to the step's own
  // cost.
  const int requirement = Requirement(pass == nullptr || pass->IsAtLastStep());
  engine::Sequence sequence = engine::Tweens::NewSequence();
  sequence.AppendCallback([self = engine::Ref<BattlePassWidget>(this), gain = std::abs(newAmount - originalAmount)] {
    if (BattlePassWidget* w = self.get()) w->AddXPAnim(gain);
  });
  sequence.AppendInterval(1.0f);
  if (engine::Image* bar = progressBar.get())
    sequence.Append(engine::DOFillAmount(*bar, std::clamp(static_cast<float>(newAmount) / requirement, 0.0f, 1.0f), 1.2f)
                        .SetEase(engine::Ease::InOutQuart));
  // Compares the unclamped amount: 230 of 200 fills the bar to 1 and also runs the pulse and
  // MarkReady.
  if (newAmount >= requirement) {
    sequence.Append(engine::DOScale(transform(), 1.05f, 0.4f));
    sequence.AppendCallback([self = engine::Ref<BattlePassWidget>(this)] {
      if (BattlePassWidget* w = self.get()) w->MarkReady();
    });
    sequence.Append(engine::DOScale(transform(), 1.0f, 0.3f));
    sequence.SetEase(engine::Ease::OutBack);
  }
  sequence.SetTarget(&object());
}

void BattlePassWidget::AddXPAnim(int count) {
  // A gain of 35 launches 20 pieces; zero or less launches none.
  const int skulls = std::clamp(count, 0, kMaxSkulls);
  for (int i = 0; i < skulls; ++i) {
    if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
    FlyingPiece::Launch(skullIcon.get(), &object(), transform().position(), object(), skullContainer.get(), [] {
      if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
    });
  }
}

}  // namespace game
