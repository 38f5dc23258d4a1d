/*
 * A press gives a light vibration, restarts the pulse and opens the settings panel at once,
 * without waiting for the pulse to end.
 */
#include "ui/SettingsButton.h"

#include "core/VibrationManager.h"
#include "engine/tween/TransformTweens.h"
#include "engine/ui/Button.h"
#include "ui/UIController.h"

namespace game {

ENGINE_REGISTER(SettingsButton, engine::Component, "SettingsButton")

void SettingsButton::OnCreate() {
  if (auto* press = GetComponent<engine::Button>()) press->onClick.Add([this] { Action(); }, this);
}

void SettingsButton::Action() {
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateSelection();
  // A running pulse is finished first; otherwise a quick second press would start from a
  // half-grown scale and return to that.
  if (_scaleTween.IsActive()) _scaleTween.Complete();
  // Two yoyo loops make one pulse: 0.1 seconds up to 1.2 and 0.1 back.
  _scaleTween = engine::DOScale(transform(), 1.2f, 0.1f).SetLoops(2, engine::LoopType::Yoyo);
  if (UIController* ui = UIController::Instance.get()) ui->ShowPanelInstantly(UIPanelName::SETTINGS);
}

}  // namespace game
