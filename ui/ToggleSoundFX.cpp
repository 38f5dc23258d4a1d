/*
 * Flips the stored sound setting, then brings the picture and the audio in line with it. OnStart
 * and Toggle share Apply, which reads the setting back from UserConfig, so the setting has to be
 * stored first.
 */
#include "ui/ToggleSoundFX.h"

#include "core/AudioManager.h"
#include "core/UserConfig.h"
#include "core/VibrationManager.h"
#include "economy/AchievementsManager.h"
#include "engine/log/Log.h"

namespace game {

ENGINE_REGISTER(ToggleSoundFX, SettingSwitch, "ToggleSoundFX")

void ToggleSoundFX::OnStart() {
  Apply();
}

void ToggleSoundFX::Apply() {
  ShowState(UserConfig::SoundFX());
  if (AudioManager* audio = AudioManager::Instance.get()) audio->ApplySoundSetting();
}

void ToggleSoundFX::Toggle() {
  // The setting is flipped and stored first: a switch with missing pictures still works.
  UserConfig::SetSoundFX(!UserConfig::SoundFX());
  if (!ReferencesSet()) return engine::Log::Error(kMissingReferences);
  if (VibrationManager* haptics = VibrationManager::Instance.get()) haptics->VibrateMedium();
  Apply();
  // Switching off and switching on each count as one.
  AchievementsManager::Report("SOUND_TURNED_OFF_ON_ALLTIME", 1);
}

}  // namespace game
