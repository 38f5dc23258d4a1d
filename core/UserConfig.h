#pragma once
// The player's settings, one integer key per setting, kept through ZqPlayerPrefs. Booleans are stored as 1
// and 0 and read true only for exactly 1. Sound effects and vibration are mirrored in static flags so that
// the per-call checks never touch the store; the flags are loaded from the store on the first use of the
// class in the process (so a player who turned sound off never hears it, not even before the menu has
// started) and again by UpdateSettings. Only the no-ads setter flushes the store to the disk.
#include <string_view>

namespace game {

class UserConfig {
 public:
  static constexpr std::string_view Key_NoAds = "UserConfig_NoAds";
  static constexpr std::string_view Key_SoundFX = "UserConfig_SoundFX";
  static constexpr std::string_view Key_Vibration = "UserConfig_Vibration";
  static constexpr std::string_view Key_ShowControls = "UserConfig_ShowControls";
  static constexpr std::string_view Key_QualityLevel = "UserConfig_QualityLevel";
  static constexpr std::string_view Key_GamepadButtons = "UserConfig_GamepadButtons";
  static constexpr std::string_view Key_EasyMode = "UserConfig_EasyMode";
  static constexpr std::string_view Key_LeftHanded = "UserConfig_LeftHanded";
  // The stored key has always been spelled this way; renaming it would lose every player's setting.
  static constexpr std::string_view Key_BatterySaver = "UsercConfig_BatterySaver";
  static constexpr std::string_view Key_AmbiantSound = "UserConfig_AmbiantSound";
  static constexpr std::string_view Key_AutoConnectFacebook = "UserConfig_AutoConnectFacebook";
  static constexpr std::string_view Key_Notifications = "UserConfig_Notifications";
  // Reserved; nothing reads or writes them.
  static constexpr std::string_view Key_SoundFXVolume = "UserConfig_SoundFXVolume";
  static constexpr std::string_view Key_BackgroundMusicVolume = "UserConfig_BackgroundMusicVolume";

  // Read through the facade on every call (default off). The setter stores the value and flushes the store,
  // so a purchase survives the process being killed right after.
  static bool NoAds();
  static void SetNoAds(bool isON);

  // Answered from the flags; each setter changes the flag and the store together.
  static bool SoundFX();
  static void SetSoundFX(bool isON);
  static bool Vibration();
  static void SetVibration(bool isON);
  // Reloads both flags from the store (default on).
  static void UpdateSettings();

  static bool ShowControls();  // default on
  static void SetShowControls(bool isON);
  static int QualityLevel();  // default 3
  static void SetQualityLevel(int value);
  // Read from the store on the first read and after each SetGamepadButtons, else from the cached answer.
  static bool GamepadButtons();  // default off
  static void SetGamepadButtons(bool isON);
  static bool EasyMode();  // default off
  static void SetEasyMode(bool isON);
  static bool LeftHanded();  // default off
  static void SetLeftHanded(bool isON);
  static bool BatterySaver();  // default off
  static void SetBatterySaver(bool isON);
  static bool AmbiantSound();  // default on
  static void SetAmbiantSound(bool isON);
  static bool AutoConnectFacebook();  // default off
  static void SetFacebookAutoLogin(bool isON);
  static bool Notifications();  // default off
  static void SetNotification(bool isON);

  // Test hook: returns every flag to its launch value, as a relaunch would (the flags otherwise live for the
  // process). The next use of the class loads sound and vibration from the store again.
  static void ResetStatics();

 private:
  static void EnsureLoaded();
  static bool ReadBool(std::string_view key, bool defaultValue);
  static void WriteBool(std::string_view key, bool isON);

  static inline bool sound = true;
  static inline bool vibration = true;
  static inline bool modifiedGamepadSetting = true;
  static inline bool cacheGamepadButtons = false;
  static inline bool settingsLoaded = false;
};

}  // namespace game
