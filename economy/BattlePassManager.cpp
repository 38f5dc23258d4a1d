#include "economy/BattlePassManager.h"

#include <algorithm>

#include "core/AudioManager.h"
#include "core/VibrationManager.h"
#include "shop/CallToActionManager.h"

namespace game {

ENGINE_REGISTER(BattlePassManager, engine::Component, "BattlePassManager")

void BattlePassManager::Reflect(engine::FieldsBuilder<BattlePassManager>& b) {
  b.Field("currentSeasonIndex", &BattlePassManager::currentSeasonIndex);
}

void BattlePassManager::OnCreate() {
  if (BattlePassManager* live = Instance.get(); live && live != this && !live->isDestroying()) return;
  Instance = this;
}

void BattlePassManager::OnDestroy() {
  if (Instance.get() == this) Instance = nullptr;
}

void BattlePassManager::GoPremium() {
  if (isPremium) return;
  isPremium = true;
  if (AudioManager* audio = AudioManager::Instance.get()) audio->PlayLevelSuccessSound();
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSuccess();
  UpdateDisplayer(level);
}

void BattlePassManager::ShowPremiumCTA() {
  if (isPremium) return;
  if (CallToActionManager* offers = CallToActionManager::Instance.get()) offers->ShowBattlePassCTA();
}

void BattlePassManager::UpdateDisplayer(int /*index*/) {
  ++displayerRefreshes_;
}

void BattlePassManager::UpdateWidgetDisplay() {
  int steps = battlePass ? static_cast<int>(battlePass->steps.size()) : 0;
  displayedStep_ = steps == 0 ? -1 : std::clamp(level, 0, steps - 1);
}

}  // namespace game
