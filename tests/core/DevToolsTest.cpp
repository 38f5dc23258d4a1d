/*
 * Exercises three small services against the settings store: the tool that dumps preferences to a
 * file and loads them back, the notification switch with its consent popup, and the pause while
 * the social overlay is open. Preferences pass through a facade that caches what it has read, so
 * several tests clear that cache to force a read from the store, or read the store directly to see
 * what was really written.
 */
#include <gtest/gtest.h>

#include "core/NotificationManager.h"
#include "core/PlayerPrefTool.h"
#include "core/SocialManager.h"
#include "core/ZqPlayerPrefs.h"
#include "engine/object/Object.h"
#include "engine/kernel/Files.h"
#include "engine/store/SettingsStore.h"
#include "engine/kernel/Time.h"
#include "support/TestWorld.h"

namespace {

using game::PlayerPrefTool;

// The facade's caches are static, so they are cleared before and after each test.
class DevToolsTest : public testing_support::WorldTest {
 protected:
  DevToolsTest() {
    game::ZqPlayerPrefs::ClearCaches();
    tool = engine::Object::Create("Tool")->AddComponent<PlayerPrefTool>();
  }
  ~DevToolsTest() override { game::ZqPlayerPrefs::ClearCaches(); }
  engine::SettingsStore& Store() { return engine::SettingsStore::Current(); }
  // A missing file gives a marker text instead of an empty string, so a failed comparison shows
  // that nothing was written.
  std::string Dump() { return engine::Files::ReadText(dataDir() / tool->saveFilePath).value_or("<none>"); }

  PlayerPrefTool* tool = nullptr;
};

// The text is compared as a whole, which also fixes the order of the three lists, the indent of
// four spaces and the final line break.
TEST_F(DevToolsTest, EmptyListsWriteThreeEmptyArrays) {
  tool->SavePlayerPref();
  EXPECT_EQ(
      Dump(),
      "{\n    \"playerPrefsString\": [],\n    \"playerPrefsFloat\": [],\n    \"playerPrefsInt\": []\n}\n");
}

TEST_F(DevToolsTest, DumpAndLoadBringTheKeysBack) {
  Store().SetString("KEY_CurrentSkin", "Banana");
  Store().SetFloat("HealthPoints", 42.5f);
  game::ZqPlayerPrefs::SetInt("RIFLELevel", 3);
  tool->PlayerPrefNameString = {"KEY_CurrentSkin"};
  tool->PlayerPrefNameFloat = {"HealthPoints"};
  // The tool dumps the keys named in its lists. A named key that has no value is still written,
  // with 0.
  tool->PlayerPrefNameInt = {"RIFLELevel", "Absent"};
  tool->SavePlayerPref();
  EXPECT_NE(Dump().find("{\n            \"name\": \"Absent\",\n            \"value\": 0\n        }"),
            std::string::npos)
      << Dump();

  tool->ClearPlayerPref();
  // Reading 0 and not 3 shows that clearing empties the cache as well as the store.
  EXPECT_EQ(game::ZqPlayerPrefs::GetInt("RIFLELevel", 0), 0);  // the facade forgot the wiped value
  // The list is emptied so that its return can come only from the file: loading restores the names
  // along with the values.
  tool->PlayerPrefNameInt.clear();
  tool->LoadPayerPref();
  EXPECT_EQ(tool->PlayerPrefNameInt, (std::vector<std::string>{"RIFLELevel", "Absent"}));
  EXPECT_EQ(Store().GetString("KEY_CurrentSkin"), "Banana");
  EXPECT_FLOAT_EQ(Store().GetFloat("HealthPoints"), 42.5f);
  EXPECT_EQ(Store().GetInt("RIFLELevel"), 3);
}

// The four cases are no file, broken JSON, a list where an object belongs, and a number where a
// list belongs. All end in the same error.
TEST_F(DevToolsTest, UnreadableDumpLogsAndWritesNothing) {
  for (const char* content :
       {static_cast<const char*>(nullptr), "{ not json", "[1, 2]", "{\"playerPrefsInt\": 5}"}) {
    SCOPED_TRACE(content ? content : "missing file");
    engine::Files::Delete(dataDir() / tool->saveFilePath);
    if (content) engine::Files::WriteAll(dataDir() / tool->saveFilePath, content);
    // The name set here must be gone after a failed load, and the store must not have gained its
    // key.
    tool->PlayerPrefNameInt = {"A"};
    log().Clear();
    tool->LoadPayerPref();
    EXPECT_TRUE(log().Contains(engine::LogLevel::Error, "PlayerPrefTool : Error while loading file " +
                                                            (dataDir() / tool->saveFilePath).string() +
                                                            " please verify your data"));
    EXPECT_TRUE(tool->PlayerPrefNameInt.empty());
    EXPECT_FALSE(Store().HasKey("A"));
  }
}

// Sending and asking read the same key with different defaults, and the facade keeps the first
// answer. After a send the switch reads on; with both cache and store emptied of the key, it reads
// off.
TEST_F(DevToolsTest, FirstReadOfTheNotificationKeyDecides) {
  auto* notifications = engine::Object::Create("Notifications")->AddComponent<game::NotificationManager>();
  notifications->SendNotification({"1", "Loot", "Ready", 60});
  EXPECT_TRUE(notifications->NotifON());  // the send's default of 1 was cached first
  game::ZqPlayerPrefs::ClearCaches();
  game::ZqPlayerPrefs::SetInt("Key_NotificationON", 0);
  game::ZqPlayerPrefs::ClearCaches();
  Store().DeleteKey("Key_NotificationON");
  EXPECT_FALSE(notifications->NotifON());
}

TEST_F(DevToolsTest, DeclineSwitchesNotificationsOff) {
  auto* notifications = engine::Object::Create("Notifications")->AddComponent<game::NotificationManager>();
  auto* popup = engine::Object::Create("Popup")->AddComponent<game::NotificationAuthorisationPopUpManager>();
  notifications->SetNotificationON(true);
  popup->Decline();
  EXPECT_FALSE(popup->hasConsent);
  // The default of -1 tells a stored 0 from a missing key. The authorization key is 1 although the
  // player declined, so it does not say whether consent was given.
  EXPECT_EQ(Store().GetInt("Key_NotificationON", -1), 0);
  EXPECT_EQ(Store().GetInt("Key_Authorization", -1), 1);
  popup->Consent();
  EXPECT_TRUE(popup->hasConsent);
}

// The flag tells whether the game is visible, so false means the overlay covers it: time stops at
// scale 0 and returns to 1 with true.
TEST_F(DevToolsTest, SocialOverlayStopsGameTime) {
  auto* social = engine::Object::Create("Social")->AddComponent<game::SocialManager>();
  social->OnGameShown(false);
  EXPECT_EQ(engine::Time::timeScale(), 0.0f);
  social->OnGameShown(true);
  EXPECT_EQ(engine::Time::timeScale(), 1.0f);
}

}  // namespace
