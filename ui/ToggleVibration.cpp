/*
 * Flips the stored vibration setting and shows the result; the setting in UserConfig is the only
 * state, read again after each change.
 */
#include "ui/ToggleVibration.h"

#include "core/UserConfig.h"
#include "core/VibrationManager.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(ToggleVibration, SettingSwitch, "ToggleVibration")

void ToggleVibration::OnStart() {
  ShowState(UserConfig::Vibration());
}

void ToggleVibration::Toggle() {
  UserConfig::SetVibration(!UserConfig::Vibration());
  if (!ReferencesSet()) return engine::Log::Error(kMissingReferences);
  // Switching off ends here, without a vibration.
  if (!UserConfig::Vibration()) return ShowState(false);
  ShowState(true);
  // After the setting is on, so that it is felt.
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
}

}  // namespace game
