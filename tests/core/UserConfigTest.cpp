/*
 * Checks the player settings: their defaults, the integers they are stored as, which reads are
 * answered from memory and which setter reaches the main file at once. One table of keys and
 * function pointers drives the checks that hold for all the boolean settings. Writes made through
 * the store or ZqPlayerPrefs go around the setters, which shows whether a getter looks again or
 * keeps its earlier answer. Relaunch() stands for a new start of the game, after which values must
 * come from the store. The last test uses a real second process, because only a kill shows what
 * survives without an orderly shutdown.
 */
#include "core/UserConfig.h"

#include <gtest/gtest.h>
#include <signal.h>
#include <sys/wait.h>
#include <unistd.h>

#include <functional>
#include <string>
#include <vector>

#include "core/PrefsFixture.h"

namespace {

using game::UserConfig;
using game::ZqPlayerPrefs;

class UserConfigTest : public prefstest::PrefsFixture {};

// Every boolean setting: its key, its default, how to read it and how to set it.
struct BoolSetting {
  const char* name;
  std::string_view key;
  bool defaultValue;
  bool (*read)();
  void (*write)(bool);
};

// Keys are compared letter for letter, odd spellings included, because a value stored under one
// key is not found under another. A new boolean setting needs a row here to be covered by the
// loops below.
const BoolSetting kBoolSettings[] = {
    {"NoAds", "UserConfig_NoAds", false, UserConfig::NoAds, UserConfig::SetNoAds},
    {"SoundFX", "UserConfig_SoundFX", true, UserConfig::SoundFX, UserConfig::SetSoundFX},
    {"Vibration", "UserConfig_Vibration", true, UserConfig::Vibration, UserConfig::SetVibration},
    {"ShowControls", "UserConfig_ShowControls", true, UserConfig::ShowControls, UserConfig::SetShowControls},
    {"GamepadButtons", "UserConfig_GamepadButtons", false, UserConfig::GamepadButtons,
     UserConfig::SetGamepadButtons},
    {"EasyMode", "UserConfig_EasyMode", false, UserConfig::EasyMode, UserConfig::SetEasyMode},
    {"LeftHanded", "UserConfig_LeftHanded", false, UserConfig::LeftHanded, UserConfig::SetLeftHanded},
    {"BatterySaver", "UsercConfig_BatterySaver", false, UserConfig::BatterySaver,
     UserConfig::SetBatterySaver},
    {"AmbiantSound", "UserConfig_AmbiantSound", true, UserConfig::AmbiantSound, UserConfig::SetAmbiantSound},
    {"AutoConnectFacebook", "UserConfig_AutoConnectFacebook", false, UserConfig::AutoConnectFacebook,
     UserConfig::SetFacebookAutoLogin},
    {"Notifications", "UserConfig_Notifications", false, UserConfig::Notifications,
     UserConfig::SetNotification},
};

TEST_F(UserConfigTest, NewInstallationDefaults) {
  for (const BoolSetting& s : kBoolSettings) EXPECT_EQ(s.read(), s.defaultValue) << s.name;
  EXPECT_EQ(UserConfig::QualityLevel(), 3);
  for (const BoolSetting& s : kBoolSettings)
    EXPECT_FALSE(Store().HasKey(s.key)) << "reads never write " << s.name;
}

TEST_F(UserConfigTest, SettersStoreOneOrZeroUnderTheExactKey) {
  for (const BoolSetting& s : kBoolSettings) {
    s.write(true);
    // The fallback of -1 tells a missing key apart from a stored 0.
    EXPECT_EQ(Store().GetInt(s.key, -1), 1) << s.name;
    EXPECT_TRUE(s.read()) << s.name;
    s.write(false);
    EXPECT_EQ(Store().GetInt(s.key, -1), 0) << s.name;
    EXPECT_FALSE(s.read()) << s.name;
  }
  UserConfig::SetQualityLevel(5);
  EXPECT_EQ(Store().GetInt("UserConfig_QualityLevel", -1), 5);
  EXPECT_EQ(UserConfig::QualityLevel(), 5);
  EXPECT_EQ(UserConfig::Key_SoundFXVolume, "UserConfig_SoundFXVolume");
  EXPECT_EQ(UserConfig::Key_BackgroundMusicVolume, "UserConfig_BackgroundMusicVolume");
}

TEST_F(UserConfigTest, StoredBooleansReadTrueOnlyForOne) {
  // Only 1 counts as true. The rows for 2 and -1 would fail if a getter tested for nonzero
  // instead.
  const std::pair<int, bool> stored[] = {{1, true}, {0, false}, {2, false}, {-1, false}};
  for (auto [value, expected] : stored) {
    for (const BoolSetting& s : kBoolSettings) Store().SetInt(s.key, value);
    // Needed in each round: settings already read in the round before would otherwise answer from
    // memory and miss the new value.
    Relaunch();
    for (const BoolSetting& s : kBoolSettings)
      EXPECT_EQ(s.read(), expected) << s.name << " stored as " << value;
  }
}

TEST_F(UserConfigTest, SoundFlagIsLoadedOnFirstUseThenFollowsUpdateSettings) {
  Store().SetInt("UserConfig_SoundFX", 0);
  Store().SetInt("UserConfig_Vibration", 0);
  Relaunch();
  // A player who turned them off is never given sound or haptics, even before the menu has started.
  EXPECT_FALSE(UserConfig::SoundFX());
  EXPECT_FALSE(UserConfig::Vibration());
  // Written behind the flag's back: the flag keeps its value until the settings are reloaded.
  ZqPlayerPrefs::SetInt("UserConfig_SoundFX", 1);
  EXPECT_FALSE(UserConfig::SoundFX());
  // Reloads both flags: sound picks up the 1 written above, while vibration still finds its stored
  // 0.
  UserConfig::UpdateSettings();
  EXPECT_TRUE(UserConfig::SoundFX());
  EXPECT_FALSE(UserConfig::Vibration());
}

TEST_F(UserConfigTest, TogglesChangeFlagAndStoreTogether) {
  UserConfig::SetSoundFX(false);
  EXPECT_FALSE(UserConfig::SoundFX());
  EXPECT_EQ(Store().GetInt("UserConfig_SoundFX", -1), 0);
  UserConfig::SetVibration(false);
  EXPECT_FALSE(UserConfig::Vibration());
  // A reload must not bring back an older value, which it would if a setter changed the flag but
  // not the store.
  UserConfig::UpdateSettings();
  EXPECT_FALSE(UserConfig::SoundFX());
  EXPECT_FALSE(UserConfig::Vibration());
  Relaunch();
  EXPECT_FALSE(UserConfig::SoundFX());
  UserConfig::SetSoundFX(true);
  EXPECT_TRUE(UserConfig::SoundFX());
}

TEST_F(UserConfigTest, GamepadSettingIsCachedUntilItsSetter) {
  EXPECT_FALSE(UserConfig::GamepadButtons());
  // Goes around the setter, so the cached false from the read above stays in force.
  ZqPlayerPrefs::SetInt("UserConfig_GamepadButtons", 1);
  EXPECT_FALSE(UserConfig::GamepadButtons()) << "answered from the last read";
  UserConfig::SetGamepadButtons(true);
  EXPECT_TRUE(UserConfig::GamepadButtons());
  UserConfig::SetGamepadButtons(false);
  EXPECT_FALSE(UserConfig::GamepadButtons());
}

TEST_F(UserConfigTest, NoAdsIsReadEveryTimeAndItsSetterFlushes) {
  EXPECT_FALSE(UserConfig::NoAds());
  // The same detour as in the gamepad test, but here the very next read sees the change.
  ZqPlayerPrefs::SetInt("UserConfig_NoAds", 1);
  EXPECT_TRUE(UserConfig::NoAds());
  UserConfig::SetShowControls(false);
  // The fallback of -1 coming back means that the main file does not hold the key yet.
  EXPECT_EQ(SavedInt("UserConfig_ShowControls", -1), -1) << "other setters do not flush";
  UserConfig::SetNoAds(true);
  EXPECT_EQ(SavedInt("UserConfig_NoAds", -1), 1);
}

TEST_F(UserConfigTest, NoAdsSurvivesAKillRightAfterTheCall) {
  // The child must not share this process's database connection, so close it before forking.
  engine::SettingsStore::ResetCurrent();
  // The child sends one byte through this pipe once SetNoAds has returned, so the parent cannot
  // kill it too early.
  int ready[2];
  ASSERT_EQ(pipe(ready), 0);
  pid_t pid = fork();
  ASSERT_GE(pid, 0);
  if (pid == 0) {
    close(ready[0]);
    // An exception must not leave this block, or the child would carry on as a second copy of the
    // test program. _exit ends it without running the exit handlers inherited from the parent.
    try {
      engine::SettingsStore::SetCurrent(engine::SettingsStore::Open(StoreFile()));
      UserConfig::SetNoAds(true);
    } catch (...) {
      _exit(3);
    }
    char done = 1;
    if (write(ready[1], &done, 1) != 1) _exit(4);
    // Waits to be killed, so that no normal exit gets a chance to flush the setting.
    for (;;) pause();
  }
  // With the parent's write end closed, a child that dies early makes the read below return 0
  // instead of blocking forever.
  close(ready[1]);
  char done = 0;
  ASSERT_EQ(read(ready[0], &done, 1), 1);
  close(ready[0]);
  kill(pid, SIGKILL);
  int status = 0;
  ASSERT_EQ(waitpid(pid, &status, 0), pid);
  // Confirms that the signal ended the child and that it had not exited by itself.
  ASSERT_TRUE(WIFSIGNALED(status) && WTERMSIG(status) == SIGKILL) << status;

  Relaunch();
  EXPECT_TRUE(UserConfig::NoAds());
  EXPECT_EQ(SavedInt("UserConfig_NoAds", -1), 1) << "in the main file, not only in the journal";
}

}  // namespace
