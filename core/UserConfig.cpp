/*
 * Turns typed getters and setters into integer reads and writes through ZqPlayerPrefs. ReadBool,
 * WriteBool and the quality accessors first run EnsureLoaded, which fills the sound and vibration
 * flags once. Those two getters then answer from the flags, and the gamepad getter from its own
 * cached answer.
 */
#include "core/UserConfig.h"

#include "core/ZqPlayerPrefs.h"
#include "engine/store/SettingsStore.h"

namespace game {

void UserConfig::EnsureLoaded() {
  if (settingsLoaded) return;
  settingsLoaded = true;
  UpdateSettings();
}

bool UserConfig::ReadBool(std::string_view key, bool defaultValue) {
  EnsureLoaded();
  return ZqPlayerPrefs::GetInt(key, defaultValue ? 1 : 0) == 1;
}

void UserConfig::WriteBool(std::string_view key, bool isON) {
  EnsureLoaded();
  ZqPlayerPrefs::SetInt(key, isON ? 1 : 0);
}

bool UserConfig::NoAds() {
  return ReadBool(Key_NoAds, false);
}

void UserConfig::SetNoAds(bool isON) {
  WriteBool(Key_NoAds, isON);
  engine::SettingsStore::Current().Save();
}

bool UserConfig::SoundFX() {
  EnsureLoaded();
  return sound;
}

void UserConfig::SetSoundFX(bool isON) {
  // Must come before the flag changes: on the first use of the class WriteBool loads the old
  // stored value into the flag, which would undo an earlier assignment.
  WriteBool(Key_SoundFX, isON);
  sound = isON;
}

bool UserConfig::Vibration() {
  EnsureLoaded();
  return vibration;
}

void UserConfig::SetVibration(bool isON) {
  WriteBool(Key_Vibration, isON);
  vibration = isON;
}

void UserConfig::UpdateSettings() {
  // Makes a direct call count as the first load, so EnsureLoaded does not repeat it.
  settingsLoaded = true;
  // The facade's cache answers first, so a value changed directly in the store shows up here only
  // after ZqPlayerPrefs::ClearCaches.
  vibration = ZqPlayerPrefs::GetInt(Key_Vibration, 1) == 1;
  sound = ZqPlayerPrefs::GetInt(Key_SoundFX, 1) == 1;
}

bool UserConfig::ShowControls() {
  return ReadBool(Key_ShowControls, true);
}
void UserConfig::SetShowControls(bool isON) {
  WriteBool(Key_ShowControls, isON);
}

int UserConfig::QualityLevel() {
  EnsureLoaded();
  return ZqPlayerPrefs::GetInt(Key_QualityLevel, 3);
}

void UserConfig::SetQualityLevel(int value) {
  EnsureLoaded();
  ZqPlayerPrefs::SetInt(Key_QualityLevel, value);
}

bool UserConfig::GamepadButtons() {
  if (modifiedGamepadSetting) {
    cacheGamepadButtons = ReadBool(Key_GamepadButtons, false);
    modifiedGamepadSetting = false;
  }
  return cacheGamepadButtons;
}

void UserConfig::SetGamepadButtons(bool isON) {
  // Only marks the cached answer as stale; the next GamepadButtons call fetches the new value.
  modifiedGamepadSetting = true;
  WriteBool(Key_GamepadButtons, isON);
}

bool UserConfig::EasyMode() {
  return ReadBool(Key_EasyMode, false);
}
void UserConfig::SetEasyMode(bool isON) {
  WriteBool(Key_EasyMode, isON);
}
bool UserConfig::LeftHanded() {
  return ReadBool(Key_LeftHanded, false);
}
void UserConfig::SetLeftHanded(bool isON) {
  WriteBool(Key_LeftHanded, isON);
}
bool UserConfig::BatterySaver() {
  return ReadBool(Key_BatterySaver, false);
}
void UserConfig::SetBatterySaver(bool isON) {
  WriteBool(Key_BatterySaver, isON);
}
bool UserConfig::AmbiantSound() {
  return ReadBool(Key_AmbiantSound, true);
}
void UserConfig::SetAmbiantSound(bool isON) {
  WriteBool(Key_AmbiantSound, isON);
}
bool UserConfig::AutoConnectFacebook() {
  return ReadBool(Key_AutoConnectFacebook, false);
}
void UserConfig::SetFacebookAutoLogin(bool isON) {
  WriteBool(Key_AutoConnectFacebook, isON);
}
bool UserConfig::Notifications() {
  return ReadBool(Key_Notifications, false);
}
void UserConfig::SetNotification(bool isON) {
  WriteBool(Key_Notifications, isON);
}

// Leaves the ZqPlayerPrefs caches alone, so the next load still gets cached values unless
// ClearCaches is called as well.
void UserConfig::ResetStatics() {
  sound = true;
  vibration = true;
  modifiedGamepadSetting = true;
  cacheGamepadButtons = false;
  settingsLoaded = false;
}

}  // namespace game
